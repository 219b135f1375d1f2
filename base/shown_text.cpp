/*
 * Prepares UTF-8 text for messages by counting characters, not bytes; a character is a lead byte
 * plus the 10xxxxxx continuation bytes after it. cut_text walks characters up to the limit and
 * adds "…" only when bytes remain. visible_text copies byte by byte and turns each C0 control, DEL
 * and two-byte C1 sequence into one '?'.
 */
#include "base/shown_text.h"

namespace {

bool continues_character(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

std::string cut_text(std::string_view text, size_t characters) {
  size_t end = 0;
  for (size_t counted = 0; end < text.size() && counted < characters; ++counted) {
    ++end;
    while (end < text.size() && continues_character(text[end])) ++end;
  }
  if (end == text.size()) return std::string(text);
  return std::string(text.substr(0, end)) + "…";
}

std::string visible_text(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    const bool c0 = (c < 0x20 && c != '\n' && c != '\t') || c == 0x7F;
    // U+0080 .. U+009F: C2 80 .. C2 9F.
    const bool c1 = c == 0xC2 && i + 1 < text.size() &&
                    static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                    static_cast<unsigned char>(text[i + 1]) <= 0x9F;
    // Skipping the second byte of a C1 sequence makes both bytes become a single '?'.
    if (c1) ++i;
    shown += c0 || c1 ? '?' : text[i];
  }
  return shown;
}
