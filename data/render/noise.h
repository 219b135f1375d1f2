// Deterministic hash noise for the procedural materials.
#pragma once

#include <cstdint>

#include "vec.h"

// Mixes the three integer coordinates and the seed into 32 bits with multiplies, rotates and
// xor-shifts. Equal inputs always give equal output. Negative coordinates enter as their unsigned
// bit patterns, so they hash like any other value.
inline uint32_t hash3(int x, int y, int z, uint32_t seed) {
  uint32_t h = seed * 0x9E3779B1u;
  h ^= static_cast<uint32_t>(x) * 0x85EBCA77u;
  h = (h << 13) | (h >> 19);
  h ^= static_cast<uint32_t>(y) * 0xC2B2AE3Du;
  h = (h << 17) | (h >> 15);
  h ^= static_cast<uint32_t>(z) * 0x27D4EB2Fu;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return h;
}

// Uniform in [0, 1).
inline float hash01(int x, int y, int z, uint32_t seed) {
  // Keeps the top 24 bits and scales them by 2^-24. The largest result is (2^24-1)/2^24, so 1 is
  // never reached, and every 24-bit value converts to a float exactly.
  return (hash3(x, y, z, seed) >> 8) * (1.0f / 16777216.0f);
}

// Value noise in [0, 1], smooth, period-free.
inline float noise3(float x, float y, float z, uint32_t seed) {
  // Floor, not truncation, so negative coordinates pick the lower lattice corner. For example, x =
  // -0.3 gives cell -1 with fraction 0.7.
  const float fx = std::floor(x), fy = std::floor(y), fz = std::floor(z);
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy), iz = static_cast<int>(fz);
  // The quintic fade has zero slope and zero curvature at 0 and 1, so the joins between cells show
  // no crease.
  auto fade = [](float t) { return t * t * t * (t * (t * 6 - 15) + 10); };
  const float tx = fade(x - fx), ty = fade(y - fy), tz = fade(z - fz);
  float c[2][2][2];
  for (int a = 0; a < 2; ++a)
    for (int b = 0; b < 2; ++b)
      for (int d = 0; d < 2; ++d) c[a][b][d] = hash01(ix + a, iy + b, iz + d, seed);
  auto l = [](float p, float q, float t) { return p + (q - p) * t; };
  return l(l(l(c[0][0][0], c[1][0][0], tx), l(c[0][1][0], c[1][1][0], tx), ty),
           l(l(c[0][0][1], c[1][0][1], tx), l(c[0][1][1], c[1][1][1], tx), ty), tz);
}

inline float noise2(float x, float y, uint32_t seed) {
  // Samples one slice of the 3D noise at z = 0.5.
  return noise3(x, y, 0.5f, seed);
}

// Fractal sum of octaves, roughly in [0, 1].
inline float fbm3(float x, float y, float z, int octaves, uint32_t seed) {
  float sum = 0, amp = 0.5f, norm = 0;
  for (int i = 0; i < octaves; ++i) {
    // A different seed per octave keeps the octaves from repeating one another.
    sum += amp * noise3(x, y, z, seed + i * 101);
    norm += amp;
    // A frequency ratio slightly above 2, plus offsets, keeps the octaves' lattices from lining
    // up.
    x = x * 2.03f + 1.7f;
    y = y * 2.03f - 3.1f;
    z = z * 2.03f + 0.9f;
    amp *= 0.5f;
  }
  // Dividing by the summed amplitudes maps the weighted sum back into the noise's [0, 1] range.
  return sum / norm;
}

inline float fbm2(float x, float y, int octaves, uint32_t seed) {
  return fbm3(x, y, 0.37f, octaves, seed);
}
