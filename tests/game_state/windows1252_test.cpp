/*
 * Checks the Windows-1252 conversions in both directions, and the fixed-size player-name field,
 * which stores a name as Windows-1252 bytes and reads it back as UTF-8.
 */
#include "base/text_encoding.h"

#include <gtest/gtest.h>

#include <cstring>

#include "game_state/game_state.h"

TEST(Windows1252, AccentsAndEuroRoundTrip) {
  const std::string name = "Jérôme Æsop €5 ‘ok’";
  const std::string bytes = utf8_to_windows1252(name);
  // Each of the 19 characters maps to one byte, and the euro sign lands at index 12.
  EXPECT_EQ(bytes.size(), 19u);
  EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0xE9);
  EXPECT_EQ(static_cast<unsigned char>(bytes[12]), 0x80);
  EXPECT_EQ(windows1252_to_utf8(bytes), name);
}

// A character with no Windows-1252 byte becomes one '?', but each byte of a broken or overlong
// sequence becomes its own '?'.
TEST(Windows1252, CharactersOutsideTheCodePageAndBrokenSequencesBecomeQuestionMarks) {
  struct Case {
    const char* utf8;
    const char* expected;
  } cases[] = {
      {"Łukasz", "?ukasz"},        // outside the code page
      {"a\xC3", "a?"},             // cut sequence
      {"\xC0\x80x", "??x"},        // overlong zero
      {"\xFF\xFEok", "??ok"},      // bytes that start nothing
      {"日本", "??"},              // three-byte characters
      {"\xF0\x9F\x98\x80!", "?!"}  // four-byte character
  };
  for (const Case& c : cases) EXPECT_EQ(utf8_to_windows1252(c.utf8), c.expected) << c.utf8;
}

TEST(PlayerName, WriterCutsToNineteenBytesAndReaderStopsAtTheField) {
  PlayerName field;
  std::memset(field, 'x', sizeof field);
  set_player_name(field, "Élise-Éléonore de Saint-Ébremond");
  EXPECT_EQ(std::strlen(field), 19u);
  EXPECT_EQ(player_name(field), "Élise-Éléonore de S");
  for (int i = 19; i < kNameBytes; ++i) EXPECT_EQ(field[i], '\0');

  set_player_name(field, "Ann");
  EXPECT_EQ(player_name(field), "Ann");
  // Writing a short name clears the bytes that the longer name left behind.
  EXPECT_EQ(field[5], '\0');

  PlayerName unterminated;
  std::memset(unterminated, 'A', sizeof unterminated);
  EXPECT_EQ(player_name(unterminated), std::string(20, 'A'));
}
