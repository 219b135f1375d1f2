/*
 * Maps the checked language index to a help file name. -1 and every unlisted language get the
 * English files.
 */
#include "localisation/help_files.h"

#include "localisation/languages.h"

const char* documentation_help_file(int checked) {
  switch (checked) {
    case kFrench:
      return "Kelvoro.hlp";
    case kPortuguese:
      return "Kelvoro_p.hlp";
    case kSpanish:
      return "Kelvoro_es.hlp";
    default:
      return "Kelvoro_e.hlp";
  }
}

// Spanish has no rules file of its own here, so it falls to the English one.
const char* rules_help_file(int checked) {
  switch (checked) {
    case kFrench:
      return "RKelvoro_f.hlp";
    case kPortuguese:
      return "RKelvoro_p.hlp";
    default:
      return "RKelvoro_e.hlp";
  }
}
