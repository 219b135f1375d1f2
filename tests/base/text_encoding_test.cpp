/*
 * Checks the conversions between Windows-1252 bytes and UTF-8, the UTF-8 validity test, and
 * decode_text, which keeps valid UTF-8 unchanged and otherwise reads the whole input as
 * Windows-1252. Each direction has a parameterised suite of edge cases, named through case_name so
 * a failure shows which case broke. A loop over all 256 bytes checks that each byte maps to valid
 * UTF-8 and back to itself.
 */
#include "base/text_encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One named conversion: the input bytes and the exact expected output.
struct Case {
  const char* name;
  std::string from;
  std::string to;
};

// Gives each parameterised instance the Case's name as its suffix; gtest needs these to be unique
// names made of letters, digits and underscores within a suite.
std::string case_name(const ::testing::TestParamInfo<Case>& info) {
  return info.param.name;
}

// gtest finds this overload by argument-dependent lookup and prints only the name on failure,
// instead of the raw bytes of from and to.
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

// Windows-1252 bytes and the UTF-8 they read as.
class FromWindows1252 : public ::testing::TestWithParam<Case> {};

TEST_P(FromWindows1252, ReadsAsTheCodePageSays) {
  EXPECT_EQ(windows1252_to_utf8(GetParam().from), GetParam().to);
}

// The bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D have no character in the code page; they are expected
// to map to the C1 code points of the same value, and the reverse suite maps those back, which
// keeps the round trip lossless.
INSTANTIATE_TEST_SUITE_P(EdgeBytes, FromWindows1252,
                         ::testing::Values(Case{"Ascii", "Ana 9-13", "Ana 9-13"},
                                           Case{"Delete", "\x7F", "\x7F"},
                                           Case{"Euro", "\x80", "€"},
                                           Case{"Undefined81", "\x81", "\u0081"},
                                           Case{"Undefined8D", "\x8D", "\u008D"},
                                           Case{"Undefined8F", "\x8F", "\u008F"},
                                           Case{"Undefined90", "\x90", "\u0090"},
                                           Case{"Undefined9D", "\x9D", "\u009D"},
                                           Case{"CapitalZCaron", "\x8E", "Ž"},
                                           Case{"SmallZCaron", "\x9E", "ž"},
                                           Case{"CapitalYDiaeresis", "\x9F", "Ÿ"},
                                           Case{"NoBreakSpace", "\xA0", "\u00A0"},
                                           Case{"Accents", "Fran\xE7ois \xC9lodie", "François Élodie"},
                                           Case{"SmallYDiaeresis", "\xFF", "ÿ"},
                                           Case{"BomBytes", "\xEF\xBB\xBF", "ï»¿"}),
                         case_name);

// UTF-8 and the Windows-1252 bytes it is written as.
class ToWindows1252 : public ::testing::TestWithParam<Case> {};

// The cases show how many question marks a bad part costs. A bad continuation costs one, and the
// next byte is read afresh. Overlong forms, surrogates and code points above the last are rejected
// byte by byte, one mark each. A sequence cut short costs a single mark.
TEST_P(ToWindows1252, WritesOneByteACharacterAndOneQuestionMarkAMalformedPart) {
  EXPECT_EQ(utf8_to_windows1252(GetParam().from), GetParam().to);
}

// U+0080 and U+009F become ? because bytes 0x80 and 0x9F already stand for € and Ÿ; a BOM or any
// character outside the code page also gives one ?.
INSTANTIATE_TEST_SUITE_P(
    EdgeBytes, ToWindows1252,
    ::testing::Values(
        Case{"Accents", "Maître Jérôme €", "Ma\xEEtre J\xE9r\xF4me \x80"},
        Case{"Undefined81", "\u0081", "\x81"}, Case{"Undefined8D", "\u008D", "\x8D"},
        Case{"Undefined8F", "\u008F", "\x8F"}, Case{"Undefined90", "\u0090", "\x90"},
        Case{"Undefined9D", "\u009D", "\x9D"},
        Case{"ControlWithoutAByte80", "\u0080", "?"},
        Case{"ControlWithoutAByte9F", "\u009F", "?"}, Case{"CapitalYDiaeresis", "Ÿ", "\x9F"},
        Case{"NoBreakSpace", "\u00A0", "\xA0"}, Case{"SmallYDiaeresis", "ÿ", "\xFF"},
        Case{"OutsideTheCodePage", "Łukasz", "?ukasz"}, Case{"ThreeByteCharacters", "日本", "??"},
        Case{"FourByteCharacter", "\xF0\x9F\x98\x80!", "?!"},
        Case{"Bom", "\xEF\xBB\xBFok", "?ok"},
        Case{"BadContinuationKeepsTheNextCharacter", "\xC3\x28", "?("},
        Case{"OverlongTwoBytes", "\xC0\xA9", "??"}, Case{"OverlongZero", "\xC0\x80x", "??x"},
        Case{"OverlongThreeBytes", "\xE0\x80\xAF", "???"},
        Case{"OverlongFourBytes", "\xF0\x8F\xBF\xBF", "????"},
        Case{"CutAtTheEnd", "a\xC3", "a?"}, Case{"CutThreeBytes", "\xE2\x82", "?"},
        Case{"CutFourBytesBeforeALetter", "\xF0\x9F\x98" "A", "?A"},
        Case{"CutBeforeAnAccent", "\xE2\x82\xC3\xA9", "?\xE9"},
        Case{"LoneContinuation", "\x80\xBF", "??"},
        Case{"Surrogate", "\xED\xA0\x80", "???"},
        Case{"LastBeforeTheSurrogates", "\xED\x9F\xBF", "?"},
        Case{"AboveTheLastCodePoint", "\xF4\x90\x80\x80", "????"},
        Case{"LeadsThatStartNothing", "\xF5\x80\xFF\xFEok", "????ok"}),
    case_name);

