/*
 * Checks the caption table of the three state panels, each with two states in each of kLanguages
 * languages. Every caption must be non-empty and distinct from every other, and state_of_caption
 * must recover the state from it. translate_state_caption is run over every pair of languages and
 * back, with some Italian, French and Spanish texts pinned. Text the panel does not know comes
 * back unchanged, with no state.
 */
#include "localisation/state_captions.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "localisation/languages.h"

namespace {
// These are the panels every loop walks. Each one is tried with states 0 and 1.
const StatePanel panels[] = {StatePanel::BasHaut, StatePanel::CouleurJoue, StatePanel::CouleurOrdi};
}

TEST(StateCaptions, EveryTextTellsItsPanelStateAndLanguage) {
  std::set<std::string> seen;
  for (StatePanel p : panels)
    for (int s = 0; s < 2; ++s)
      for (int l = 0; l < kLanguages; ++l) {
        SCOPED_TRACE(::testing::Message()
                     << "panel " << static_cast<int>(p) << ", state " << s << ", language " << l);
        std::string text = state_caption(p, s, l);
        EXPECT_FALSE(text.empty());
        // seen is shared across panels, states and languages, so any caption used twice fails
        // here. Distinct texts are what let a caption be mapped back to its state from the text
        // alone.
        EXPECT_TRUE(seen.insert(text).second) << text;
        EXPECT_EQ(state_of_caption(p, text), s) << text;
      }
}

TEST(StateCaptions, ItalianTextsAreTheAgreedOnes) {
  EXPECT_STREQ(state_caption(StatePanel::BasHaut, kNormalDirection, kItalian), "Bianco:Giù->Su");
  EXPECT_STREQ(state_caption(StatePanel::BasHaut, kFlippedDirection, kItalian), "Bianco:Su->Giù");
  EXPECT_STREQ(state_caption(StatePanel::CouleurOrdi, kComputerWhite, kItalian),
               "Calcolatore bianco");
}

TEST(StateCaptions, RoundTripThroughEveryLanguagePair) {
  for (StatePanel p : panels)
    for (int s = 0; s < 2; ++s)
      for (int from = 0; from < kLanguages; ++from)
        for (int to = 0; to < kLanguages; ++to) {
          SCOPED_TRACE(::testing::Message() << "panel " << static_cast<int>(p) << ", state " << s
                                            << ", " << from << "->" << to);
          std::string there = translate_state_caption(p, state_caption(p, s, from), to);
          EXPECT_EQ(there, state_caption(p, s, to)) << from << "->" << to;
          // Translating the result back must give the from-language caption again, so no pair of
          // languages may lose the state.
          EXPECT_EQ(translate_state_caption(p, there, from), state_caption(p, s, from));
        }
}

TEST(StateCaptions, FrenchSpanishFrenchKeepsTheState) {
  std::string ordi = "Ordinateur blanc";
  std::string dir = "Blancs:Haut->Bas";
  // French to Spanish and back must return the exact French texts for both panels.
  ordi = translate_state_caption(StatePanel::CouleurOrdi, ordi, kSpanish);
  dir = translate_state_caption(StatePanel::BasHaut, dir, kSpanish);
  EXPECT_EQ(ordi, "Ordenador blancas");
  EXPECT_EQ(dir, "Bl.:Arriba->Abajo");
  EXPECT_EQ(translate_state_caption(StatePanel::CouleurOrdi, ordi, kFrench), "Ordinateur blanc");
  EXPECT_EQ(translate_state_caption(StatePanel::BasHaut, dir, kFrench), "Blancs:Haut->Bas");
}

TEST(StateCaptions, ForeignOrUnknownCaptionsStayAsTheyAre) {
  const char* odd[] = {"", "Ordinateur", "ordinateur noir", "Joueur joue ",
                       "Computer black"};  // the last is another panel's text
  for (const char* text : odd)
    for (int l = 0; l < kLanguages; ++l) {
      // For every target language the unknown text, including the empty string, is returned as
      // given.
      EXPECT_EQ(translate_state_caption(StatePanel::CouleurJoue, text, l), text) << l;
      EXPECT_FALSE(state_of_caption(StatePanel::CouleurJoue, text).has_value()) << text;
    }
}
