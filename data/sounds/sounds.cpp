// Synthesises the game's sounds as 16-bit mono PCM WAV files:
// "son.wav" (a piece set down on a wooden board), "gagne.wav" (a rising
// jingle) and "Perdu.wav" (a falling one).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "base/durable_files.h"

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

using Samples = std::vector<double>;

// Deterministic noise in [-1, 1).
struct Noise {
  uint32_t state = 0x9E3779B9u;
  double next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state / 2147483648.0 - 1.0;
  }
};

void put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(v & 0xFF);
  out.push_back((v >> 8) & 0xFF);
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

bool write_wav(const std::string& path, const Samples& s) {
  std::vector<uint8_t> out;
  const uint32_t data_bytes = static_cast<uint32_t>(s.size() * 2);
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  put32(out, 36 + data_bytes);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // mono
  put32(out, kRate);
  put32(out, kRate * 2);
  put16(out, 2);
  put16(out, 16);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  put32(out, data_bytes);
  for (double x : s) {
    const long v = std::lround(std::fmax(-1.0, std::fmin(1.0, x)) * 32767.0);
    put16(out, static_cast<uint16_t>(static_cast<int16_t>(v)));
  }
  return write_file_atomically(
      path, std::string_view(reinterpret_cast<const char*>(out.data()), out.size()));
}

// Scales to the given peak and fades both ends so playback starts and stops
// without a click.
void finish(Samples& s, double peak, double fade_in_s, double fade_out_s) {
  double m = 1e-9;
  for (double x : s) m = std::fmax(m, std::fabs(x));
  const size_t in = static_cast<size_t>(fade_in_s * kRate);
  const size_t out = static_cast<size_t>(fade_out_s * kRate);
  for (size_t i = 0; i < s.size(); ++i) {
    double g = peak / m;
    if (i < in) g *= 0.5 - 0.5 * std::cos(kPi * i / in);
    const size_t left = s.size() - 1 - i;
    if (left < out) g *= 0.5 - 0.5 * std::cos(kPi * left / out);
    s[i] *= g;
  }
}

// A hard wooden piece set down: a short filtered noise burst over two damped
// body resonances.
Samples click() {
  Samples s(static_cast<size_t>(0.07 * kRate));
  Noise noise;
  double lp = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    lp += 0.35 * (noise.next() - lp);
    const double burst = lp * std::exp(-t / 0.004);
    const double body = 0.9 * std::sin(2 * kPi * 1180 * t) * std::exp(-t / 0.012) +
                        0.5 * std::sin(2 * kPi * 2730 * t) * std::exp(-t / 0.006) +
                        0.3 * std::sin(2 * kPi * 520 * t) * std::exp(-t / 0.02);
    s[i] = 0.8 * burst + body;
  }
  finish(s, 0.7, 0.0008, 0.012);
  return s;
}

// A soft bell-like note added into s.
void add_note(Samples& s, double start, double freq, double length, double gain) {
  const size_t first = static_cast<size_t>(start * kRate);
  const size_t count = static_cast<size_t>(length * kRate);
  const double partials[][3] = {{1, 1.0, 1.0}, {2, 0.45, 0.6}, {3, 0.18, 0.4}, {4.2, 0.08, 0.25}};
  for (size_t i = 0; i < count && first + i < s.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double attack = std::fmin(1.0, t / 0.006);
    double v = 0;
    for (const auto& p : partials)
      v += p[1] * std::sin(2 * kPi * freq * p[0] * t) * std::exp(-t / (length * 0.35 * p[2]));
    s[first + i] += gain * attack * v;
  }
}

double note(int semitones_from_a4) {
  return 440.0 * std::pow(2.0, semitones_from_a4 / 12.0);
}

// C5 E5 G5 and a held C6 over a soft C major chord.
Samples win() {
  Samples s(static_cast<size_t>(1.5 * kRate));
  add_note(s, 0.00, note(3), 0.5, 0.8);
  add_note(s, 0.13, note(7), 0.5, 0.8);
  add_note(s, 0.26, note(10), 0.55, 0.8);
  add_note(s, 0.42, note(15), 1.05, 1.0);
  add_note(s, 0.42, note(10), 1.0, 0.35);
  add_note(s, 0.42, note(3), 1.0, 0.35);
  finish(s, 0.6, 0.002, 0.15);
  return s;
}

// G4 E-flat4 D4 and a low C4 that fades: a gentle minor fall.
Samples loss() {
  Samples s(static_cast<size_t>(1.6 * kRate));
  add_note(s, 0.00, note(-2), 0.6, 0.8);
  add_note(s, 0.22, note(-6), 0.6, 0.8);
  add_note(s, 0.44, note(-7), 0.6, 0.8);
  add_note(s, 0.70, note(-9), 0.9, 0.9);
  add_note(s, 0.70, note(-21), 0.9, 0.4);
  add_note(s, 0.70, note(-6), 0.9, 0.25);
  finish(s, 0.55, 0.002, 0.2);
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <game folder>\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  const struct {
    const char* name;
    Samples samples;
  } files[] = {{"son.wav", click()}, {"gagne.wav", win()}, {"Perdu.wav", loss()}};
  for (const auto& f : files) {
    if (!write_wav(dir + "/" + f.name, f.samples)) {
      std::fprintf(stderr, "kelvoro_sounds: cannot write %s/%s\n", dir.c_str(), f.name);
      return 1;
    }
  }
  return 0;
}
