// The pictures of the window layout: intro buttons, navigation glyphs, the
// clock, the About picture and the window icon. They lie in the program
// folder as <name>.bmp; a missing one leaves its control blank.
#pragma once

#include <string>

#include "platform/files.h"

inline std::string layout_picture_path(const char* name) {
  return program_path(std::string(name) + ".bmp");
}
