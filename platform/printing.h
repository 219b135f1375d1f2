// Printing text through the printer the print dialog chose.
#pragma once

#include <string>
#include <vector>

// Prints the lines in a fixed-pitch font, page after page; false when the
// printer cannot be opened or a page cannot be begun or ended.
bool print_text_lines(const std::vector<std::string>& lines);

// Where printing goes: the file of a print to a file (empty for a printer)
// and the printer's name (empty when it has none).
struct PrintTarget {
  std::string file;
  std::string printer;
};
PrintTarget print_target();
