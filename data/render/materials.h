// Procedural materials shared by the scenes.
#pragma once

#include <cmath>
#include <cstdint>

#include "noise.h"
#include "vec.h"

// Planed wood with its grain along a (along_u) or across the u axis.
inline V3 wood(float u, float v, bool along_u, V3 light, V3 dark, uint32_t seed,
               float ring_scale = 1.0f) {
  // a runs along the grain and b across it.
  const float a = along_u ? u : v, b = along_u ? v : u;
  const float warp = fbm2(a * 0.6f, b * 3.0f, 4, seed);
  // Rings come about 7 per unit across the grain, bent by the warp noise; 6.2832 is 2 pi, so each
  // whole unit of rings is one light-dark cycle.
  const float rings = (b * 7.0f + warp * 4.0f + noise2(a * 0.25f, b, seed + 5) * 2.0f) * ring_scale;
  const float r = 0.5f + 0.5f * std::sin(rings * 6.2832f);
  // Stretched 40 across against 1.5 along, the noise forms fine streaks along the grain.
  const float streak = fbm2(a * 1.5f, b * 40.0f, 3, seed + 9);
  const float pores = noise2(a * 12.0f, b * 160.0f, seed + 13);
  const float t = clamp01(0.5f * r * r + 0.45f * streak + 0.2f * pores - 0.1f);
  return lerp(light, dark, t);
}

// Polished marble: base with branching veins.
inline V3 marble(float u, float v, V3 base, V3 vein, uint32_t seed, float scale = 1.0f) {
  const float t = fbm2(u * 1.6f * scale, v * 1.6f * scale, 5, seed);
  // Veins lie where the sine is near zero; the power of 8 keeps them narrow.
  const float s = std::fabs(std::sin((u * 0.8f + v * 1.3f) * 3.0f * scale + t * 12.0f));
  const float veins = std::pow(1.0f - s, 8.0f);
  // A second set of thinner veins along u - v, with a power of 20.
  const float fine =
      std::pow(1.0f - std::fabs(std::sin((u - v) * 9.0f * scale + t * 20.0f)), 20.0f);
  const float cloud = fbm2(u * 4.0f * scale, v * 4.0f * scale, 4, seed + 3);
  V3 c = base * (0.9f + 0.2f * cloud);
  return lerp(c, vein, clamp01(veins * 0.9f + fine * 0.5f));
}

// Speckled stone.
inline V3 stone(float u, float v, V3 base, V3 fleck, uint32_t seed, float scale = 1.0f) {
  const float cloud = fbm2(u * 3.0f * scale, v * 3.0f * scale, 5, seed);
  const float grain = noise2(u * 70.0f * scale, v * 70.0f * scale, seed + 1);
  // Only noise above 0.72 shows a fleck, at full strength from 0.8, blended at most 70%.
  const float f = smoothstep(0.72f, 0.8f, noise2(u * 40.0f * scale, v * 40.0f * scale, seed + 2));
  V3 c = base * (0.8f + 0.4f * cloud) * (0.92f + 0.16f * grain);
  return lerp(c, fleck, f * 0.7f);
}

// Malachite: wavy concentric bands of greens round a few centres.
inline V3 malachite(float u, float v, uint32_t seed) {
  const int iu = static_cast<int>(std::floor(u)), iv = static_cast<int>(std::floor(v));
  // Each unit cell gets one band centre, placed by hashes of the cell.
  const float cx = iu + hash01(iu, iv, 0, seed) * 1.6f - 0.3f;
  const float cy = iv - 0.4f - hash01(iu, iv, 1, seed) * 0.8f;
  const float warp = fbm2(u * 2.2f, v * 2.2f, 4, seed + 1);
  // Scaling v by 1.3 squeezes the bands vertically; the warp wobbles them.
  const float d = std::hypot(u - cx, (v - cy) * 1.3f) + 0.25f * warp;
  // Bands of varying width and shade, each edged by a darker line.
  const float t = d * 16.0f + 3.0f * fbm2(u * 1.5f, v * 1.5f, 3, seed + 2);
  const float idx = std::floor(t), f = t - idx;
  // Each band index hashes to its own shade, so neighbouring bands differ.
  const float shade = hash01(static_cast<int>(idx), iu * 7 + iv, 2, seed);
  const V3 deep = srgb(5, 40, 26), mid = srgb(18, 100, 62), light = srgb(70, 160, 112);
  V3 c = shade < 0.5f ? lerp(deep, mid, shade * 2) : lerp(mid, light, (shade - 0.5f) * 1.4f);
  // Darkens the start of each band, where f is small, giving its darker edge line.
  c = c * (0.8f + 0.3f * smoothstep(0.0f, 0.35f, f));
  return c * (0.92f + 0.12f * noise2(u * 80, v * 80, seed + 3));
}

// Fibre noise of felt or baize.
inline V3 cloth(float u, float v, V3 base, uint32_t seed) {
  // Fine and coarser fibre noise, averaged half and half.
  const float f =
      noise2(u * 90.0f, v * 90.0f, seed) * 0.5f + noise2(u * 30.0f, v * 30.0f, seed + 1) * 0.5f;
  const float blotch = fbm2(u * 0.7f, v * 0.7f, 3, seed + 2);
  return base * (0.82f + 0.3f * f) * (0.9f + 0.2f * blotch);
}
