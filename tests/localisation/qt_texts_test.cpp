// Qt's own texts follow the interface language: the file dialogs, the message boxes and the
// print dialog, shown for real offscreen, speak the language chosen by the menu, the intro
// buttons or the last game; the captions the program gives itself stay its own.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPrintDialog>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "localisation/language_switching.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/menus.h"
#include "platform/qt_translations.h"
#include "platform/test_seams.h"
#include "support/test_folder.h"
#include "windows/analysis_form.h"
#include "windows/library_forms.h"
#include "windows/main_form.h"

namespace {

CaptionedForms forms() {
  return {Form1, Form2, Form3, Form4};
}

// What a person reads on a dialog: its title, its labels and its buttons, without the
// shortcut marks.
std::set<std::string> texts_of(QWidget* dialog) {
  auto plain = [](QString text) { return text.remove('&').toStdString(); };
  std::set<std::string> texts = {plain(dialog->windowTitle())};
  for (QLabel* label : dialog->findChildren<QLabel*>())
    if (label->isVisibleTo(dialog)) texts.insert(plain(label->text()));
  for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
    if (button->isVisibleTo(dialog)) texts.insert(plain(button->text()));
  return texts;
}

std::string listed(const std::set<std::string>& texts) {
  std::string all;
  for (const std::string& t : texts) all += " \"" + t + "\"";
  return all;
}

// Runs `act` on the modal dialog of type Dialog as soon as it is up.
template <class Dialog>
void when_shown(std::function<void(Dialog*)> act) {
  QTimer::singleShot(0, qApp, [act] {
    if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
      act(dialog);
      return;
    }
    ADD_FAILURE() << "no dialog came up";
  });
}

// The file-type box of a file dialog: the box beside its "Files of type" label.
QComboBox* file_type_box(QFileDialog* dialog) {
  auto* grid = qobject_cast<QGridLayout*>(dialog->layout());
  if (grid == nullptr) return nullptr;
  const QString caption = dialog->labelText(QFileDialog::FileType);
  for (QLabel* label : dialog->findChildren<QLabel*>()) {
    const int at = grid->indexOf(label);
    if (at < 0 || label->text() != caption) continue;
    int row = 0, column = 0, rows = 0, columns = 0;
    grid->getItemPosition(at, &row, &column, &rows, &columns);
    QLayoutItem* beside = grid->itemAtPosition(row, column + columns);
    return beside ? qobject_cast<QComboBox*>(beside->widget()) : nullptr;
  }
  return nullptr;
}

void save_grab(QWidget* dialog, const std::string& name) {
  EXPECT_TRUE(dialog->grab().save(QString::fromStdString(test_path(name + ".png")))) << name;
}

struct QtTexts {
  const char* code;
  int language;
  // The file dialogs.
  const char* open_title;
  const char* open_button;
  const char* save_title;
  const char* save_button;
  const char* cancel;
  const char* look_in;
  const char* file_name;
  const char* files_of_type;
  // The message boxes.
  const char* ok;
  const char* yes;
  const char* no;
  // The print dialog.
  const char* print;
};

// English comes last: switching back brings Qt's English texts again.
const QtTexts kTexts[] = {
    {"fr", kFrench, "Ouvrir", "Ouvrir", "Enregistrer sous", "Enregistrer", "Annuler",
     "Voir dans :", "Nom de fichier :", "Fichiers de type :", "OK", "Oui", "Non", "Imprimer"},
    {"nl", kDutch, "Openen", "Openen", "Opslaan als", "Opslaan", "Annuleren",
     "Zoeken in:", "Bestandsnaam:", "Bestanden van type:", "OK", "Ja", "Nee", "Afdrukken"},
    {"pt", kPortuguese, "Abrir", "Abrir", "Salvar como", "Salvar", "Cancelar",
     "Procurar em:", "Nome do arquivo:", "Arquivos do tipo:", "OK", "Sim", "Não", "Imprimir"},
    {"es", kSpanish, "Abrir", "Abrir", "Guardar como", "Guardar", "Cancelar",
     "Ver en:", "Nombre de fichero:", "Ficheros de tipo:", "Aceptar", "Sí", "No", "Imprimir"},
    {"it", kItalian, "Apri", "Apri", "Salva come", "Salva", "Annulla",
     "Cerca in:", "Nome del file:", "File di tipo:", "OK", "Sì", "No", "Stampa"},
    {"en", kEnglish, "Open", "Open", "Save As", "Save", "Cancel",
     "Look in:", "File name:", "Files of type:", "OK", "Yes", "No", "Print"},
};

