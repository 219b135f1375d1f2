// Printing text through the printer the print dialog chose.
#pragma once

#include <string>
#include <vector>

// Prints the lines in a fixed-pitch font, page after page, inside margins of at least 15 mm and
// never outside the printer's printable area, whole lines to a page. The font is made smaller,
// down to 7 points, until the widest line fits; a line wider still goes on over the next lines.
// False when the printer cannot be opened or a page cannot be begun or ended.
bool print_text_lines(const std::vector<std::string>& lines);

// Where printing goes: the file of a print to a file (empty for a printer)
// and the printer's name (empty when it has none).
struct PrintTarget {
  std::string file;
  std::string printer;
};
PrintTarget print_target();
