/*
 * Turns text into lines and back. Reading decodes the whole file with decode_text before splitting
 * it, and writing joins the lines with CR LF and hands the result to write_file_atomically.
 */
#include "platform/text_files.h"

#include "base/text_encoding.h"
#include "platform/files.h"

std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      // A CR directly followed by LF ends one line, not two: "a\r\nb" gives "a" and "b".
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  // A final line end adds no empty line: "a\n" gives one line, while "a\n\n" gives "a" and "".
  if (!line.empty()) lines.push_back(line);
  return lines;
}

bool read_text_lines(const std::string& path, std::vector<std::string>& lines) {
  std::string bytes;
  if (!read_whole_file(path, bytes)) return false;
  lines = split_lines(decode_text(bytes));
  return true;
}

std::string text_of_lines(const std::vector<std::string>& lines) {
  std::string data;
  for (const std::string& line : lines) {
    data += line;
    data += "\r\n";
  }
  return data;
}

bool write_text_lines(const std::string& path, const std::vector<std::string>& lines) {
  return write_file_atomically(path, text_of_lines(lines));
}
