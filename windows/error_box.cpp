/*
 * Passes the text to the host's error box as a C string, valid for this call.
 */
#include "windows/error_box.h"

#include "engine/host.h"

void show_error_box(const std::string& text) {
  host_show_error(text.c_str());
}
