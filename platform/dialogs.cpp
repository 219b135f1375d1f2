#include "platform/dialogs.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QTreeView>
#include <algorithm>
#include <filesystem>

#include "base/shown_text.h"
#include "platform/files.h"
#include "platform/internal.h"
#include "platform/qt_bridge.h"

namespace {

std::vector<std::string> split_filter(const std::string& filter) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : filter) {
    if (c == '|') {
      parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  parts.push_back(part);
  return parts;
}

std::string trimmed(const std::string& s) {
  size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(' ');
  return s.substr(b, e - b + 1);
}

std::string lower(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

std::string upper(std::string s) {
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return s;
}

// The file list of the file dialogs, its sizes, folder type and dates written in
// Qt's default locale (the file model itself writes them in the system's).
class LocalisedFileList : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;

  QVariant data(const QModelIndex& index, int role) const override {
    auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || files == nullptr || !index.isValid())
      return QIdentityProxyModel::data(index, role);
    const QModelIndex source = mapToSource(index);
    const QLocale locale;
    switch (index.column()) {
      case 1:
        if (!files->isDir(source)) return locale.formattedDataSize(files->size(source));
        break;
      case 2:
        if (files->isDir(source) && source.parent().isValid()) return folder_type();
        break;
      case 3:
        return locale.toString(files->lastModified(source), QLocale::ShortFormat);
      default:
        break;
    }
    return QIdentityProxyModel::data(index, role);
  }

 public:
  static QString folder_type() {
    QString type = QMimeDatabase().mimeTypeForName(QStringLiteral("inode/directory")).comment();
    if (!type.isEmpty()) type[0] = type[0].toUpper();
    return type;
  }
};

// How the file list's header sizes its name, Size, Type and Date columns.
struct ColumnSizing {
  bool stretch_last = false;
  QHeaderView::ResizeMode modes[4] = {};
  int sizes[4] = {};
};

ColumnSizing sizing_of(const QHeaderView& header) {
  ColumnSizing sizing;
  sizing.stretch_last = header.stretchLastSection();
  for (int column = 0; column < 4; ++column) {
    sizing.modes[column] = header.sectionResizeMode(column);
    sizing.sizes[column] = header.sectionSize(column);
  }
  return sizing;
}

void apply_sizing(QHeaderView& header, const ColumnSizing& sizing) {
  header.setStretchLastSection(false);
  for (int column = 0; column < 4; ++column) {
    header.setSectionResizeMode(column, QHeaderView::Interactive);
    header.resizeSection(column, sizing.sizes[column]);
  }
  for (int column = 0; column < 4; ++column)
    header.setSectionResizeMode(column, sizing.modes[column]);
  header.setStretchLastSection(sizing.stretch_last);
}

// Qt sizes the list's Size, Type and Date columns for English texts; in the language's longer
// texts ("21,92 Kio", "25/12/2023 10:00") they came out cut. Size them for the widest text of
// each in the default locale (or its title), and widen the dialog by what they gained over the
// sizes Qt gave them.
void fit_file_list_columns(QFileDialog& dialog) {
  QTreeView* list = file_list_of(dialog);
  if (list == nullptr || list->header()->count() < 4) return;
  QHeaderView* header = list->header();
  const QLocale locale;
  const QFontMetrics metrics(list->font());
  // A cell's padding: the header's margins and a little air.
  const int margin =
      2 * list->style()->pixelMetric(QStyle::PM_HeaderMargin) + metrics.horizontalAdvance("MM");
  // The types of the files the program reads and writes: games and libraries ("unknown"),
  // text files and pictures, and folders.
  QString widest_type = LocalisedFileList::folder_type();
  for (const char* name : {"application/octet-stream", "text/plain", "image/bmp"}) {
    const QString type = QMimeDatabase().mimeTypeForName(QLatin1String(name)).comment();
    if (metrics.horizontalAdvance(type) > metrics.horizontalAdvance(widest_type))
      widest_type = type;
  }
  const QString samples[] = {
      locale.formattedDataSize(Q_INT64_C(999) * 1024 * 1024 + 1023 * 1024),
      widest_type,
      locale.toString(QDateTime(QDate(2028, 12, 28), QTime(20, 58)), QLocale::ShortFormat),
  };
  // Qt's sizes: its own, or those a former dialog left in its settings. The dialog's default
  // width makes room for them.
  const ColumnSizing given = sizing_of(*header);
  const int base_width = dialog.sizeHint().width();
  int gained = 0;
  for (int column = 1; column <= 3; ++column) {
    const int wanted = std::max(metrics.horizontalAdvance(samples[column - 1]) + margin,
                                header->sectionSizeHint(column));
    header->resizeSection(column, wanted);
    gained += std::max(0, wanted - given.sizes[column]);
  }
  // The types follow the files listed, so that a list of games leaves the room of the longer
  // types to the names; the names take the room left, and the other columns stay in view.
  header->setStretchLastSection(false);
  header->setSectionResizeMode(0, QHeaderView::Stretch);
  header->setSectionResizeMode(2, QHeaderView::ResizeToContents);
  int width = base_width + gained;
  if (const QScreen* screen = dialog.screen())
    width = std::min(width, screen->availableGeometry().width());
  dialog.resize(width, dialog.sizeHint().height());
  // Qt keeps the header's sizes for the next dialog: they go back as Qt gave them, so that
  // every dialog measures from Qt's sizes and not from the former dialog's.
  QObject::connect(&dialog, &QDialog::finished, header,
                   [header, given] { apply_sizing(*header, given); });
}

