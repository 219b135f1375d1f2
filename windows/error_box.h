// The error box: a message box captioned "Erreur".
#pragma once

#include <string>

void show_error_box(const std::string& text);
// The error box of a printout that failed, naming its file or its printer.
void show_print_failure();
