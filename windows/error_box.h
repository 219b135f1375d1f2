// The error box: a message box captioned "Erreur".
#pragma once

#include <string>

void show_error_box(const std::string& text);
