// The opening-library tests share the main window and the two library windows, created as
// the program's entry creates them, with the seams on and the engine's hooks on the window.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/application.h"
#include "platform/files.h"
#include "platform/test_seams.h"
#include "program/startup.h"
#include "windows/library_forms.h"
#include "windows/main_form.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  platform_test::enable();
  set_program_folder(KELVORO_GAME_DIR);
  Application->Initialize();
  Application->CreateForm(Form1);
  Application->CreateForm(Form2);
  Application->CreateForm(Form3);
  install_engine_hooks();
  int result = RUN_ALL_TESTS();
  Application->Finalize();
  return result;
}
