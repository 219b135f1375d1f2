/*
 * Builds the Style of each numbered scene: the lights, the environment seen in reflections, and
 * the callbacks that give a Surface for squares, frame, board front, table and pieces. classic
 * sets every field. Each other scene starts from classic with its own number, then replaces
 * callbacks and lights and may append Turned props such as a candle or pebbles. make_style picks
 * the builder by number and finally adds two stacks of spare pieces beside the board. Surface
 * callbacks take board coordinates in which each square is one unit.
 */
#include "scenes.h"

#include <cmath>

#include "materials.h"

namespace {

// Flooring gives every point of one square the same seed, and the two multipliers separate rows
// from columns. For example, u = 2.4, v = 5.1 with base 100 gives 100 + 26 + 655 = 781.
uint32_t square_seed(float u, float v, uint32_t base) {
  return base + static_cast<uint32_t>(std::floor(u)) * 13u +
         static_cast<uint32_t>(std::floor(v)) * 131u;
}

// A soft studio: a bright box light where the key light is, a pale ceiling.
std::function<V3(V3)> studio(V3 key_dir, V3 top, V3 bottom, V3 box) {
  // The key direction is normalised once; the [=] capture gives the returned function its own
  // copies of l and the colours.
  const V3 l = normalize(key_dir);
  return [=](V3 d) {
    // Blends floor colour to ceiling colour by the direction's height: below z = -0.3 it is all
    // bottom, above 0.9 all top.
    V3 c = lerp(bottom, top, smoothstep(-0.3f, 0.9f, d.z));
    // The box light is added only within about 31 degrees of the key direction (dot 0.86) and
    // reaches full strength within about 14 degrees (dot 0.97).
    c += box * smoothstep(0.86f, 0.97f, dot(d, l));
    return c;
  };
}

// A stack of count men of one colour standing on the table.
void add_stack(Style& st, int code, float u, float v, int count) {
  for (int i = 0; i < count; ++i) {
    // Small deterministic offsets of at most 0.015 keep stacked men slightly out of line. For i =
    // 0, du = 0 and dv = 0.015.
    const float du = 0.015f * std::sin(i * 2.1f), dv = 0.015f * std::cos(i * 1.7f);
    // The first man stands on the table at z = -thickness, and each following man sits one man's
    // height higher.
    st.props.push_back(make_piece(st, code, u + du, v + dv, -st.thickness + i * kManHeight));
  }
}

// A lamp's pool of light centred on the board.
float board_lamp(V3 p) {
  // Horizontal distance from the point (4, 4.2) over the board.
  const float d = std::hypot(p.x - 4.0f, p.y - 4.2f);
  // Full light within 3.5 units, easing down to 0.7 at 10 units and beyond.
  return 1.0f - 0.3f * smoothstep(3.5f, 10.0f, d);
}

// Every field set here is the default for all scenes, because each other builder starts by calling
// classic and overrides only parts.
Style classic(int scene) {
  Style st;
  st.scene = scene;
  st.key_dir = V3(-0.12f, 0.6f, 1.0f);
  st.key_colour = V3(2.3f, 2.15f, 1.9f);
  st.sky = V3(0.42f, 0.42f, 0.45f);
  st.ground = V3(0.16f, 0.13f, 0.1f);
  st.environment =
      studio(st.key_dir, V3(0.7f, 0.68f, 0.66f), V3(0.12f, 0.1f, 0.08f), V3(3, 2.9f, 2.7f));
  st.square = [](float u, float v, bool dark) {
    Surface s;
    // Different bases for dark and light squares give the two colours different seeds even at the
    // same square index.
    const uint32_t seed = square_seed(u, v, dark ? 300 : 100);
    // Alternates the grain direction. int(v) / 2 is integer division, so (0,0) runs along, (1,0)
    // across, and (0,2) across.
    const bool along = (static_cast<int>(u) + static_cast<int>(v) / 2) % 2 == 0;
    // Adding seed * 0.37 to u shifts each square to a different stretch of the grain, so
    // neighbouring squares do not repeat it.
    s.albedo =
        dark ? wood(u + seed * 0.37f, v, along, srgb(120, 72, 40), srgb(70, 38, 20), seed)
             : wood(u + seed * 0.37f, v, along, srgb(232, 204, 150), srgb(196, 160, 104), seed);
    s.specular = 0.25f;
    s.gloss = 45;
    s.reflect = 0.14f;
    return s;
  };
  st.frame = [](float u, float v, float e, int side) {
    Surface s;
    // Sides 0 and 2 are the frame strips beyond v = 0 and v = 8, which run along u, so their grain
    // follows u.
    const bool along = side == 0 || side == 2;
    s.albedo = wood(u, v, along, srgb(128, 52, 28), srgb(78, 28, 14), 900 + side);
    // e is the distance outward from the playing area's edge, so this draws a light band between
    // 0.12 and 0.145 from it.
    if (e > 0.12f && e < 0.145f) s.albedo = srgb(226, 200, 150);  // boxwood stringing
    s.specular = 0.35f;
    s.gloss = 50;
    s.reflect = 0.18f;
    return s;
  };
  st.board_front = [](float u, float z) {
    Surface s;
    // z is multiplied by 3 to stretch the grain pattern across the front's short height.
    s.albedo = wood(u, z * 3, true, srgb(110, 44, 24), srgb(66, 24, 12), 950);
    s.specular = 0.3f;
    s.gloss = 40;
    s.reflect = 0.1f;
    return s;
  };
  st.table = [](float u, float v) {
    Surface s;
    s.albedo = cloth(u, v, srgb(36, 92, 52), 77);
    s.specular = 0.04f;
    s.gloss = 6;
    return s;
  };
  // The piece look values are positional, so their order must follow the declaration of the white
  // and black look fields.
  st.white = {
      srgb(240, 226, 196), srgb(214, 190, 150), 1, 0.45f, 45, 0.18f, srgb(230, 180, 70), false};
  st.black = {srgb(44, 30, 24), srgb(18, 12, 10), 1, 0.55f, 55, 0.22f, srgb(235, 185, 70), false};
  // The spot factor multiplies all lighting at a point, in trace.
  st.spot = board_lamp;
  return st;
}

// Scene 2 reuses classic's board and pieces and changes only the table, the lighting round the
// board and the props.
Style night() {
  Style st = classic(2);
  // The board under a lamp; the room round it in moonlight.
  st.table = [](float u, float v) {
    Surface s;
    s.albedo = cloth(u, v, srgb(30, 70, 60), 77);
    s.specular = 0.06f;
    s.gloss = 8;
    return s;
  };
  // ex and ey measure how far p lies outside the box from -0.52 to 8.52. out is 0 over that box,
  // so the lamp factor there is 1, and it falls to about 1/e at roughly 0.67 units outside.
  st.surround_light = [](V3 p) {
    const float ex = std::fmax(-0.52f - p.x, p.x - 8.52f),
                ey = std::fmax(-0.52f - p.y, p.y - 8.52f);
    const float out = std::hypot(std::fmax(ex, 0.0f), std::fmax(ey, 0.0f));
    const float lamp = std::exp(-out * out / 0.45f);
    V3 light = lerp(V3(0.05f, 0.07f, 0.14f), V3(1, 1, 1), lamp);
    // Moonlight through a window falls on the table at the left.
    const float wx = (p.x + 3.4f) / 2.2f, wy = (p.y - 3.0f - 0.3f * p.x) / 5.5f;
    if (wx > 0 && wx < 1 && wy > 0 && wy < 1) {
      // bar_x is the world distance from the central upright. fmod(wy*3, 1) - 0.5 is zero at wy =
      // 1/6, 1/2 and 5/6, so bar_y is the world distance from the nearest of those three
      // crossbars.
      const float bar_x = std::fabs(wx - 0.5f) * 2.2f,
                  bar_y = std::fabs(std::fmod(wy * 3.0f, 1.0f) - 0.5f) * 5.5f / 3.0f;
      // Fades the patch out within 0.08 world units of its border.
      const float edge = smoothstep(
          0.0f, 0.08f, std::fmin(std::fmin(wx, 1 - wx) * 2.2f, std::fmin(wy, 1 - wy) * 5.5f));
      // The pane is dark within 0.04 of a bar and fully lit beyond 0.09.
      const float pane = smoothstep(0.04f, 0.09f, bar_x) * smoothstep(0.04f, 0.09f, bar_y) * edge;
      light += V3(0.22f, 0.28f, 0.45f) * pane;
    }
    return light;
  };
  // A candle on the table at the right.
  Turned candle;
  // The candle stands right of the board, beyond u = 8. Its base is on the table at z =
  // -thickness.
  candle.cu = 10.3f;
  candle.cv = 3.6f;
  candle.z0 = -st.thickness;
  candle.radius = 0.42f;
  candle.height = 1.25f;
  // Union (fmin) of two box-like cylinders in (rho, h): a dish of radius 0.4 for h from 0 to 0.06,
  // and a stick of radius 0.1 for h from 0.05 to 1.05.
  candle.profile = [](float rho, float h) {
    const float dish = std::fmax(rho - 0.4f, std::fabs(h - 0.03f) - 0.03f);
    const float stick = std::fmax(rho - 0.1f, std::fabs(h - 0.55f) - 0.5f);
    return std::fmin(dish, stick);
  };
  candle.surface = [](V3 l, V3 n) {
    Surface s;
    s.normal = n;
    // l is the position relative to the candle's base, so below 0.07 is the dish, which is given a
    // metal finish.
    if (l.z < 0.07f) {
      s.albedo = srgb(200, 160, 80);
      s.metal = 1;
      s.specular = 1;
      s.reflect = 0.6f;
    } else {
      s.albedo = srgb(240, 232, 210);
      s.specular = 0.2f;
      // The wax glows more toward the stick's top, rising between heights 0.75 and 1.05.
      const float glow = smoothstep(0.75f, 1.05f, l.z);
      s.emission = V3(1.4f, 0.8f, 0.3f) * glow;
    }
    return s;
  };
  st.props.push_back(candle);
  Turned flame;
  flame.cu = candle.cu;
  flame.cv = candle.cv;
  // Puts the flame's base at 1.06, just above the stick's top at 1.05.
  flame.z0 = candle.z0 + 1.06f;
  flame.radius = 0.06f;
  flame.height = 0.2f;
  // With casts_shadow false, the shadow pass returns 1 for the flame at once.
  flame.casts_shadow = false;
  flame.profile = [](float rho, float h) {
    // The width follows a sine over h from 0 to 0.18, peaking at 0.049 at h = 0.09. The 0.004
    // floor keeps the tips from closing to zero.
    const float w = 0.045f * std::sin(3.1416f * std::fmin(1.0f, h / 0.18f)) + 0.004f;
    return std::fmax(rho - w, std::fabs(h - 0.09f) - 0.09f);
  };
  flame.surface = [](V3 l, V3 n) {
    Surface s;
    s.normal = n;
    s.albedo = V3(0, 0, 0);
    s.specular = 0;
    // core is 1 at the flame's base and 0 at 0.18, blending up to 60% toward the whiter emission
    // at the base.
    const float core = 1.0f - smoothstep(0.0f, 0.18f, l.z);
    s.emission = lerp(V3(6, 3.2f, 0.9f), V3(8, 7, 5), core * 0.6f);
    return s;
  };
  st.props.push_back(flame);
  const V3 base_light = st.surround_light(V3(0, 0, 0));
  (void)base_light;
  // A copy of the moonlit function is captured by value. The new lambda therefore calls that copy;
  // calling st.surround_light itself would call the new lambda again.
  auto moonlit = st.surround_light;
  st.surround_light = [moonlit, candle](V3 p) {
    // Adds a warm pool round the candle. At d = 0 it adds 0.9 times (1, 0.6, 0.25), and at d =
    // 0.77 about a third of that.
    const float d = std::hypot(p.x - candle.cu, p.y - candle.cv);
    const float glow = 0.9f * std::exp(-d * d / 0.6f);
    return moonlit(p) + V3(1.0f, 0.6f, 0.25f) * glow;
  };
  return st;
}

Surface polished(V3 albedo, float specular, float gloss, float reflect) {
  Surface s;
  s.albedo = albedo;
  s.specular = specular;
  s.gloss = gloss;
  s.reflect = reflect;
  return s;
}

// A metal of 1 removes diffuse light in shade, and the albedo then tints both the highlight and
// the reflection.
Surface gold(V3 albedo, float metal = 1.0f) {
  Surface s = polished(albedo, 1.0f, 40, 0.7f);
  s.metal = metal;
  return s;
}

// Planks running along u, each with its own grain, separated by dark seams.
Surface planks(float u, float v, float width, V3 light, V3 dark, uint32_t seed) {
  // Index of the plank that v falls in; each plank is width wide.
  const float row = std::floor(v / width);
  // A per-plank shift of 0 to 7 along u staggers the end joints from row to row.
  const float offset = hash01(static_cast<int>(row), 0, 0, seed) * 7.0f;
  // Fraction of the way across the current plank, from 0 to 1.
  const float seam_v = v / width - row;
  const float board_u = u + offset;
  // End joints every 4 units along the shifted u. fabs mirrors negative u.
  const float joint = std::fmod(std::fabs(board_u), 4.0f);
  Surface s;
  s.albedo = wood(board_u, v + row * 3.3f, true, light, dark, seed + static_cast<uint32_t>(row));
  // World distance to the nearer plank edge. For example, with width 0.62 and seam_v 0.01, it is
  // 0.0062, which is below 0.015, so the seam is darkened.
  const float seam = std::fmin(seam_v, 1 - seam_v) * width;
  if (seam < 0.015f || joint < 0.012f) s.albedo = s.albedo * 0.35f;
  // Tilts the normal in opposite directions in the outer tenth of each side of the plank, giving a
  // rounded edge.
  s.normal = V3(0, (seam_v < 0.1f ? 0.2f : (seam_v > 0.9f ? -0.2f : 0.0f)), 1);
  s.specular = 0.08f;
  s.gloss = 12;
  return s;
}

// Open water: dark body, waves and the sky's reflection.
Surface water(float u, float v, V3 body, uint32_t seed) {
  Surface s;
  // Step for the central differences that turn the height field into a slope.
  const float e = 0.05f;
  auto h = [&](float x, float y) {
    // Wave height: noise stretched three times faster across v than along u, plus a long sine
    // ripple.
    return fbm2(x * 1.3f, y * 3.0f, 4, seed) * 0.08f + 0.02f * std::sin(y * 9.0f + x * 1.5f);
  };
  const float gx = (h(u + e, v) - h(u - e, v)) / (2 * e),
              gy = (h(u, v + e) - h(u, v - e)) / (2 * e);
  s.albedo = body;
  // The normal is the negated height gradient with z = 1.
  s.normal = normalize(V3(-gx, -gy, 1));
  s.specular = 1.5f;
  s.gloss = 300;
  // Full reflect is still scaled by the Fresnel term in shade, so the water mirrors most at
  // grazing angles.
  s.reflect = 1.0f;
  return s;
}

// A daylight sky for reflections: horizon haze to zenith blue, a sun.
std::function<V3(V3)> sky(V3 sun_dir, V3 horizon, V3 zenith, V3 sun) {
  const V3 l = normalize(sun_dir);
  return [=](V3 d) {
    // Horizon colour at the horizon, blending to zenith colour by 0.7 upward.
    V3 c = lerp(horizon, zenith, smoothstep(0.0f, 0.7f, d.z));
    // Directions below the horizon get a dimmed horizon colour instead.
    if (d.z < 0) c = horizon * 0.4f;
    // The sun is a narrow power-200 lobe round its direction.
    return c + sun * std::pow(std::fmax(0.0f, dot(d, l)), 200.0f);
  };
}

Style luxe() {
  Style st = classic(3);
  st.key_colour = V3(2.4f, 2.2f, 1.95f);
  st.spot = board_lamp;
  st.square = [](float u, float v, bool dark) {
    const uint32_t seed = square_seed(u, v, dark ? 3300 : 3100);
    // A per-square offset of 0 to 10 along u shows each square a different part of the marble.
    const float ou = hash01(static_cast<int>(u), static_cast<int>(v), 1, seed) * 10;
    if (dark)
      return polished(marble(u + ou, v, srgb(26, 27, 31), srgb(120, 120, 126), seed, 0.8f), 0.7f,
                      90, 0.3f);
    return polished(marble(u + ou, v, srgb(238, 236, 230), srgb(150, 150, 160), seed, 0.8f), 0.6f,
                    90, 0.3f);
  };
  st.frame = [](float u, float v, float e, int side) {
    // Gold bands lie at e between 0.07 and 0.105 and beyond 0.47; the wood is between.
    if ((e > 0.07f && e < 0.105f) || e > 0.47f) return gold(srgb(236, 186, 84));
    const bool along = side == 0 || side == 2;
    return polished(wood(u, v, along, srgb(80, 30, 22), srgb(40, 14, 10), 3900 + side), 0.5f, 70,
                    0.25f);
  };
  st.board_front = [](float u, float z) {
    // z here is world height on the board front, so gold covers the strip above -0.06 and the
    // strip below -0.29.
    if (z > -0.06f || z < -0.29f) return gold(srgb(226, 178, 80));
    return polished(wood(u, z * 3, true, srgb(72, 26, 18), srgb(36, 12, 8), 3950), 0.5f, 60, 0.2f);
  };
  st.table = [](float u, float v) {
    Surface s;
    s.albedo = cloth(u, v, srgb(92, 12, 26), 3077);
    s.specular = 0.15f;
    s.gloss = 4;
    return s;
  };
  st.white = {
      srgb(246, 238, 218), srgb(230, 218, 190), 0, 0.5f, 70, 0.25f, srgb(240, 190, 80), true};
  st.black = {srgb(20, 20, 24), srgb(10, 10, 12), 0, 0.8f, 90, 0.35f, srgb(240, 190, 80), true};
  return st;
}

Style karakumi() {
  Style st = classic(4);
  st.key_dir = V3(-0.15f, 0.55f, 1.0f);
  st.key_colour = V3(2.9f, 2.55f, 2.0f);
  st.sky = V3(0.32f, 0.4f, 0.55f);
  st.ground = V3(0.3f, 0.22f, 0.14f);
  st.environment = sky(st.key_dir, srgb(230, 210, 180), srgb(90, 140, 210), V3(8, 7, 5));
  st.square = [](float u, float v, bool dark) {
    const uint32_t seed = square_seed(u, v, dark ? 4300 : 4100);
    if (dark)
      return polished(stone(u, v, srgb(150, 68, 40), srgb(90, 36, 20), seed, 1.4f), 0.15f, 20,
                      0.05f);
    return polished(stone(u, v, srgb(230, 200, 150), srgb(200, 160, 110), seed, 1.4f), 0.12f, 20,
                    0.05f);
  };
  st.frame = [](float u, float v, float e, int side) {
    const bool along = side == 0 || side == 2;
    // The frame grain follows u on sides 0 and 2 and v on sides 1 and 3, as in classic.
    Surface s = polished(wood(u, v, along, srgb(126, 86, 52), srgb(78, 50, 28), 4900 + side, 0.6f),
                         0.2f, 25, 0.05f);
    // Carved notches along the frame.
    const float a = along ? u : v;
    // Notches are darkened where |sin(5πa)| < 0.25, that is near every fifth of a unit along the
    // frame, inside the band e = 0.2 to 0.34.
    if (e > 0.2f && e < 0.34f && std::fabs(std::sin(a * 3.1416f * 5)) < 0.25f)
      s.albedo = s.albedo * 0.55f;
    return s;
  };
  st.board_front = [](float u, float z) {
    return polished(wood(u, z * 3, true, srgb(110, 74, 44), srgb(70, 44, 24), 4950), 0.2f, 25,
                    0.05f);
  };
  st.table = [](float u, float v) {
    Surface s;
    // The ripple phase runs mostly across v, five ridges per unit, warped by broad noise so the
    // ridges wander.
    const float ripple = v * 5.0f + u * 1.2f + fbm2(u * 0.4f, v * 0.4f, 3, 4077) * 6.0f;
    // Sand tone varied by broad and by fine noise.
    s.albedo = srgb(226, 188, 132) * (0.9f + 0.18f * fbm2(u * 2, v * 2, 3, 4078)) *
               (0.94f + 0.1f * noise2(u * 80, v * 80, 4079));
    // The normal tilts with cos(2π * ripple), so it alternates across each ridge.
    s.normal =
        normalize(V3(0.1f * std::cos(ripple * 6.2832f), 0.35f * std::cos(ripple * 6.2832f), 1));
    s.specular = 0.05f;
    s.gloss = 8;
    return s;
  };
  st.white = {
      srgb(240, 230, 204), srgb(214, 200, 170), 3, 0.3f, 30, 0.1f, srgb(220, 170, 70), false};
  st.black = {srgb(84, 44, 28), srgb(48, 24, 14), 3, 0.35f, 35, 0.12f, srgb(230, 180, 80), false};
  // Pebbles in the sand.
  const float pebbles[][3] = {
      {9.9f, 3.9f, 0.22f}, {10.3f, 4.3f, 0.14f}, {-1.2f, 1.4f, 0.18f}, {9.6f, 7.6f, 0.16f}};
  // Each row gives the centre u, centre v and size r of one pebble.
  for (const auto& pb : pebbles) {
    Turned t;
    t.cu = pb[0];
    t.cv = pb[1];
    // z0 sits 0.02 below the table, so each pebble looks slightly sunk into the sand.
    t.z0 = -st.thickness - 0.02f;
    // The bounds cover the ellipsoid's semi-axes of 1.3r and 0.7r. The top, at 0.02 + 0.7r, stays
    // inside the height 0.9r whenever r is at least 0.1, which holds for every pebble listed.
    t.radius = pb[2] * 1.3f + 0.01f;
    t.height = pb[2] * 0.9f;
    const float r = pb[2];
    t.profile = [r](float rho, float h) {
      // Distance for an ellipsoid centred at h = 0.02, scaled back by its smaller semi-axis, 0.7r.
      const float x = rho / (1.3f * r), y = (h - 0.02f) / (0.7f * r);
      return (std::sqrt(x * x + y * y) - 1.0f) * 0.7f * r;
    };
    // The seed comes from the pebble's u position, so pebbles with different positions get
    // different stone.
    const uint32_t seed = static_cast<uint32_t>(pb[0] * 100);
    t.surface = [seed](V3 l, V3 n) {
      Surface s;
      s.normal = n;
      s.albedo = stone(l.x * 3, l.y * 3 + l.z * 3, srgb(150, 130, 110), srgb(90, 80, 70), seed);
      s.specular = 0.3f;
      s.gloss = 30;
      return s;
    };
    st.props.push_back(t);
  }
  return st;
}

Style black_sea() {
  Style st = classic(5);
  st.key_dir = V3(-0.1f, 0.6f, 1.0f);
  st.key_colour = V3(2.4f, 2.35f, 2.3f);
  st.sky = V3(0.35f, 0.42f, 0.52f);
  st.ground = V3(0.12f, 0.12f, 0.12f);
  st.environment =
      sky(V3(0.2f, -1.0f, 0.35f), srgb(200, 214, 226), srgb(70, 120, 190), V3(10, 9, 7));
  st.square = [](float u, float v, bool dark) {
    const uint32_t seed = square_seed(u, v, dark ? 5300 : 5100);
    if (dark)
      return polished(stone(u, v, srgb(92, 106, 122), srgb(140, 152, 164), seed, 1.2f), 0.4f, 50,
                      0.15f);
    return polished(stone(u, v, srgb(228, 226, 216), srgb(190, 186, 172), seed, 1.2f), 0.3f, 50,
                    0.12f);
  };
  st.frame = [](float u, float v, float e, int side) {
    const bool along = side == 0 || side == 2;
    Surface s = polished(wood(u, v, along, srgb(164, 120, 76), srgb(116, 80, 46), 5900 + side),
                         0.3f, 40, 0.1f);
    if (e > 0.1f && e < 0.13f) s = polished(srgb(40, 60, 90), 0.5f, 60, 0.2f);
    return s;
  };
  st.board_front = [](float u, float z) {
    return polished(wood(u, z * 3, true, srgb(150, 108, 66), srgb(100, 68, 38), 5950), 0.3f, 40,
                    0.1f);
  };
  st.table = [](float u, float v) {
    // Water lies beyond v = -1.5. A dark edge strip runs from -1.5 to -1.38, and planks lie beyond
    // that.
    if (v < -1.5f) return water(u, v, srgb(12, 40, 64), 5077);
    Surface s = planks(u, v, 0.62f, srgb(168, 150, 128), srgb(118, 102, 86), 5078);
    if (v < -1.38f) s.albedo = srgb(60, 50, 40);  // the pier's edge
    return s;
  };
  st.white = {
      srgb(246, 246, 242), srgb(226, 228, 230), 0, 0.7f, 80, 0.3f, srgb(60, 110, 180), true};
  st.black = {srgb(14, 18, 28), srgb(30, 44, 70), 4, 0.8f, 90, 0.4f, srgb(200, 210, 220), true};
  return st;
}

Style kliotchevkoy() {
  Style st = classic(6);
  st.key_dir = V3(0.15f, 0.6f, 1.0f);
  st.key_colour = V3(2.2f, 1.35f, 0.85f);
  st.sky = V3(0.22f, 0.12f, 0.1f);
  st.ground = V3(0.35f, 0.1f, 0.03f);
  // Glowing orange toward and below the horizon, darkening upward between heights -0.2 and 0.6.
  st.environment = [](V3 d) {
    const V3 c =
        lerp(V3(1.2f, 0.35f, 0.08f), V3(0.15f, 0.08f, 0.08f), smoothstep(-0.2f, 0.6f, d.z));
    return c;
  };
  // Thin glowing fissures, only where a second noise opens them.
  auto cracks = [](float u, float v, uint32_t seed, float width) {
    // n is the pattern the fissures follow. open is a slower, separate noise that allows fissures
    // only where it exceeds 0.5 to 0.62.
    const float n = fbm2(u * 1.2f, v * 1.2f, 5, seed);
    const float open = smoothstep(0.5f, 0.62f, fbm2(u * 0.5f + 3, v * 0.5f, 3, seed + 1));
    // Full strength where n is exactly 0.5. With width 0.02 and n = 0.51, it gives 0.5 * open.
    return (1.0f - smoothstep(0.0f, width, std::fabs(n - 0.5f))) * open;
  };
  // cracks is captured by value. Only dark squares get the emissive fissures.
  st.square = [cracks](float u, float v, bool dark) {
    const uint32_t seed = square_seed(u, v, dark ? 6300 : 6100);
    if (dark) {
      Surface s =
          polished(stone(u, v, srgb(64, 48, 42), srgb(90, 70, 62), seed, 1.5f), 0.5f, 60, 0.2f);
      const float c = cracks(u * 2.5f, v * 2.5f, seed, 0.02f);
      s.emission = V3(1.4f, 0.22f, 0.02f) * c;
      return s;
    }
    return polished(stone(u, v, srgb(138, 136, 134), srgb(70, 66, 64), seed, 1.5f), 0.2f, 30,
                    0.05f);
  };
  st.frame = [](float u, float v, float e, int side) {
    (void)side;
    Surface s =
        polished(stone(u, v, srgb(46, 42, 40), srgb(80, 70, 66), 6900, 2.0f), 0.7f, 50, 0.3f);
    s.metal = 0.4f;
    // A copper-coloured metal band replaces the stone between e = 0.1 and 0.13.
    if (e > 0.1f && e < 0.13f) s = gold(srgb(200, 90, 40));
    return s;
  };
  st.board_front = [](float u, float z) {
    Surface s =
        polished(stone(u, z, srgb(40, 36, 34), srgb(70, 60, 56), 6950, 2.0f), 0.6f, 50, 0.25f);
    s.metal = 0.4f;
    return s;
  };
  st.table = [cracks](float u, float v) {
    Surface s;
    // One noise drives both the brightness and the x tilt of the normal. The y tilt uses the same
    // noise shifted by 7 in u.
    const float rough = fbm2(u * 3, v * 3, 4, 6077);
    s.albedo = srgb(36, 30, 30) * (0.6f + 0.8f * rough);
    s.normal =
        normalize(V3((rough - 0.5f) * 0.6f, (fbm2(u * 3 + 7, v * 3, 4, 6077) - 0.5f) * 0.6f, 1));
    s.specular = 0.15f;
    s.gloss = 20;
    const float c =
        cracks(u * 0.8f, v * 0.8f, 6078, 0.03f) + 0.5f * cracks(u * 2.1f, v * 2.1f, 6079, 0.02f);
    s.emission = V3(3.2f, 0.55f, 0.05f) * clamp01(c);
    return s;
  };
  st.white = {
      srgb(218, 212, 202), srgb(180, 172, 162), 3, 0.3f, 30, 0.1f, srgb(250, 150, 60), false};
  st.black = {srgb(14, 12, 14), srgb(40, 20, 18), 4, 1.0f, 120, 0.5f, srgb(250, 150, 60), false};
  return st;
}

Style grand_luxe() {
  Style st = classic(7);
  st.key_colour = V3(2.5f, 2.2f, 1.8f);
  st.spot = board_lamp;
  st.environment =
      studio(st.key_dir, V3(0.8f, 0.7f, 0.55f), V3(0.15f, 0.1f, 0.06f), V3(3.2f, 2.9f, 2.3f));
  st.square = [](float u, float v, bool dark) {
    const uint32_t seed = square_seed(u, v, dark ? 7300 : 7100);
    if (dark) return polished(malachite(u, v, seed), 0.7f, 90, 0.3f);
    // Adding the seed to u shifts each light square to a different stretch of the marble.
    return polished(marble(u * 0.7f + seed, v, srgb(242, 234, 216), srgb(196, 170, 120), seed),
                    0.6f, 90, 0.28f);
  };
  st.frame = [](float u, float v, float e, int side) {
    const bool along = side == 0 || side == 2;
    const float a = along ? u : v;
    Surface s = gold(srgb(226, 176, 76));
    // Beaded inner moulding and a fluted outer band.
    if (e < 0.16f) {
      // Twelve beads per unit along the frame. The normal tilts with the cosine along the running
      // direction, so each bead looks rounded.
      const float bead = std::fabs(std::sin(a * 3.1416f * 12.0f));
      s.albedo = s.albedo * (0.75f + 0.25f * bead);
      s.normal = V3(along ? std::cos(a * 3.1416f * 12.0f) * 0.5f : 0,
                    along ? 0 : std::cos(a * 3.1416f * 12.0f) * 0.5f, 1);
    } else if (e > 0.22f && e < 0.42f) {
      // Twenty flutes per unit in the outer band, with a shallower tilt than the beads.
      const float flute = std::sin(a * 3.1416f * 20.0f);
      s.normal = V3(along ? flute * 0.25f : 0, along ? 0 : flute * 0.25f, 1);
      s.albedo = srgb(210, 160, 70);
    }
    return s;
  };
  st.board_front = [](float u, float z) {
    Surface s = gold(srgb(210, 160, 68));
    // Horizontal ribbing: the brightness varies with sin(60z) up the board's front.
    s.albedo = s.albedo * (0.85f + 0.15f * std::sin(z * 60.0f));
    (void)u;
    return s;
  };
  st.table = [](float u, float v) {
    // Parquet of square blocks, the grain turning from block to block.
    const float size = 1.1f;
    // Block indices; floor keeps negative coordinates in the right block.
    const int bu = static_cast<int>(std::floor(u / size)),
              bv = static_cast<int>(std::floor(v / size));
    // Even index sums run along u. Odd sums run across, including negative odd sums, where % gives
    // -1.
    const bool along = (bu + bv) % 2 == 0;
    const float lu = u / size - bu, lv = v / size - bv;
    Surface s;
    s.albedo = along ? wood(u, v, true, srgb(150, 98, 52), srgb(104, 62, 30), 7077 + bu * 7 + bv)
                     : wood(u, v, false, srgb(128, 80, 40), srgb(84, 48, 22), 7177 + bu * 7 + bv);
    // World distance to the block's border, darkened within 0.01 to draw the joints.
    const float edge = std::fmin(std::fmin(lu, 1 - lu), std::fmin(lv, 1 - lv)) * size;
    if (edge < 0.01f) s.albedo = s.albedo * 0.45f;
    // Distance to a square ring 0.3 block units from the block's centre, drawn in ebony within
    // 0.008.
    const float inner =
        std::fabs(std::fmax(std::fabs(lu - 0.5f), std::fabs(lv - 0.5f)) - 0.3f) * size;
    if (inner < 0.008f) s.albedo = srgb(60, 30, 14);  // inlaid ebony line
    s.specular = 0.3f;
    s.gloss = 40;
    s.reflect = 0.15f;
    return s;
  };
  st.white = {
      srgb(246, 240, 226), srgb(228, 216, 196), 2, 0.6f, 80, 0.3f, srgb(240, 190, 80), true};
  st.black = {srgb(56, 10, 16), srgb(30, 4, 8), 0, 0.8f, 90, 0.35f, srgb(240, 190, 80), true};
  return st;
}

Style volga() {
  Style st = classic(8);
  st.key_dir = V3(-0.1f, 0.6f, 1.0f);
  st.key_colour = V3(2.4f, 2.3f, 2.1f);
  st.sky = V3(0.36f, 0.42f, 0.5f);
  st.ground = V3(0.14f, 0.13f, 0.1f);
  st.environment =
      sky(V3(-0.3f, -1.0f, 0.4f), srgb(210, 220, 226), srgb(80, 130, 200), V3(9, 8.5f, 7));
  st.square = [](float u, float v, bool dark) {
    const uint32_t seed = square_seed(u, v, dark ? 8300 : 8100);
    // The grain turns with each row of squares along v.
    const bool along = static_cast<int>(v) % 2 == 0;
    if (dark)
      return polished(wood(u + seed, v, along, srgb(156, 34, 26), srgb(110, 20, 14), seed, 0.7f),
                      0.5f, 70, 0.25f);
    return polished(wood(u + seed, v, along, srgb(240, 222, 184), srgb(218, 194, 150), seed, 0.7f),
                    0.4f, 60, 0.2f);
  };
  st.frame = [](float u, float v, float e, int side) {
    const bool along = side == 0 || side == 2;
    const float a = along ? u : v;
    Surface s = polished(srgb(18, 16, 16), 0.7f, 80, 0.3f);
    // Gold leaf vine: a wavy line with leaves, and two red bands.
    const float wave = 0.26f + 0.06f * std::sin(a * 3.1416f * 3.0f);
    if (std::fabs(e - wave) < 0.018f) s = gold(srgb(232, 180, 70), 0.8f);
    // Leaves sit three per unit, where the fractional position is within 0.12 of 0.5, offset to
    // one side of the vine.
    const float leaf = std::fmod(std::fabs(a * 3.0f), 1.0f);
    if (std::fabs(e - wave - 0.05f * std::cos(a * 3.1416f * 3.0f)) < 0.03f &&
        std::fabs(leaf - 0.5f) < 0.12f)
      s = gold(srgb(232, 180, 70), 0.8f);
    // The red bands are tested last, so they replace the gold wherever the two overlap.
    if ((e > 0.08f && e < 0.11f) || (e > 0.43f && e < 0.46f))
      s = polished(srgb(170, 28, 20), 0.6f, 70, 0.25f);
    return s;
  };
  st.board_front = [](float u, float z) {
    Surface s = polished(srgb(20, 18, 18), 0.6f, 70, 0.25f);
    if (std::fabs(z + 0.16f) < 0.025f) s = gold(srgb(220, 170, 66), 0.8f);
    (void)u;
    return s;
  };
  st.table = [](float u, float v) {
    // Water lies beyond v = -1.3, and a dark edge strip runs from -1.3 to -1.2.
    if (v < -1.3f) {
      return water(u, v, srgb(18, 56, 60), 8077);
    }
    Surface s = planks(u, v, 0.8f, srgb(176, 150, 112), srgb(126, 102, 72), 8080);
    if (v < -1.2f) s.albedo = srgb(70, 56, 40);  // the jetty's edge
    return s;
  };
  st.white = {
      srgb(242, 226, 190), srgb(220, 196, 150), 1, 0.4f, 50, 0.15f, srgb(180, 30, 24), true};
  st.black = {srgb(20, 18, 18), srgb(8, 8, 8), 0, 0.8f, 90, 0.35f, srgb(236, 182, 70), true};
  return st;
}

}  // namespace

// Scenes 2 to 8 have their own builders. Any other number, including 1, gets classic with that
// number stored in scene.
Style make_style(int scene) {
  Style st;
  switch (scene) {
    case 2:
      st = night();
      break;
    case 3:
      st = luxe();
      break;
    case 4:
      st = karakumi();
      break;
    case 5:
      st = black_sea();
      break;
    case 6:
      st = kliotchevkoy();
      break;
    case 7:
      st = grand_luxe();
      break;
    case 8:
      st = volga();
      break;
    default:
      st = classic(scene);
  }
  // Spare pieces of the scene's own set beside the board.
  const bool kings = scene == 7;
  // Men per stack: four in scene 3, two in scene 4, three elsewhere. Scene 7 puts a single king in
  // each stack instead.
  const int count = scene == 3 ? 4 : (scene == 4 || kings ? 2 : 3);
  // Codes 1 and 3 are men and 2 and 4 are kings; code 2 or below is the white set. Both stacks
  // stand right of the board at u = 9.45.
  add_stack(st, kings ? 2 : 1, 9.45f, 2.2f, kings ? 1 : count);
  add_stack(st, kings ? 4 : 3, 9.45f, 5.8f, kings ? 1 : count);
  return st;
}
