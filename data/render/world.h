// The scene model of the 3D board pictures: a board slab with its frame on a
// table plane, turned objects (pieces and props) standing on it, one key
// light with soft shadows, a hemisphere of ambient light and an environment
// for reflections.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "vec.h"

// What a shaded point is made of.
struct Surface {
  V3 albedo{0.5f, 0.5f, 0.5f};
  V3 normal{0, 0, 1};
  float specular = 0.3f;  // strength of the key light's highlight
  float gloss = 30.0f;    // Blinn exponent of the highlight
  float reflect = 0.0f;   // strength of the environment reflection
  float metal = 0.0f;     // 1: highlights and reflections take the albedo's colour
  V3 emission{0, 0, 0};
};

struct PieceLook {
  V3 base;          // body colour
  V3 grain;         // second colour of the pattern
  int pattern = 0;  // 0 plain, 1 wood, 2 marble, 3 speckled stone, 4 glass
  float specular = 0.4f, gloss = 40.0f, reflect = 0.15f;
  V3 trim;            // ring inlay and crown
  bool ring = false;  // an inlaid ring on the top face
};

// A solid of revolution around a vertical axis, described by a signed
// distance in the half plane (rho, h): rho from the axis, h above its base.
struct Turned {
  float cu = 0, cv = 0, z0 = 0;  // axis foot
  float radius = 0, height = 0;  // bounding cylinder
  std::function<float(float rho, float h)> profile;
  std::function<Surface(V3 local, V3 normal)> surface;  // local: point relative to the axis foot
  bool casts_shadow = true;
};

struct Style {
  int scene = 1;
  float frame_width = 0.52f;  // outward from the playing area, in squares
  float frame_height = 0.035f;
  float thickness = 0.32f;  // table plane at z = -thickness
  std::function<Surface(float u, float v, bool dark)> square;
  // Frame top at outward distance e from the playing area; side 0 far, 1 right, 2 near, 3 left.
  std::function<Surface(float u, float v, float e, int side)> frame;
  std::function<Surface(float u, float z)> board_front;  // the near face of the slab
  std::function<Surface(float u, float v)> table;
  // Scales the light falling on the surroundings (table and props); 1 if unset.
  std::function<V3(V3 p)> surround_light;
  // Scales all light at a point (a lamp's pool); 1 if unset.
  std::function<float(V3 p)> spot;
  V3 key_dir{-0.3f, 0.55f, 1.0f};  // towards the light
  V3 key_colour{2.2f, 2.1f, 1.9f};
  float key_softness = 6.0f;  // smaller is softer
  V3 sky{0.35f, 0.36f, 0.4f}, ground{0.12f, 0.1f, 0.08f};
  std::function<V3(V3 dir)> environment;
  PieceLook white, black;
  std::vector<Turned> props;
  float exposure = 1.0f;
};

// Piece codes: 1 white man, 2 white king, 3 black man, 4 black king.
Turned make_piece(const Style& style, int code, float cu, float cv, float z0 = 0.0f);

// Height of one man and of a king; pieces have radius kPieceRadius.
inline constexpr float kPieceRadius = 0.27f;
inline constexpr float kManHeight = 0.13f;

// What an extra object changed in a pixel.
struct Touch {
  int piece_samples = 0;  // samples whose ray met the object
  bool shade = false;     // its shadow or contact darkening reached the pixel
};

class Renderer {
 public:
  Renderer(const Style& style, int samples_per_axis);
  // Linear colour of image pixel (x, y), with an optional extra object.
  V3 pixel(int x, int y, const Turned* extra, Touch* touch = nullptr) const;

 private:
  struct Hit;
  V3 trace(V3 origin, V3 dir, const Turned* extra, Touch* touch) const;
  bool hit_board(V3 o, V3 d, Hit& hit) const;
  bool hit_turned(const Turned& obj, V3 o, V3 d, float tmax, Hit& hit) const;
  float board_height(float u, float v) const;
  float shadow(V3 p, const Turned* extra, bool on_table, Touch* touch) const;
  float occlusion(V3 p, const Turned* extra, bool on_table, Touch* touch) const;
  V3 shade(const Surface& s, V3 p, V3 view, float shadow, float ao) const;

  const Style& style_;
  int n_;
  V3 eye_, d0_, dx_, dy_;
  V3 light_;
};

// Turns linear colour into an 8-bit sRGB channel triple with dither keyed by
// the pixel's place, so equal inputs at equal places give equal bytes.
void encode_pixel(V3 c, int x, int y, float exposure, uint8_t out[3]);
