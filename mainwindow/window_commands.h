// The main window's small commands: the About panel, the rules, three option toggles and
// closing the window.
#pragma once

// The rules' help file for the checked language item (-1: none checked).
const char* rules_file_for(int checked_language);
