#include "windows/error_box.h"

#include "engine/file_messages.h"
#include "engine/host.h"
#include "platform/printing.h"

void show_error_box(const std::string& text) {
  host_show_error(text.c_str());
}

void show_print_failure() {
  const PrintTarget target = print_target();
  show_error_box(print_failure_text(target.file, target.printer));
}
