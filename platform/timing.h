// Time for animations and clocks, and waits that keep the windows alive.
#pragma once

#include <cstdint>

// Milliseconds on a monotonic clock.
int64_t tick_count_ms();
// Whole seconds on a monotonic clock.
int64_t monotonic_seconds();
// Waits while the program's messages go on being handled: a local event loop
// ended by a timer. Nothing spins.
void wait_ms(int milliseconds);
