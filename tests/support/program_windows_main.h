// The main of the test programs over the windows: the program's start creates the windows
// asked for, over Qt's offscreen platform unless another is set, with the seams on and the game
// folder as the program folder.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>

#include "platform/application.h"
#include "platform/files.h"
#include "platform/test_seams.h"
#include "program/program_start.h"

inline int run_tests_over_program_windows(int argc, char** argv, unsigned windows = kAllWindows) {
  ::testing::InitGoogleTest(&argc, argv);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  platform_test::enable();
  set_program_folder(KELVORO_GAME_DIR);
  start_program(windows);
  int result = RUN_ALL_TESTS();
  Application->Finalize();
  return result;
}
