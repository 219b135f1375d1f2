// The six interface languages and the one chosen.
#pragma once

#include <cstdint>

// Indices of the interface languages, as `language` and every table hold them.
enum : int {
  kFrench = 0,
  kEnglish = 1,
  kDutch = 2,
  kPortuguese = 3,
  kSpanish = 4,
  kItalian = 5,
};

constexpr int kLanguages = 6;

// The interface language; 0 (French) at start.
extern uint8_t language;

constexpr bool is_language(int l) {
  return l >= 0 && l < kLanguages;
}
