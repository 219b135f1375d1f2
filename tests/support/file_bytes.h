/*
 * Both functions open the file in binary mode, so every byte passes unchanged; write_bytes
 * truncates the file first.
 */
#pragma once
// A file's bytes read and written whole.

#include <fstream>
#include <iterator>
#include <string>

// A file that cannot be opened yields an empty string rather than an error.
inline std::string read_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_bytes(const std::string& path, const std::string& data) {
  std::ofstream(path, std::ios::binary)
      .write(data.data(), static_cast<std::streamsize>(data.size()));
}
