// The parameter dialog's tests run with the main window and the dialog created as the program's
// entry creates them, with the seams on.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/application.h"
#include "platform/files.h"
#include "platform/test_seams.h"
#include "windows/main_form.h"
#include "windows/parameter_form.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  platform_test::enable();
  set_program_folder(KELVORO_GAME_DIR);
  Application->Initialize();
  Application->CreateForm(Form1);
  Application->CreateForm(Form5);
  int result = RUN_ALL_TESTS();
  Application->Finalize();
  return result;
}
