/*
 * These tests check that a form's OnActivate runs on its first show and again only when activation
 * comes back to it from another form of the program; a null window in between does not count. They
 * also check that wait_ms keeps processing events while it waits.
 */
#include "platform/application.h"

#include <gtest/gtest.h>

#include <QTimer>

#include "platform/controls.h"
#include "platform/timing.h"

namespace {

class Counted : public TForm {
 public:
  Counted() : TForm("Counted") {
    // Counts each activation.
    OnActivate = [this] { ++activations; };
  }
  int activations = 0;
};

TEST(Activation, FiresAtTheFirstShowAndWhenComingBackFromAnotherForm) {
  Counted* main = nullptr;
  Counted* other = nullptr;
  Application->CreateForm(main);
  Application->CreateForm(other);
  main->Show();
  Application->ProcessMessages();
  EXPECT_EQ(main->activations, 1);
  Application->window_activated(main);
  Application->window_activated(nullptr);  // a message box, a dialog, another program
  Application->window_activated(main);
  EXPECT_EQ(main->activations, 1);
  Application->window_activated(other);
  Application->window_activated(main);
  EXPECT_EQ(main->activations, 2);
  EXPECT_EQ(other->activations, 0);
}

// A 10 ms timer fires during a 60 ms wait, so events are processed during it. The lower bound is
// 55 rather than 60 to allow for the clock's step.
TEST(Waiting, RunsTheMessagesWhileItWaits) {
  bool ran = false;
  QTimer::singleShot(10, [&] { ran = true; });
  int64_t start = tick_count_ms();
  wait_ms(60);
  EXPECT_TRUE(ran);
  EXPECT_GE(tick_count_ms() - start, 55);
}

}  // namespace