TMenuItem* item(const char* name) {
  return dynamic_cast<TMenuItem*>(Form1->FindComponent(name));
}

class QtTextsFollowTheLanguage : public ::testing::Test {
 protected:
  void SetUp() override {
    Form1->SetTag(0);
    platform_test::reset();
    platform_test::show_dialogs(true);
  }
  void TearDown() override {
    platform_test::show_dialogs(false);
    full_apply(kFrench, forms());
  }

  // Shows the open or save dialog of the main window and returns what it showed.
  std::set<std::string> file_dialog_texts(TFileDialog& dialog, const std::string& grab) {
    dialog.Filter = "Fichiers Kelvoro (*.dam)|*.DAM| ";
    dialog.FileName = "*.dam";
    dialog.DefaultExt = "dam";
    dialog.InitialDir = test_folder().string();
    std::set<std::string> texts;
    std::string file_types;
    when_shown<QFileDialog>([&](QFileDialog* shown) {
      texts = texts_of(shown);
      if (QComboBox* types = file_type_box(shown)) file_types = types->itemText(0).toStdString();
      save_grab(shown, grab);
      shown->reject();
    });
    EXPECT_FALSE(dialog.Execute());
    // The program's own filter shows as written, in every language.
    EXPECT_EQ(file_types, "Fichiers Kelvoro (*.dam)");
    return texts;
  }

  // Shows a message box with these buttons, answers it with `answer` and returns what it
  // showed; the program's own caption and text stay as given.
  std::set<std::string> message_box_texts(int buttons, QMessageBox::StandardButton answer,
                                          int expected, const std::string& grab) {
    std::set<std::string> texts;
    std::string caption;
    when_shown<QMessageBox>([&](QMessageBox* shown) {
      texts = texts_of(shown);
      caption = shown->windowTitle().toStdString();
      save_grab(shown, grab);
      if (QAbstractButton* button = shown->button(answer)) {
        button->click();
      } else {
        ADD_FAILURE() << "no such button";
        shown->reject();
      }
    });
    EXPECT_EQ(MessageBox("Impossible d'ouvrir ce fichier", "Erreur", buttons | MB_ICONSTOP),
              expected);
    EXPECT_EQ(caption, "Erreur");
    EXPECT_TRUE(texts.count("Impossible d'ouvrir ce fichier"));
    return texts;
  }
};

TEST_F(QtTextsFollowTheLanguage, FileDialogsAndMessageBoxesSpeakTheLanguageOfTheMenu) {
  for (const QtTexts& row : kTexts) {
    SCOPED_TRACE(row.code);
    item(language_item_names[row.language])->Click();
    ASSERT_EQ(language, row.language);

    std::set<std::string> open =
        file_dialog_texts(*Form1->OpenDialog1, row.code + std::string("_open"));
    for (const char* text : {row.open_title, row.open_button, row.cancel, row.look_in,
                             row.file_name, row.files_of_type})
      EXPECT_TRUE(open.count(text)) << "\"" << text << "\" not among" << listed(open);
    std::set<std::string> save =
        file_dialog_texts(*Form1->SaveDialog1, row.code + std::string("_save"));
    for (const char* text : {row.save_title, row.save_button, row.cancel})
      EXPECT_TRUE(save.count(text)) << "\"" << text << "\" not among" << listed(save);

    std::set<std::string> ok_cancel = message_box_texts(MB_OKCANCEL, QMessageBox::Cancel, IDCANCEL,
                                                        row.code + std::string("_ok_cancel"));
    for (const char* text : {row.ok, row.cancel})
      EXPECT_TRUE(ok_cancel.count(text)) << "\"" << text << "\" not among" << listed(ok_cancel);
    std::set<std::string> yes_no =
        message_box_texts(MB_YESNO, QMessageBox::No, IDNO, row.code + std::string("_yes_no"));
    for (const char* text : {row.yes, row.no})
      EXPECT_TRUE(yes_no.count(text)) << "\"" << text << "\" not among" << listed(yes_no);
  }
}

