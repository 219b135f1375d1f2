/*
 * Parses RIFF wave images by walking their chunks up to the data chunk, and plays the samples
 * through ALSA's default device, blocking until they drain. With the test seam on, play_sound only
 * records the resolved path and runs the hook, opening no device.
 */
#include "platform/sound.h"

#include <alsa/asoundlib.h>

#include <cstdint>

#include "platform/files.h"
#include "platform/internal.h"

namespace {

uint32_t le32(const std::string& b, size_t at) {
  return static_cast<uint8_t>(b[at]) | (static_cast<uint8_t>(b[at + 1]) << 8) |
         (static_cast<uint8_t>(b[at + 2]) << 16) |
         (static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24);
}

uint16_t le16(const std::string& b, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) |
                               (static_cast<uint8_t>(b[at + 1]) << 8));
}

// Installed as ALSA's error handler so its library messages are swallowed.
void quiet_alsa(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

bool parse_wav(const std::string& bytes, WavSound& sound) {
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
    return false;
  }
  bool have_format = false;
  size_t at = 12;
  while (at + 8 <= bytes.size()) {
    std::string id = bytes.substr(at, 4);
    uint32_t size = le32(bytes, at + 4);
    size_t body = at + 8;
    // Comparing against the bytes left, by subtraction, keeps a huge declared size from
    // overflowing past the end.
    if (size > bytes.size() - body) return false;
    if (id == "fmt ") {
      // Format tag 1 is uncompressed PCM, and the 16-byte minimum covers every field read below.
      if (size < 16 || le16(bytes, body) != 1) return false;
      sound.channels = le16(bytes, body + 2);
      sound.rate = static_cast<int>(le32(bytes, body + 4));
      sound.bits = le16(bytes, body + 14);
      if (sound.channels < 1 || sound.channels > 2 || sound.rate <= 0 ||
          (sound.bits != 8 && sound.bits != 16)) {
        return false;
      }
      have_format = true;
    } else if (id == "data") {
      // Without a format chunk first the frame size is unknown.
      if (!have_format) return false;
      size_t frame = static_cast<size_t>(sound.channels * sound.bits / 8);
      // A trailing partial frame is dropped: 16-bit stereo frames are 4 bytes, so a size of 10
      // keeps 8.
      sound.samples = bytes.substr(body, size - size % frame);
      return true;
    }
    // Chunks are padded to even length: a 3-byte chunk at 12 puts the next one at 12 + 8 + 3 + 1 =
    // 24.
    at = body + size + (size & 1);
  }
  return false;
}

void play_sound(const std::string& path) {
  std::string resolved = resolve_path(path);
  if (seam_state().on) {
    seam_state().sounds.push_back(resolved);
    if (seam_state().while_sound_plays) seam_state().while_sound_plays();
    return;
  }
  std::string bytes;
  WavSound sound;
  if (!read_whole_file(resolved, bytes) || !parse_wav(bytes, sound)) return;
  snd_lib_error_set_handler(quiet_alsa);
  snd_pcm_t* pcm = nullptr;
  if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, 0) < 0) return;
  // 8-bit wave samples are unsigned, 16-bit ones signed little-endian.
  snd_pcm_format_t format = sound.bits == 8 ? SND_PCM_FORMAT_U8 : SND_PCM_FORMAT_S16_LE;
  // 1 lets ALSA resample; 200000 is the latency in microseconds.
  if (snd_pcm_set_params(pcm, format, SND_PCM_ACCESS_RW_INTERLEAVED, sound.channels, sound.rate, 1,
                         200000) < 0) {
    snd_pcm_close(pcm);
    return;
  }
  size_t frame = static_cast<size_t>(sound.channels * sound.bits / 8);
  snd_pcm_uframes_t frames = sound.samples.size() / frame;
  const char* data = sound.samples.data();
  while (frames > 0) {
    snd_pcm_sframes_t written = snd_pcm_writei(pcm, data, frames);
    // Underruns are recovered; writei may take fewer frames than offered, so the loop advances by
    // what was written.
    if (written < 0) written = snd_pcm_recover(pcm, static_cast<int>(written), 1);
    if (written < 0) break;
    data += static_cast<size_t>(written) * frame;
    frames -= static_cast<snd_pcm_uframes_t>(written);
  }
  snd_pcm_drain(pcm);
  snd_pcm_close(pcm);
}
