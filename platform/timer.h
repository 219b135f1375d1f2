// A timer of a form: runs OnTimer every Interval milliseconds while enabled.
#pragma once

#include <memory>
#include <string>

#include "platform/controls.h"

class QTimer;

class TTimer : public TComponent {
 public:
  // Enabled, with an interval of 1000 ms.
  TTimer(TComponent* owner, const std::string& name);
  ~TTimer() override;
  bool Enabled() const;
  void SetEnabled(bool enabled);
  int Interval() const;
  void SetInterval(int milliseconds);
  TNotifyEvent OnTimer;

 private:
  std::unique_ptr<QTimer> timer_;
};