TEST_F(QtTextsFollowTheLanguage, ThePrintDialogSpeaksTheLanguageOfTheMenu) {
  for (const QtTexts& row : kTexts) {
    SCOPED_TRACE(row.code);
    item(language_item_names[row.language])->Click();
    std::set<std::string> texts;
    when_shown<QPrintDialog>([&](QPrintDialog* shown) {
      texts = texts_of(shown);
      save_grab(shown, row.code + std::string("_print"));
      shown->reject();
    });
    EXPECT_FALSE(Form1->PrintDialog1->Execute());
    EXPECT_TRUE(texts.count(row.print)) << "\"" << row.print << "\" not among" << listed(texts);
    EXPECT_TRUE(texts.count(row.cancel)) << "\"" << row.cancel << "\" not among" << listed(texts);
  }
}

// The intro buttons switch Qt's texts as the menu does, and the activation gives them the
// language read from the last game.
TEST_F(QtTextsFollowTheLanguage, IntroButtonsAndTheActivationSwitchQtsTexts) {
  const struct {
    const char* button;
    int language;
    const char* yes;
  } buttons[] = {{"Button7", kDutch, "Ja"},
                 {"Button5", kFrench, "Oui"},
                 {"Button2", kSpanish, "Sí"},
                 {"Button6", kEnglish, "Yes"}};
  for (const auto& b : buttons) {
    SCOPED_TRACE(b.button);
    dynamic_cast<TControl*>(Form1->FindComponent(b.button))->Click();
    std::set<std::string> texts =
        message_box_texts(MB_YESNO, QMessageBox::Yes, IDYES, std::string("intro_") + b.button);
    EXPECT_TRUE(texts.count(b.yes)) << listed(texts);
  }
  language = kItalian;  // as the last game gives it
  apply_language_on_activation(forms());
  std::set<std::string> texts =
      message_box_texts(MB_YESNO, QMessageBox::Yes, IDYES, "activation_italian");
  EXPECT_TRUE(texts.count("Sì")) << listed(texts);
}

