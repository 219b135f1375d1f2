// The pictures of the window layout: intro buttons, navigation glyphs, the
// clock, the About picture, the window icon and the 48-pixel pieces of the
// clock panels and of the set-up palette. Each is named once, in the table
// below: the controls load it through layout_picture_path and the start-up
// checks every row, so a missing or unreadable one is named and leaves its
// control blank.
#pragma once

#include <cassert>
#include <cstddef>
#include <iterator>
#include <string>

#include "platform/files.h"

enum class LayoutPicture {
  Intro1,
  Intro2,
  Intro3,
  Intro4,
  Intro5,
  Intro6,
  Intro7,
  Intro8,
  Intro2d,
  NavBack,
  NavForward,
  NavStart,
  NavEnd,
  NavFlip,
  Clock,
  About,
  Icon,
  WhiteMan48,
  WhiteKing48,
  BlackMan48,
  BlackKing48,
  Empty48,
  Count  // the number of pictures
};

struct LayoutPictureFile {
  LayoutPicture picture;
  const char* file;  // below the program folder
};

// In the order of LayoutPicture, which is the order the start-up names them in.
inline constexpr LayoutPictureFile kLayoutPictureFiles[] = {
    {LayoutPicture::Intro1, "intro1.bmp"},
    {LayoutPicture::Intro2, "intro2.bmp"},
    {LayoutPicture::Intro3, "intro3.bmp"},
    {LayoutPicture::Intro4, "intro4.bmp"},
    {LayoutPicture::Intro5, "intro5.bmp"},
    {LayoutPicture::Intro6, "intro6.bmp"},
    {LayoutPicture::Intro7, "intro7.bmp"},
    {LayoutPicture::Intro8, "intro8.bmp"},
    {LayoutPicture::Intro2d, "intro2d.bmp"},
    {LayoutPicture::NavBack, "nav_back.bmp"},
    {LayoutPicture::NavForward, "nav_forward.bmp"},
    {LayoutPicture::NavStart, "nav_start.bmp"},
    {LayoutPicture::NavEnd, "nav_end.bmp"},
    {LayoutPicture::NavFlip, "nav_flip.bmp"},
    {LayoutPicture::Clock, "clock.bmp"},
    {LayoutPicture::About, "about.bmp"},
    {LayoutPicture::Icon, "kelvoro_icon.bmp"},
    {LayoutPicture::WhiteMan48, "Images1/b48.Bmp"},
    {LayoutPicture::WhiteKing48, "Images1/bd48.Bmp"},
    {LayoutPicture::BlackMan48, "Images1/n48.Bmp"},
    {LayoutPicture::BlackKing48, "Images1/nd48.Bmp"},
    {LayoutPicture::Empty48, "Images1/v48.Bmp"},
};

// Every picture has its row, at its own place.
constexpr bool layout_picture_rows_in_order() {
  for (size_t i = 0; i < std::size(kLayoutPictureFiles); ++i)
    if (static_cast<size_t>(kLayoutPictureFiles[i].picture) != i) return false;
  return static_cast<size_t>(LayoutPicture::Count) == std::size(kLayoutPictureFiles);
}
static_assert(layout_picture_rows_in_order());

inline const char* layout_picture_file(LayoutPicture picture) {
  assert(picture != LayoutPicture::Count);
  return kLayoutPictureFiles[static_cast<size_t>(picture)].file;
}

inline std::string layout_picture_path(LayoutPicture picture) {
  return program_path(layout_picture_file(picture));
}
