// Helpers for the tests of the shipped pictures.
#pragma once

#include <QImage>
#include <QString>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "support/test_folder.h"

// game_path("intro1.bmp") gives KELVORO_GAME_DIR followed by "/intro1.bmp".
inline std::string game_path(const std::string& name) {
  return std::string(KELVORO_GAME_DIR) + "/" + name;
}

// A missing file yields an empty vector, which bmp_fault reports as shorter than a header.
inline std::vector<uint8_t> read_bytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Little-endian: bytes 36 00 00 00 give 54. The top byte is widened to uint32 before the 24-bit
// shift so that a byte of 0x80 or more does not shift into the sign bit of an int.
inline uint32_t le32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

inline uint16_t le16(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | b[at + 1] << 8;
}

// Describes what is wrong with a file that should be an uncompressed 24-bit
// bitmap of the given size; empty when it is one.
inline std::string bmp_fault(const std::string& path, int width, int height) {
  // These offsets are the standard BMP header fields: 10 the pixel data offset, 18 and 22 width
  // and height, 28 bits per pixel, 30 compression.
  const auto b = read_bytes(path);
  if (b.size() < 54) return path + ": missing or shorter than a bitmap header";
  if (b[0] != 'B' || b[1] != 'M') return path + ": no BM signature";
  const int w = static_cast<int>(le32(b, 18)), h = static_cast<int>(le32(b, 22));
  if (w != width || h != height)
    return path + ": " + std::to_string(w) + " x " + std::to_string(h) + " instead of " +
           std::to_string(width) + " x " + std::to_string(height);
  if (le16(b, 28) != 24 || le32(b, 30) != 0) return path + ": not uncompressed 24-bit";
  // Rows are padded to a multiple of 4 bytes: a width of 131 takes 393 bytes, rounded up to 396.
  const size_t row = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
  if (b.size() < le32(b, 10) + row * height) return path + ": pixel data cut short";
  return {};
}

inline QImage load_rgb(const std::string& path) {
  return QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB888);
}

inline std::string test_output(const std::string& name) {
  return test_path(name);
}
