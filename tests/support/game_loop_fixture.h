// The program started on the 2D board, driven by clicks, for the game tests.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPoint>
#include <QTest>
#include <QWidget>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "boards/board_geometry.h"
#include "engine/board.h"
#include "engine/think.h"
#include "game_state/game_state.h"
#include "platform/application.h"
#include "platform/menus.h"
#include "platform/test_seams.h"
#include "playing/game_loop.h"
#include "playing/setup_panel.h"
#include "program/startup.h"
#include "record/game_record.h"
#include "support/program_folder.h"
#include "windows/analysis_form.h"
#include "windows/library_forms.h"
#include "windows/main_form.h"
#include "windows/parameter_form.h"

// Runs the event loop until pred holds or the time is up; returns pred's last value.
inline bool run_until(const std::function<bool()>& pred, int timeout_ms = 60000) {
  QElapsedTimer clock;
  clock.start();
  while (!pred()) {
    if (clock.elapsed() > timeout_ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QTest::qWait(1);
  }
  return true;
}

// Until every pass has run, nothing waits and the computer's last move is on the screen.
inline bool settle(int timeout_ms = 60000) {
  return run_until([] { return game_loop_idle() && click_pending == 0 && reply_on_screen(); },
                   timeout_ms);
}

inline QPoint square_point(int square) {
  const CellCorner c = square_cell(square, board_flipped != 0);
  return {c.x + 30, c.y + 30};
}

inline void click_square(int square) {
  QTest::mouseClick(Form1->client(), Qt::LeftButton, {}, square_point(square));
}

// Starts the program on the 2D board with quick settings: the lowest depth, no animation of
// captures, no beep, no thinking on the human's time.
// The five windows, as the program's entry creates them.
inline void create_all_forms() {
  if (!Form1) Application->CreateForm(Form1);
  if (!Form2) Application->CreateForm(Form2);
  if (!Form3) Application->CreateForm(Form3);
  if (!Form4) Application->CreateForm(Form4);
  if (!Form5) Application->CreateForm(Form5);
}

// The start-up window on show, the choice of language and board waiting.
inline void show_intro() {
  platform_test::enable();
  Form1->Rflexionsurtempsadverse1->SetChecked(false);
  Form1->Show();
  QTest::qWait(20);
  QCoreApplication::processEvents();
}

inline void start_quick_game() {
  platform_test::enable();
  create_all_forms();
  Form1->Show();
  run_until([] { return Form1->Tag() == 0; }, 100);
  QCoreApplication::processEvents();
  Form1->Rflexionsurtempsadverse1->SetChecked(false);
  Form1->Dcomposerlesprises1->SetChecked(false);
  Form1->Bipchaquecoup2->SetChecked(false);
  Form1->SpeedButton6->Click();
  settle();
  soft_time_budget = 1;
  hard_time_budget = 2;
}

// The same, the game played by two people.
inline void start_quick_game_between_two_people() {
  start_quick_game();
  Form1->Humaincontrehumain1->SetChecked(true);
  computer_opponent = 0;
}

// Puts a position on both boards and into the record at half-move 0, side to move given.
inline void set_position(const std::vector<std::pair<int, uint8_t>>& pieces, int side) {
  std::memset(shown_board, 0, sizeof shown_board);
  shown_board[0] = kOffBoard;
  for (const auto& [s, code] : pieces) shown_board[s] = code;
  std::memcpy(search_board, shown_board, sizeof search_board);
  recount_pieces();
  side_to_move = static_cast<uint8_t>(side);
  selected_piece = 0;
  restart_record_from_board();
  Form1->placer_pions();
}

inline void set_position(std::initializer_list<std::pair<int, uint8_t>> pieces, int side) {
  set_position(std::vector<std::pair<int, uint8_t>>(pieces), side);
}

// A double click on line `row` of a list, as the player makes it.
inline void double_click_line(TListBox& list, int row) {
  auto* view = static_cast<QListWidget*>(list.widget());
  const QPoint at = view->visualItemRect(view->item(row)).center();
  // Its first click, then the second that the window system reports as a double click.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
}

inline void save_window_grab(const std::string& name) {
  Form1->client()->grab().save(QString::fromStdString(test_path(name + ".png")));
}
