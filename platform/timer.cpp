/*
 * Wraps a QTimer that runs from construction at 1000 ms; each timeout calls OnTimer when it is
 * set, and Enabled reports whether the QTimer is active.
 */
#include "platform/timer.h"

#include <QTimer>

TTimer::TTimer(TComponent* owner, const std::string& name)
    : TComponent(owner, name), timer_(std::make_unique<QTimer>()) {
  timer_->setInterval(1000);
  QObject::connect(timer_.get(), &QTimer::timeout, [this] {
    if (OnTimer) OnTimer();
  });
  timer_->start();
}

TTimer::~TTimer() = default;

bool TTimer::Enabled() const {
  return timer_->isActive();
}

void TTimer::SetEnabled(bool enabled) {
  // Starting only an inactive timer keeps an already running countdown from restarting.
  if (enabled && !timer_->isActive()) timer_->start();
  if (!enabled) timer_->stop();
}

int TTimer::Interval() const {
  return timer_->interval();
}

void TTimer::SetInterval(int milliseconds) {
  timer_->setInterval(milliseconds);
}
