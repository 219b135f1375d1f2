// A test main over one set of the program's five windows, created as the program's entry
// creates them, with the seams on.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>

#include "platform/application.h"
#include "platform/files.h"
#include "platform/test_seams.h"
#include "windows/analysis_form.h"
#include "windows/library_forms.h"
#include "windows/main_form.h"
#include "windows/parameter_form.h"

inline int run_tests_over_program_windows(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  platform_test::enable();
  set_program_folder(KELVORO_GAME_DIR);
  Application->Initialize();
  Application->SetTitle("Kelvoro");
  Application->SetHelpFile("Kelvoro.hlp");
  Application->CreateForm(Form1);
  Application->CreateForm(Form2);
  Application->CreateForm(Form3);
  Application->CreateForm(Form4);
  Application->CreateForm(Form5);
  int result = RUN_ALL_TESTS();
  Application->Finalize();
  return result;
}
