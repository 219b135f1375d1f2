/*
 * Checks which help files each checked language picks. French, Portuguese and Spanish have their
 * own documentation, but only French and Portuguese have their own rules. Dutch, Italian and -1
 * get the English files.
 */
#include "localisation/help_files.h"

#include <gtest/gtest.h>

#include "localisation/languages.h"

TEST(HelpFiles, ChosenByTheCheckedLanguage) {
  struct Case {
    int checked;
    const char* documentation;
    const char* rules;
  };
  const Case cases[] = {
      {kFrench, "Kelvoro.hlp", "RKelvoro_f.hlp"},
      {kEnglish, "Kelvoro_e.hlp", "RKelvoro_e.hlp"},
      {kDutch, "Kelvoro_e.hlp", "RKelvoro_e.hlp"},
      {kPortuguese, "Kelvoro_p.hlp", "RKelvoro_p.hlp"},
      {kSpanish, "Kelvoro_es.hlp", "RKelvoro_e.hlp"},
      {kItalian, "Kelvoro_e.hlp", "RKelvoro_e.hlp"},
      {-1, "Kelvoro_e.hlp", "RKelvoro_e.hlp"},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(documentation_help_file(c.checked), c.documentation) << c.checked;
    EXPECT_STREQ(rules_help_file(c.checked), c.rules) << c.checked;
  }
}
