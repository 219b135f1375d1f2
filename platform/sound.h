// Wave sounds, played synchronously.
#pragma once

#include <string>

struct WavSound {
  int channels = 0;
  int rate = 0;
  int bits = 0;         // 8 or 16
  std::string samples;  // interleaved PCM frames
};

// Reads an uncompressed PCM wave file image; false when it is not one.
bool parse_wav(const std::string& bytes, WavSound& sound);
// Plays a wave file to its end; does nothing without a sound device or when
// the file is missing or not a PCM wave.
void play_sound(const std::string& path);
