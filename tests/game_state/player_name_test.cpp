/*
 * These tests check a fixed-size player name field. set_player_name keeps at most 19 bytes and
 * fills the rest of the field with zeros. player_name reads up to a zero byte or the end of the
 * field. Reading a name and writing it back leaves every byte as it was.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "game_state/game_state.h"

TEST(PlayerName, WriterCutsToNineteenBytesAndReaderStopsAtTheField) {
  PlayerName field;
  std::memset(field, 'x', sizeof field);
  set_player_name(field, "Élise-Éléonore de Saint-Ébremond");
  EXPECT_EQ(std::strlen(field), 19u);
  EXPECT_EQ(player_name(field), "Élise-Éléonore de S");
  // The writer zero-fills the bytes after the cut, so none of the earlier 'x' bytes are left.
  for (int i = 19; i < kNameBytes; ++i) EXPECT_EQ(field[i], '\0');

  set_player_name(field, "Ann");
  EXPECT_EQ(player_name(field), "Ann");
  // A shorter name written over a longer one still leaves zeros after it.
  EXPECT_EQ(field[5], '\0');

  PlayerName unterminated;
  std::memset(unterminated, 'A', sizeof unterminated);
  // With no zero byte, the reader stops at the field's 20 bytes.
  EXPECT_EQ(player_name(unterminated), std::string(20, 'A'));
}

TEST(PlayerName, EveryByteOfAFieldIsWrittenBackAsItWasRead) {
  // Byte 0 is left out because it ends the name.
  for (int b = 1; b < 256; ++b) {
    PlayerName field = {};
    field[0] = 'N';
    field[1] = static_cast<char>(b);
    PlayerName again;
    set_player_name(again, player_name(field));
    EXPECT_EQ(std::memcmp(field, again, sizeof field), 0) << b;
  }
}
