/*
 * Shows an error box whose text names the file and printer of the current print target.
 */
#include "windows/print_failure.h"

#include "base/file_messages.h"
#include "platform/printing.h"
#include "windows/error_box.h"

void show_print_failure() {
  const PrintTarget target = print_target();
  show_error_box(print_failure_text(target.file, target.printer));
}
