// The main window's components found by name.
#pragma once

#include <cassert>

#include "windows/main_form.h"

template <class T>
T& form_part(const char* name) {
  assert(Form1 != nullptr);
  T* part = dynamic_cast<T*>(Form1->FindComponent(name));
  assert(part != nullptr && "no such component on the main window");
  return *part;
}
