#include "engine/host.h"

#include <chrono>

EngineHost engine_host;

void host_process_messages() {
  if (engine_host.process_messages) engine_host.process_messages();
}

int64_t host_clock_seconds() {
  if (engine_host.clock_seconds) return engine_host.clock_seconds();
  using namespace std::chrono;
  static const auto start = steady_clock::now();
  return duration_cast<seconds>(steady_clock::now() - start).count();
}

void host_show_error_box() {
  if (engine_host.show_error_box) engine_host.show_error_box();
}