std::string folder_of(const TFileDialog& d) {
  return d.InitialDir.empty() ? program_folder() : resolve_path(d.InitialDir);
}

}  // namespace

QTreeView* file_list_of(const QFileDialog& dialog) {
  const QAbstractItemModel* files = dialog.proxyModel();
  if (files == nullptr) return nullptr;
  for (QTreeView* view : dialog.findChildren<QTreeView*>())
    if (view->model() == files) return view;
  return nullptr;
}

std::string qt_name_filters(const std::string& filter) {
  std::vector<std::string> parts = split_filter(filter);
  std::string result;
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    std::string description = trimmed(parts[i]);
    std::string patterns = trimmed(parts[i + 1]);
    if (description.empty() || patterns.empty()) continue;
    std::string list;
    std::string pattern;
    auto add = [&](const std::string& p) {
      if (p.empty()) return;
      for (const std::string& v : {lower(p), upper(p)}) {
        if (list.find(v) == std::string::npos) list += (list.empty() ? "" : " ") + v;
      }
    };
    for (char c : patterns) {
      if (c == ';') {
        add(trimmed(pattern));
        pattern.clear();
      } else {
        pattern += c;
      }
    }
    add(trimmed(pattern));
    if (!result.empty()) result += ";;";
    result += description + " (" + list + ")";
  }
  return result;
}

std::string with_default_extension(const std::string& path, const std::string& ext) {
  if (ext.empty()) return path;
  std::filesystem::path p(path);
  if (p.has_extension()) return path;
  return path + "." + ext;
}

TFileDialog::TFileDialog(TComponent* owner, const std::string& name, bool save)
    : TComponent(owner, name), save_(save) {}

bool TFileDialog::Execute() {
  std::string folder = folder_of(*this);
  SeamState& seam = seam_state();
  if (seam.dialogs_seamed()) {
    seam.dialogs.push_back({save_ ? "save" : "open", Filter, FileName, DefaultExt, folder});
    if (seam.dialog_answers.empty()) return false;
    SeamState::DialogAnswer answer = seam.dialog_answers.front();
    seam.dialog_answers.pop_front();
    if (!answer.ok) return false;
    std::string chosen = answer.file;
    if (!chosen.empty() && chosen[0] != '/') chosen = folder + "/" + chosen;
    FileName = with_default_extension(chosen, DefaultExt);
    return true;
  }
  QFileDialog dialog(dialog_parent(), to_qstring(Title), to_qstring(folder));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setProxyModel(new LocalisedFileList(&dialog));
  fit_file_list_columns(dialog);
  // The program's descriptions already name their patterns: show them as written.
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setAcceptMode(save_ ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save_ ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  QString filters = to_qstring(qt_name_filters(Filter));
  if (!filters.isEmpty()) dialog.setNameFilters(filters.split(";;"));
  if (!FileName.empty() && FileName.find('*') == std::string::npos) {
    dialog.selectFile(to_qstring(FileName));
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  FileName = with_default_extension(to_std(dialog.selectedFiles().first()), DefaultExt);
  return true;
}

bool TPrintDialog::Execute() {
  SeamState& seam = seam_state();
  if (seam.dialogs_seamed()) {
    seam.dialogs.push_back({"print", {}, {}, {}, {}});
    if (seam.dialog_answers.empty()) return false;
    bool ok = seam.dialog_answers.front().ok;
    seam.dialog_answers.pop_front();
    return ok;
  }
  QPrintDialog dialog(&shared_printer(), dialog_parent());
  return dialog.exec() == QDialog::Accepted;
}

int MessageBox(const std::string& given, const std::string& caption, int flags) {
  const std::string text = visible_text(given);
  int buttons = flags & 0x0F;
  int first = buttons == MB_YESNO ? IDYES : IDOK;
  SeamState& seam = seam_state();
  if (seam.dialogs_seamed()) {
    seam.messages.push_back({text, caption, flags});
    if (seam.message_answers.empty()) return first;
    int answer = seam.message_answers.front();
    seam.message_answers.pop_front();
    return answer;
  }
  QMessageBox box(dialog_parent());
  box.setWindowTitle(to_qstring(visible_text(caption)));
  box.setTextFormat(Qt::PlainText);
  box.setText(to_qstring(text));
  switch (flags & 0xF0) {
    case MB_ICONSTOP:
      box.setIcon(QMessageBox::Critical);
      break;
    case MB_ICONQUESTION:
      box.setIcon(QMessageBox::Question);
      break;
    case MB_ICONWARNING:
      box.setIcon(QMessageBox::Warning);
      break;
    case MB_ICONINFORMATION:
      box.setIcon(QMessageBox::Information);
      break;
    default:
      break;
  }
  if (buttons == MB_YESNO) {
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
  } else if (buttons == MB_OKCANCEL) {
    box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
  } else {
    box.setStandardButtons(QMessageBox::Ok);
  }
  switch (box.exec()) {
    case QMessageBox::Yes:
      return IDYES;
    case QMessageBox::No:
      return IDNO;
    case QMessageBox::Cancel:
      return IDCANCEL;
    default:
      return IDOK;
  }
}
