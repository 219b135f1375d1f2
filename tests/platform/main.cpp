// The platform tests run with a window system (offscreen) and the seams on.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/application.h"
#include "platform/files.h"
#include "platform/test_seams.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  platform_test::enable();
  set_program_folder(KELVORO_GAME_DIR);
  Application->Initialize();
  int result = RUN_ALL_TESTS();
  Application->Finalize();
  return result;
}
