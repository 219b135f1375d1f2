// Printing text through the printer the print dialog chose.
#pragma once

#include <string>
#include <vector>

// Prints the lines in a fixed-pitch font, page after page; false when the
// printer cannot be opened.
bool print_text_lines(const std::vector<std::string>& lines);