// Each of the 256 bytes alone must give valid UTF-8 that converts back to that same byte, so the
// byte-to-UTF-8 mapping is one-to-one and never yields ?.
TEST(Windows1252, EveryByteComesBackFromARoundTrip) {
  for (int b = 0; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    const std::string utf8 = windows1252_to_utf8(byte);
    EXPECT_TRUE(is_valid_utf8(utf8)) << b;
    EXPECT_EQ(utf8_to_windows1252(utf8), byte) << b;
  }
}

TEST(Windows1252, AccentsAndEuroRoundTrip) {
  const std::string name = "Jérôme Æsop €5 ‘ok’";
  const std::string bytes = utf8_to_windows1252(name);
  // Every one of the 19 characters is in the code page, so each becomes one byte: J0 é1 … p10,
  // space 11, €12, and the curly quotes at 15 and 18.
  EXPECT_EQ(bytes.size(), 19u);
  EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0xE9);
  EXPECT_EQ(static_cast<unsigned char>(bytes[12]), 0x80);
  EXPECT_EQ(windows1252_to_utf8(bytes), name);
}

// Marks the edges of well-formed UTF-8. The first and last code point of each length, the last
// before the surrogates and the BOM are valid. Overlong forms, surrogates, code points above
// U+10FFFF, bytes that start nothing, cut sequences and raw Windows-1252 text are not.
TEST(Utf8, WellFormedOnlyWithoutOverlongsSurrogatesOrCuts) {
  const struct {
    std::string bytes;
    bool valid;
  } cases[] = {{"", true},
               {"plain", true},
               {"é€😀", true},
               {"\xEF\xBB\xBF", true},
               {"\xC2\x80", true},
               {"\xE0\xA0\x80", true},
               {"\xED\x9F\xBF", true},
               {"\xEE\x80\x80", true},
               {"\xF0\x90\x80\x80", true},
               {"\xF4\x8F\xBF\xBF", true},
               {"\xC3\x28", false},
               {"\xC0\xA9", false},
               {"\xC1\xBF", false},
               {"\xE0\x9F\xBF", false},
               {"\xF0\x8F\xBF\xBF", false},
               {"\xED\xA0\x80", false},
               {"\xED\xBF\xBF", false},
               {"\xF4\x90\x80\x80", false},
               {"\xF5\x80\x80\x80", false},
               {"\xFF", false},
               {"\x80", false},
               {"a\xC3", false},
               {"\xE2\x82", false},
               {"Fran\xE7ois", false}};
  for (const auto& c : cases) EXPECT_EQ(is_valid_utf8(c.bytes), c.valid) << c.bytes;
}

// decode_text chooses one reading for the whole input, and the BOM is not stripped: valid UTF-8
// passes byte for byte.
TEST(DecodeText, Utf8AsItStandsAnythingElseAsWindows1252) {
  EXPECT_EQ(decode_text("Français"), "Français");
  EXPECT_EQ(decode_text("Fran\xe7"
                        "ais \x80"),
            "Français €");
  EXPECT_EQ(decode_text("\xEF\xBB\xBFok"), "\xEF\xBB\xBFok");
  // One bad sequence makes the whole text Windows-1252.
  EXPECT_EQ(decode_text("é \xC3\x28"), "Ã© Ã(");
  // A surrogate encoding is invalid UTF-8, so its three bytes are read one by one as Windows-1252
  // characters.
  EXPECT_EQ(decode_text("\xED\xA0\x80"), "í\u00A0€");
  EXPECT_EQ(decode_text("\x81\x9D"), "\u0081\u009D");
}

}  // namespace
