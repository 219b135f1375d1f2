// Writes 24-bit Windows bitmaps (BITMAPINFOHEADER, bottom-up rows padded to
// four bytes) from RGB888 images.
#pragma once

#include <QImage>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "base/durable_files.h"

inline bool save_bmp24(const QImage& source, const std::string& path) {
  const QImage img = source.convertToFormat(QImage::Format_RGB888);
  const int w = img.width(), h = img.height();
  // Rows are padded up to a multiple of four bytes: width 33 gives 99 bytes, padded to 100.
  const int row_bytes = (w * 3 + 3) & ~3;
  const uint32_t data_bytes = static_cast<uint32_t>(row_bytes) * h;
  std::vector<uint8_t> out;
  out.reserve(54 + data_bytes);
  auto put16 = [&](uint32_t v) {
    out.push_back(v & 0xFF);
    out.push_back((v >> 8) & 0xFF);
  };
  auto put32 = [&](uint32_t v) {
    put16(v & 0xFFFF);
    put16(v >> 16);
  };
  out.push_back('B');
  out.push_back('M');
  // 54 is the 14-byte file header plus the 40-byte info header.
  put32(54 + data_bytes);
  put32(0);
  put32(54);
  put32(40);
  put32(static_cast<uint32_t>(w));
  // A positive height marks bottom-up rows, matching the loop below.
  put32(static_cast<uint32_t>(h));
  put16(1);
  put16(24);
  put32(0);  // no compression
  put32(data_bytes);
  put32(2835);  // 72 dpi
  put32(2835);
  put32(0);
  put32(0);
  // Rows go out last first, each pixel as blue, green, red, then zero padding to row_bytes.
  for (int y = h - 1; y >= 0; --y) {
    const uint8_t* line = img.constScanLine(y);
    for (int x = 0; x < w; ++x) {
      out.push_back(line[3 * x + 2]);
      out.push_back(line[3 * x + 1]);
      out.push_back(line[3 * x]);
    }
    for (int p = w * 3; p < row_bytes; ++p) out.push_back(0);
  }
  return write_file_atomically(
      path, std::string_view(reinterpret_cast<const char*>(out.data()), out.size()));
}
