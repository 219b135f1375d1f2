// The main window's language commands: each language item and intro button
// runs its language's full apply; the menu-level applies are run from code.
#include "localisation/language_switching.h"
#include "windows/analysis_form.h"
#include "windows/library_forms.h"
#include "windows/main_form.h"

namespace {

// The four windows whose captions a language change rewrites.
CaptionedForms program_forms() {
  return {Form1, Form2, Form3, Form4};
}

}  // namespace

// The menu items run the menu-level apply.
void TForm1::Franais1Click() {
  menu_level_apply(kFrench, program_forms());
}
void TForm1::English1Click() {
  menu_level_apply(kEnglish, program_forms());
}
void TForm1::Nederlands1Click() {
  menu_level_apply(kDutch, program_forms());
}
void TForm1::Portugues1Click() {
  menu_level_apply(kPortuguese, program_forms());
}
void TForm1::Espanol1Click() {
  menu_level_apply(kSpanish, program_forms());
}
void TForm1::Italiano1Click() {
  menu_level_apply(kItalian, program_forms());
}

// The intro buttons run the full apply of their language.
void TForm1::Button5Click() {
  full_apply(kFrench, program_forms());
}
void TForm1::Button6Click() {
  full_apply(kEnglish, program_forms());
}
void TForm1::Button7Click() {
  full_apply(kDutch, program_forms());
}
void TForm1::Button2Click() {
  full_apply(kPortuguese, program_forms());
}
void TForm1::Button8Click() {
  full_apply(kSpanish, program_forms());
}
void TForm1::Button1AClick() {
  full_apply(kItalian, program_forms());
}

void TForm1::Guide1Click() {
  // Opens the help contents with the main window passed in.
  show_help_contents(*this);
}
