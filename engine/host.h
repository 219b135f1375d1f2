// The engine's only way to reach the program around it. The session installs
// real hooks at start; tests install fakes. Every hook has a harmless default.
#pragma once

#include <cstdint>
#include <string>

struct EngineHost {
  // Lets the window process its pending messages (a poll of the search).
  void (*process_messages)() = nullptr;
  // Whole seconds on a monotonic clock.
  int64_t (*clock_seconds)() = nullptr;
  // Shows the error box "Impossible d'ouvrir ce fichier" / "Erreur".
  void (*show_error_box)() = nullptr;
};

extern EngineHost engine_host;

void host_process_messages();
int64_t host_clock_seconds();
void host_show_error_box();
