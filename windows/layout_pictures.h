// The pictures of the window layout: intro buttons, navigation glyphs, the
// clock, the About picture and the window icon. They lie in the program
// folder as <name>.bmp; a missing or unreadable one leaves its control blank.
#pragma once

#include <string>

#include "platform/files.h"

inline std::string layout_picture_path(const char* name) {
  return program_path(std::string(name) + ".bmp");
}

// Every picture the layout reads, below the program folder: the ones above and
// the pieces of the clock panels and of the set-up palette.
inline constexpr const char* kLayoutPictureFiles[] = {
    "intro1.bmp",       "intro2.bmp",      "intro3.bmp",       "intro4.bmp",
    "intro5.bmp",       "intro6.bmp",      "intro7.bmp",       "intro8.bmp",
    "intro2d.bmp",      "nav_back.bmp",    "nav_forward.bmp",  "nav_start.bmp",
    "nav_end.bmp",      "nav_flip.bmp",    "clock.bmp",        "about.bmp",
    "kelvoro_icon.bmp", "Images1/b48.Bmp", "Images1/bd48.Bmp", "Images1/n48.Bmp",
    "Images1/nd48.Bmp", "Images1/v48.Bmp"};
