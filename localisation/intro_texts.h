// The texts the full language apply writes: the intro screen's labels and the
// names of the 3D scenes.
#pragma once

#include <array>
#include <span>

#include "localisation/languages.h"

struct IntroTextRow {
  const char* component;                      // a control of the intro screen
  std::array<const char*, kLanguages> texts;  // UTF-8, by language index
};

// The intro labels that change with the language.
std::span<const IntroTextRow> intro_texts();

struct SceneName {
  const char* intro_label;  // the label under the scene's intro button
  const char* menu_item;    // its item of the menu "Affichage", or nullptr
  const char* name;         // the same in every language
};

// Scenes 4 to 8; scenes 1 to 3 are named in each language.
std::span<const SceneName> scene_names();

// The intro's and the About box's title and version lines.
constexpr const char* kProgramTitle = "KELVORO 3D";
constexpr const char* kVersionText = "Version 6.20L";
