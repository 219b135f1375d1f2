// The edge bytes of the two encodings through the readers that take either: the player
// register's names and the text import.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/text_export.h"
#include "files/text_import.h"
#include "players/player_register.h"
#include "support/file_bytes.h"
#include "support/test_folder.h"
#include "text_game_fixture.h"

namespace {

struct Reading {
  std::string bytes;  // as a file holds them
  std::string utf8;   // as the program reads them
};

// Lines of a names file: Windows-1252 unless the line is well-formed UTF-8.
const Reading kNameLines[] = {
    {"Fran\xE7ois", "François"},
    {"Jos\xC3\xA9", "José"},
    {"Bj\x81rn", "Bj\u0081rn"},
    {"\x8D\x8F\x90\x9D", "\u008D\u008F\u0090\u009D"},
    {"\x80\x9F\xA0\xFF", "€Ÿ\u00A0ÿ"},
    {"\xC3\x28", "Ã("},
    {"Ana\xC0\xA9", "AnaÀ©"},
    {"D\xE0\x80\x80", "Dà€€"},
    {"\xED\xA0\x80", "í\u00A0€"},
    {"\xF5\x80\x80\x80", "õ€€€"},
    {"Z\xC3", "ZÃ"},
};

TEST(RegisterNames, EdgeBytesReadAsTheirEncodingAndAreWrittenBackAsTheyWere) {
  const std::filesystem::path folder = fresh_test_folder();
  std::string names = "Kelvoro\r\n", points = "2050\r\n";
  for (const Reading& r : kNameLines) {
    names += r.bytes + "\r\n";
    points += "1500\r\n";
  }
  write_bytes((folder / kNamesFile).string(), names);
  write_bytes((folder / kPointsFile).string(), points);

  PlayerRegister reg(folder.string());
  std::string error;
  ASSERT_TRUE(reg.load(&error)) << error;
  ASSERT_EQ(reg.size(), 1 + static_cast<int>(std::size(kNameLines)));
  for (size_t i = 0; i < std::size(kNameLines); ++i)
    EXPECT_EQ(reg.lines()[i + 1].name, kNameLines[i].utf8) << kNameLines[i].bytes;

  // A save writes every name in Windows-1252: the lines that were so come back byte for byte.
  ASSERT_TRUE(reg.add_player("Zoé", 1500, &error)) << error;
  std::string expected = "Kelvoro\r\n";
  for (const Reading& r : kNameLines)
    expected += (r.bytes == "Jos\xC3\xA9" ? std::string("Jos\xE9") : r.bytes) + "\r\n";
  EXPECT_EQ(read_bytes((folder / kNamesFile).string()), expected + "Zo\xE9\r\n");
}

TEST(TextImportBytes, EdgeBytesReadAsTheirEncoding) {
  const Reading cases[] = {
      {"\xEF\xBB\xBFJos\xC3\xA9", "José"},
      {"\xEF\xBB\xBF\xE9t\xE9", "été"},
      {"Fran\xE7ois", "François"},
      {"\x81\x8D\x8F\x90\x9D", "\u0081\u008D\u008F\u0090\u009D"},
      {"\x80\x9F", "€Ÿ"},
      {"\xC3\x28", "Ã("},
      {"\xC0\xA9", "À©"},
      {"\xE0\x80\x80", "à€€"},
      {"\xF0\x80\x80\x80", "ð€€€"},
      {"\xED\xA0\x80", "í\u00A0€"},
      {"\xF4\x90\x80\x80", "ô\u0090€€"},
      {"cut\xE2\x82", "cutâ‚"},
      {"\xEF\xBB\xBF", ""},
  };
  for (const Reading& c : cases) EXPECT_EQ(normalised_text(c.bytes), c.utf8) << c.bytes;
}

TEST(TextImportBytes, NamesOfAnExportWithEdgeBytesAreRead) {
  play_test_game(6, 1);
  const std::string exported = game_export_text("WHITE", "BLACK", 2);
  const struct {
    std::string white, black;  // bytes written in place of the names
    std::string white_read, black_read;
  } cases[] = {
      {"Fran\xE7ois", "Bj\x81rn", "François", "Bj\u0081rn"},
      {"Jos\xC3\xA9", "\xE2\x82\xAC", "José", "€"},
      {"\xC3\x28x", "\x9D", "Ã(x", "\u009D"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.white_read);
    std::string bytes = exported;
    bytes.replace(bytes.find("WHITE"), 5, c.white);
    bytes.replace(bytes.find("BLACK"), 5, c.black);
    const std::string text = normalised_text(bytes);
    const TextGameListing listing = list_text_games(text);
    ASSERT_EQ(listing.game_count, 1) << c.white;
    EXPECT_EQ(listing.white_names[0], c.white_read);
    const ImportedGame game = parse_text_game(text, 0);
    EXPECT_EQ(game.white, c.white_read);
    EXPECT_EQ(game.black, c.black_read);
    EXPECT_EQ(game.moves.size(), 6u) << c.white;
  }
}

}  // namespace
