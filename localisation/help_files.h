// The help files, chosen by the checked language item.
#pragma once

// `checked` is the language whose item is checked, or -1 when none is.

// The documentation: French, Portuguese and Spanish have their own, every
// other language reads the English one.
const char* documentation_help_file(int checked);

// The rules: French and Portuguese have their own, every other language reads
// the English one.
const char* rules_help_file(int checked);

// The help file the program entry sets.
constexpr const char* kStartHelpFile = "Kelvoro.hlp";
