// The main window of a test program as the start-up leaves it for the 2D board: menus and
// lists shown, the 2D pictures loaded. Grabs are saved under the test output folder.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <string>

#include "boards/board_2d.h"
#include "platform/menus.h"
#include "support/test_folder.h"
#include "windows/main_form.h"

inline TForm1& started_main_window() {
  static bool started = false;
  if (!started) {
    started = true;
    TForm1& f = *Form1;
    for (int i = 0; i < f.MainMenu1->Count(); ++i) f.MainMenu1->Items(i)->SetVisible(true);
    f.Intro->SetVisible(false);
    f.Panel10->SetVisible(false);
    f.Onglet->SetVisible(true);
    f.ListBox1->SetVisible(true);
    f.Panel6->SetVisible(true);
    f.Panel7->SetVisible(true);
    f.Onglet->SetActivePage(f.Liste);
    std::string missing;
    load_2d_pictures(&missing);
  }
  return *Form1;
}

inline const QImage& board_of(TForm1& form) {
  return form.board_image();
}

inline void save_grab(TForm1& form, const std::string& name) {
  form.client()->grab().save(QString::fromStdString(test_path(name + ".png")));
}
