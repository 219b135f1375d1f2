// The new-game dialog's register panels and the names panel of the main window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class PlayerRegister;
struct RegisterLine;
class TStrings;

// The register of the program folder.
PlayerRegister program_register();
// Shows in the error box what the register's last operations had to tell, if anything.
void show_register_notice(PlayerRegister& reg);
// Fills a name list and a rating list (either may be nullptr) from the register, and lines with
// the register's lines as read when given; false, with the error box shown, when the register
// cannot be read.
bool fill_register_lists(TStrings* names, TStrings* ratings,
                         std::vector<RegisterLine>* lines = nullptr);