// The file list of the open dialog writes a file's size, type and date, and a folder's type, in
// the interface language, as the dialog's own labels are; the month names of Qt's locale follow.
TEST_F(QtTextsFollowTheLanguage, TheFileListSpeaksTheLanguageOfTheMenu) {
  namespace fs = std::filesystem;
  const fs::path folder = fresh_test_folder("games");
  fs::create_directory(folder / "Anciennes");
  const fs::path game = folder / "last32.dam";
  fs::copy_file(fs::path(KELVORO_GAME_DIR) / "last32.dam", game);
  // 25 December 2023, 10:00 local time.
  const QDateTime when(QDate(2023, 12, 25), QTime(10, 0));
  QFile stamped(QString::fromStdString(game.string()));
  ASSERT_TRUE(stamped.open(QIODevice::ReadWrite));
  ASSERT_TRUE(stamped.setFileTime(when, QFileDevice::FileModificationTime));
  stamped.close();
  const struct {
    const char* menu_item;
    const char* month;
    const char* size;
    const char* file_type;
    const char* date;
    const char* folder_type;
  } rows[] = {
      {"Franais1", "décembre", "21,92 Kio", "inconnu", "25/12/2023 10:00", "Dossier"},
      {"English1", "December", "21.92 KiB", "unknown", "12/25/23 10:00 AM", "Folder"},
      {"Italiano1", "dicembre", "21,92 KiB", "Sconosciuto", "25/12/23 10:00", "Cartella"},
      {"Portugues1", "dezembro", "21,92 KiB", "Desconhecido", "25/12/2023 10:00", "Pasta"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.menu_item);
    item(row.menu_item)->Click();
    EXPECT_EQ(QLocale().monthName(12).toStdString(), row.month);

    // What the list's columns Size, Type and Date show on the file's row and the folder's.
    std::vector<std::string> file_row, folder_row;
    when_shown<QFileDialog>([&](QFileDialog* shown) {
      QTreeView* list = file_list_of(*shown);
      ASSERT_NE(list, nullptr);
      auto row_of = [list](const char* name) {
        const QModelIndex root = list->rootIndex();
        for (int r = 0; r < list->model()->rowCount(root); ++r)
          if (list->model()->index(r, 0, root).data().toString() == name)
            return std::pair{list->model(), list->model()->index(r, 0, root)};
        return std::pair{list->model(), QModelIndex()};
      };
      auto texts = [](std::pair<QAbstractItemModel*, QModelIndex> at) {
        std::vector<std::string> columns;
        for (int c = 1; c <= 3; ++c)
          columns.push_back(at.first->index(at.second.row(), c, at.second.parent())
                                .data()
                                .toString()
                                .toStdString());
        return columns;
      };
      // The folder is read and the types found in the background.
      EXPECT_TRUE(QTest::qWaitFor([&] {
        const auto file = row_of("last32.dam");
        return file.second.isValid() && !texts(file)[1].empty() &&
               row_of("Anciennes").second.isValid();
      }, 60000));
      file_row = texts(row_of("last32.dam"));
      folder_row = texts(row_of("Anciennes"));
      // Every text of the Size, Type and Date columns shows whole.
      QStyleOptionViewItem option;
      option.initFrom(list);
      for (const char* name : {"last32.dam", "Anciennes"})
        for (int c = 1; c <= 3; ++c) {
          const auto at = row_of(name);
          const QModelIndex cell = at.first->index(at.second.row(), c, at.second.parent());
          EXPECT_LE(list->itemDelegate()->sizeHint(option, cell).width(),
                    list->header()->sectionSize(c))
              << name << ", column " << c;
        }
      save_grab(shown, std::string("file_list_") + row.menu_item);
      shown->reject();
    });
    Form1->OpenDialog1->Filter = "Fichiers Kelvoro (*.dam)|*.DAM| ";
    Form1->OpenDialog1->FileName = "*.dam";
    Form1->OpenDialog1->InitialDir = folder.string();
    EXPECT_FALSE(Form1->OpenDialog1->Execute());
    EXPECT_EQ(file_row, (std::vector<std::string>{row.size, row.file_type, row.date}));
    ASSERT_EQ(folder_row.size(), 3u);
    EXPECT_EQ(folder_row[1], row.folder_type);
  }
}

// Qt keeps the list's header for the next dialog; each dialog is fitted from Qt's own sizes, so
// that the next one comes up as wide as the first.
TEST_F(QtTextsFollowTheLanguage, EveryFileDialogComesUpAsWideAsTheFirst) {
  item("Franais1")->Click();
  std::vector<int> widths;
  for (int shown = 0; shown < 3; ++shown) {
    when_shown<QFileDialog>([&](QFileDialog* dialog) {
      widths.push_back(dialog->width());
      save_grab(dialog, "open_" + std::to_string(shown));
      dialog->reject();
    });
    Form1->OpenDialog1->InitialDir = test_folder().string();
    EXPECT_FALSE(Form1->OpenDialog1->Execute());
  }
  ASSERT_EQ(widths.size(), 3u);
  EXPECT_EQ(widths[1], widths[0]);
  EXPECT_EQ(widths[2], widths[0]);
}

// A catalogue that is not installed leaves Qt's English texts, with no message.
TEST_F(QtTextsFollowTheLanguage, AMissingCatalogueLeavesQtsEnglishQuietly) {
  item("Franais1")->Click();
  EXPECT_EQ(qt_catalogue_in_use(), "fr");
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Open").toStdString(), "Ouvrir");
  platform_test::show_dialogs(false);
  EXPECT_FALSE(use_qt_catalogue("xx_none"));
  EXPECT_TRUE(platform_test::shown_messages().empty());
  EXPECT_EQ(qt_catalogue_in_use(), "");
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Open").toStdString(), "Open");
  platform_test::show_dialogs(true);
  std::set<std::string> texts =
      message_box_texts(MB_YESNO, QMessageBox::No, IDNO, "missing_catalogue");
  EXPECT_TRUE(texts.count("Yes") && texts.count("No")) << listed(texts);
  // The next switch loads its catalogue again.
  item("Nederlands1")->Click();
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Open").toStdString(), "Openen");
}

}  // namespace
