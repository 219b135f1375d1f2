/*
 * Measures time from one steady_clock reading taken at static initialisation, and waits by running
 * a local Qt event loop until a single-shot timer quits it.
 */
#include "platform/timing.h"

#include <QEventLoop>
#include <QTimer>
#include <chrono>

namespace {

const auto start = std::chrono::steady_clock::now();

}  // namespace

int64_t tick_count_ms() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                               start)
      .count();
}

int64_t monotonic_seconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start)
      .count();
}

void wait_ms(int milliseconds) {
  // A zero or negative wait returns at once without entering the event loop.
  if (milliseconds <= 0) return;
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}
