// A test main over the main window alone, created as the program's entry creates it, with the
// seams on.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>

#include "platform/application.h"
#include "platform/files.h"
#include "platform/test_seams.h"
#include "windows/main_form.h"

inline int run_tests_over_main_window(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  platform_test::enable();
  set_program_folder(KELVORO_GAME_DIR);
  Application->Initialize();
  Application->CreateForm(Form1);
  int result = RUN_ALL_TESTS();
  Application->Finalize();
  return result;
}
