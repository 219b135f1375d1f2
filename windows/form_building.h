// Small helpers that lay out a form's controls at their places.
#pragma once

#include <string>

#include "platform/controls.h"

// Works for any control whose constructor takes (parent, name) and that has SetBounds. The caller
// receives the raw pointer to store in its field.
template <class Control>
Control* place(TWinControl* parent, const char* name, int left, int top, int width, int height) {
  auto* control = new Control(parent, name);
  control->SetBounds(left, top, width, height);
  return control;
}

// The bounds of 1×1 only fix the position. The size is left to the label's own sizing, which
// place_text switches off so that it can keep a fixed box.
inline TLabel* place_label(TWinControl* parent, const char* name, int left, int top,
                           const std::string& caption) {
  auto* label = new TLabel(parent, name);
  label->SetBounds(left, top, 1, 1);
  label->SetCaption(caption);
  return label;
}

// A label of fixed size whose text wraps.
inline TLabel* place_text(TWinControl* parent, const char* name, int left, int top, int width,
                          int height, const std::string& caption) {
  auto* label = new TLabel(parent, name);
  // AutoSize goes off before the bounds are set, so the given width and height hold and the
  // wrapped text has a fixed width to break at.
  label->SetAutoSize(false);
  label->SetWordWrap(true);
  label->SetBounds(left, top, width, height);
  label->SetCaption(caption);
  return label;
}

template <class Control>
Control* place_captioned(TWinControl* parent, const char* name, int left, int top, int width,
                         int height, const std::string& caption) {
  auto* control = place<Control>(parent, name, left, top, width, height);
  control->SetCaption(caption);
  return control;
}

// An empty caption leaves the button's existing caption untouched. A bkCancel button, for example,
// is passed none.
inline TBitBtn* place_bitbtn(TWinControl* parent, const char* name, int left, int top, int width,
                             int height, TBitBtnKind kind, const std::string& caption = {}) {
  auto* button = place<TBitBtn>(parent, name, left, top, width, height);
  if (!caption.empty()) button->SetCaption(caption);
  button->SetKind(kind);
  return button;
}

// The defaults give black text that is not bold. The height is passed through as given, for
// example 11 for the forms' usual font.
inline TFont font_of(const char* name, int height, TColor color = clBlack, bool bold = false) {
  return TFont{name, height, color, bold};
}
