/*
 * Checks the intro tables: each listed intro label appears once with non-empty texts, and only the
 * scene named Petrograd lacks a menu item of its own.
 */
#include "localisation/intro_texts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

TEST(IntroTexts, EveryIntroLabelHasSixTexts) {
  std::set<std::string> names;
  for (const IntroTextRow& row : intro_texts()) {
    EXPECT_TRUE(names.insert(row.component).second) << row.component;
    // The && short-circuits, so a null text fails without being read.
    for (const char* text : row.texts) EXPECT_TRUE(text && *text) << row.component;
  }
  const std::set<std::string> expected = {"Damier2d", "Label36", "Label37", "Label38", "Label8",
                                          "Label25",  "Label21", "Label22", "Label23", "Label24"};
  EXPECT_EQ(names, expected);
}

TEST(IntroTexts, SceneSevenHasNoMenuNameOfItsOwn) {
  // Its menu item "Grand luxe" is named by the caption sets.
  for (const SceneName& scene : scene_names())
    EXPECT_EQ(scene.menu_item == nullptr, std::string(scene.name) == "Petrograd") << scene.name;
}
