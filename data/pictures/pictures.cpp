// Draws the pictures of the 2D board and of the window layout: the six 2D
// square pictures and the five set-up palette pictures (into "Images1"), the
// intro button of the 2D board, the navigation glyphs, the clock, the About
// picture and the window icon (into the game folder).
#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "image_io.h"
#include "noise.h"
#include "vec.h"

namespace {

using Shader = std::function<V3(float x, float y)>;

// Renders a shader (continuous pixel coordinates, linear colour) with 4 x 4
// samples a pixel and dithered sRGB output.
QImage render(int w, int h, const Shader& shader) {
  QImage img(w, h, QImage::Format_RGB888);
  // Four samples per axis at offsets 0.125, 0.375, 0.625 and 0.875 of a pixel, sixteen in all,
  // averaged below.
  constexpr int n = 4;
  for (int y = 0; y < h; ++y) {
    uchar* line = img.scanLine(y);
    for (int x = 0; x < w; ++x) {
      V3 sum;
      for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) sum += shader(x + (i + 0.5f) / n, y + (j + 0.5f) / n);
      const V3 c = sum / static_cast<float>(n * n);
      const float ch[3] = {c.x, c.y, c.z};
      for (int k = 0; k < 3; ++k) {
        float v = clamp01(ch[k]);
        // Standard sRGB encoding of a linear value: linear 0.5 becomes about 0.735, about 188 of
        // 255 before dither.
        v = v <= 0.0031308f ? v * 12.92f : 1.055f * std::pow(v, 1 / 2.4f) - 0.055f;
        // Two hash values less one form a noise added before rounding; seeds k and k + 3 give each
        // channel its own pattern.
        const float dither = hash01(x, y, k, 99) + hash01(x, y, k + 3, 98) - 1.0f;
        line[3 * x + k] =
            static_cast<uchar>(std::clamp(std::round(v * 255 + dither), 0.0f, 255.0f));
      }
    }
  }
  return img;
}

const V3 kLight = normalize(V3(-0.55f, -0.65f, 0.8f));  // from the top left; y runs down
const V3 kSilver = srgb(192, 192, 192);

V3 light_square(float x, float y, float scale) {
  // The coordinates are divided by scale, so a larger scale gives coarser grain; x uses a lower
  // frequency than y, so streaks run along x.
  const float n = fbm2(x / scale * 0.08f, y / scale * 0.5f, 3, 11);
  return srgb(246, 228, 160) * (0.96f + 0.08f * n);
}

V3 dark_square(float x, float y, float scale) {
  // Same scheme as light_square with a different seed and a wider brightness swing.
  const float n = fbm2(x / scale * 0.06f, y / scale * 0.45f, 3, 12);
  return srgb(178, 118, 50) * (0.94f + 0.12f * n);
}

// Coverage-free inside test of a five-pointed crown, in units of its size.
bool in_crown(float x, float y) {
  const float ax = std::fabs(x);
  // With y running down, rows 0.22..0.42 form the solid band and the five points rise above it.
  if (ax > 0.62f || y > 0.42f) return false;
  if (y > 0.22f) return true;
  // Sawtooth top: frac is the distance to the nearest multiple of 0.3. At ax = 0, 0.3 and 0.6 the
  // top reaches -0.42, the point tips; at ax = 0.15 and 0.45 it drops to 0.04.
  const float k = ax / 0.3f;
  const float frac = std::fabs(k - std::round(k));
  const float top = -0.42f + frac * 2.0f * 0.46f;
  if (y >= top && ax <= 0.6f) return true;
  // A ball of radius 0.075 sits 0.05 above each point tip at y = -0.47.
  return std::hypot(ax - std::round(k) * 0.3f, y + 0.47f) < 0.075f;
}

// A man or king seen from above: a turned disc with a rounded rim, a raised
// ring, a sunken face and, for a king, a gold crown in relief.
struct TopPiece {
  // Centre and radius in pixels; white picks ivory or dark, king adds the gold crown.
  float cx, cy, r;
  bool white, king;

  // Height profile by normalised radius t: rounded rim from 0.8 to the edge, a ring sloping 0.17
  // to 0.2 between 0.66 and 0.8, a smooth step down to the face at 0.6, and a face rising from
  // 0.10 at the centre to 0.12, with a fine groove near t = 0.33. The result is scaled by r to
  // pixels.
  float height(float x, float y) const {
    const float t = std::hypot(x - cx, y - cy) / r;
    if (t >= 1) return 0;
    float h;
    if (t > 0.8f) {
      const float q = (t - 0.8f) / 0.2f;
      h = 0.2f * std::sqrt(std::max(0.0f, 1 - q * q));
    } else if (t > 0.66f) {
      h = lerp(0.17f, 0.2f, (t - 0.66f) / 0.14f);
    } else if (t > 0.6f) {
      h = lerp(0.12f, 0.17f, smoothstep(0.6f, 0.66f, t));
    } else {
      h = 0.12f - 0.02f * (1 - t * t / 0.36f);
      if (std::fabs(t - 0.33f) < 0.025f) h -= 0.01f;
    }
    // Uses the same crown transform as on_crown, so the raised relief and the gold colouring cover
    // the same pixels.
    if (king && in_crown((x - cx) / (0.52f * r), (y - cy) / (0.52f * r) - 0.02f)) h += 0.05f;
    return h * r;
  }

  bool on_crown(float x, float y) const {
    // The crown is also limited to within 0.6 r of the centre, inside the sunken face.
    return king && std::hypot(x - cx, y - cy) < 0.6f * r &&
           in_crown((x - cx) / (0.52f * r), (y - cy) / (0.52f * r) - 0.02f);
  }

  // Colour at (x, y) over the given background; shadow included.
  V3 shade(float x, float y, V3 background) const {
    const float d = std::hypot(x - cx, y - cy);
    if (d >= r) {
      // The shadow disc is offset down and right, away from the top-left light, and darkens the
      // background by up to half.
      const float sd = std::hypot(x - cx - 0.1f * r, y - cy - 0.14f * r);
      return background * (1.0f - 0.5f * (1.0f - smoothstep(r * 0.85f, r * 1.2f, sd)));
    }
    const float e = 0.3f;
    // Central differences with a 0.3 px step give the height slope; the normal (-gx, -gy, 1) leans
    // away from rising height.
    const float gx = (height(x + e, y) - height(x - e, y)) / (2 * e);
    const float gy = (height(x, y + e) - height(x, y - e)) / (2 * e);
    const V3 n = normalize(V3(-gx, -gy, 1));
    const bool gold = on_crown(x, y);
    V3 albedo = white ? srgb(240, 234, 216) : srgb(52, 48, 52);
    // A dark edge round the crown keeps it readable on the ivory.
    const float o = 0.06f * r;
    // A non-gold pixel within 0.06 r of the crown along either axis becomes the outline.
    const bool edge = !gold && (on_crown(x + o, y) || on_crown(x - o, y) || on_crown(x, y + o) ||
                                on_crown(x, y - o));
    float highlight_strength = white ? 0.35f : 0.55f;
    if (!gold) albedo = albedo * (0.97f + 0.06f * noise2(x * 0.7f, y * 0.7f, white ? 5 : 6));
    if (gold) {
      albedo = srgb(236, 184, 60);
      highlight_strength = 0.9f;
    } else if (edge) {
      albedo = white ? srgb(120, 80, 30) : srgb(20, 16, 12);
    }
    const float diff = std::max(0.0f, dot(n, kLight));
    // Highlight uses the half vector between the light and the viewer at +z; gold gets a broader,
    // stronger, gold-tinted highlight.
    const V3 hv = normalize(kLight + V3(0, 0, 1));
    const float highlight =
        std::pow(std::max(0.0f, dot(n, hv)), gold ? 30.0f : 45.0f) * highlight_strength;
    // Darkens by up to 35% over the outer tenth of the radius.
    const float rim_ao = 1.0f - 0.35f * smoothstep(0.9f, 1.0f, d / r);
    V3 c = albedo * (0.38f + 0.75f * diff) * rim_ao;
    c += (gold ? albedo : V3(1, 1, 1)) * highlight;
    return c;
  }
};

// Signed distance to the triangle a b c (negative inside).
float sd_triangle(float px, float py, float ax, float ay, float bx, float by, float cx, float cy) {
  auto seg = [&](float x0, float y0, float x1, float y1, float& dist, float& side) {
    const float ex = x1 - x0, ey = y1 - y0, wx = px - x0, wy = py - y0;
    // Projects the point onto the edge, clamped to its ends; side is the cross product whose sign
    // tells which side of the edge the point lies on.
    const float t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
    dist = std::min(dist, std::hypot(wx - ex * t, wy - ey * t));
    side = ex * wy - ey * wx;
  };
  float dist = 1e9f, s0, s1, s2;
  seg(ax, ay, bx, by, dist, s0);
  seg(bx, by, cx, cy, dist, s1);
  seg(cx, cy, ax, ay, dist, s2);
  // Same sign on all three edges means inside for either winding order; a point on an edge gets
  // distance 0 either way.
  const bool inside = (s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0);
  return inside ? -dist : dist;
}

float sd_box(float px, float py, float cx, float cy, float hx, float hy) {
  // hx and hy are half-extents; inside a box the result is minus the distance to its nearest side.
  const float qx = std::fabs(px - cx) - hx, qy = std::fabs(py - cy) - hy;
  return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f);
}

// A glyph shape in relief on the button face.
QImage glyph(const std::function<float(float, float)>& sdf, V3 colour) {
  return render(32, 32, [&](float x, float y) {
    const float d = sdf(x, y);
    // Sampling the shape shifted by (1.2, 1.5) casts its shadow down and to the right, away from
    // the light.
    const float shadow = sdf(x - 1.2f, y - 1.5f);
    V3 bg = kSilver * (1.0f - 0.35f * (1.0f - smoothstep(-0.5f, 1.5f, shadow)));
    if (d > 0) return bg;
    const float e = 0.25f;
    // Height is depth inside the shape capped at 1.4, giving a bevel about 1.4 px wide and a flat
    // top.
    auto h = [&](float px, float py) { return std::min(1.4f, -sdf(px, py)); };
    const float gx = (h(x + e, y) - h(x - e, y)) / (2 * e);
    const float gy = (h(x, y + e) - h(x, y - e)) / (2 * e);
    const V3 n = normalize(V3(-gx * 0.8f, -gy * 0.8f, 1));
    const float diff = std::max(0.0f, dot(n, kLight));
    const float highlight =
        std::pow(std::max(0.0f, dot(n, normalize(kLight + V3(0, 0, 1)))), 30.0f);
    return colour * (0.35f + 0.8f * diff) + V3(1, 1, 1) * (0.35f * highlight);
  });
}

std::function<float(float, float)> arrow_left(float dx) {
  return [dx](float x, float y) {
    // Tip at x = 7 + dx, y = 16 and a base at x = 22 + dx spanning y 6.5..25.5; dx shifts the
    // arrow to make room for a bar.
    return sd_triangle(x, y, 7 + dx, 16, 22 + dx, 6.5f, 22 + dx, 25.5f);
  };
}

std::function<float(float, float)> arrow_right(float dx) {
  return [dx](float x, float y) {
    // Mirror of arrow_left, with its tip at x = 25 + dx.
    return sd_triangle(x, y, 25 + dx, 16, 10 + dx, 6.5f, 10 + dx, 25.5f);
  };
}

// Two curved arrows chasing each other round a circle.
float flip_sdf(float x, float y) {
  const float dx = x - 16, dy = y - 16;
  const float r = std::hypot(dx, dy);
  const float a = std::atan2(dy, dx);  // 0 at the right, pi/2 down
  // A ring of radius 9 round (16, 16), 3.8 px thick.
  const float ring = std::fabs(r - 9.0f) - 1.9f;
  // Each arc ends short of its head: cut wedges after the arrow heads.
  const float pi = 3.14159265f;
  auto wrap = [pi](float t) {
    while (t > pi) t -= 2 * pi;
    while (t < -pi) t += 2 * pi;
    return t;
  };
  // Arc length from angle 0 (or pi) less 3.5 is negative within 3.5 px of arc, so on the centre
  // line each gap spans about 0.39 rad either side.
  const float gap1 = std::fabs(wrap(a - 0.0f)) * r - 3.5f;  // gap at the right
  const float gap2 = std::fabs(wrap(a - pi)) * r - 3.5f;    // gap at the left
  float d = std::max(ring, -std::min(gap1, gap2));
  // Heads: at the right pointing down, at the left pointing up.
  const float h1 = sd_triangle(x, y, 20.5f, 16.5f, 29.5f, 16.5f, 25.0f, 23.0f);
  const float h2 = sd_triangle(x, y, 2.5f, 15.5f, 11.5f, 15.5f, 7.0f, 9.0f);
  return std::min(d, std::min(h1, h2));
}

QImage clock_picture() {
  // Centre and outer radius in pixels of the 48 x 48 picture.
  const float c = 24, r = 21;
  const float pi = 3.14159265f;
  return render(48, 48, [&](float x, float y) {
    const float dx = x - c, dy = y - c, d = std::hypot(dx, dy);
    if (d > r) {
      const float sd = std::hypot(dx - 1.5f, dy - 2.0f);
      return kSilver * (1.0f - 0.45f * (1.0f - smoothstep(r - 1.5f, r + 2.5f, sd)));
    }
    if (d > r - 3.2f) {
      // Brass bezel, rounded.
      const float q = (d - (r - 1.6f)) / 1.6f;
      // q runs from -1 at the inner edge of the 3.2 px bezel to 1 at its outer edge, tilting the
      // normal inward and then outward for a rounded profile; the 0.05 floor keeps z positive.
      const V3 n = normalize(V3(dx / d * q, dy / d * q, std::sqrt(std::max(0.05f, 1 - q * q))));
      const float diff = std::max(0.0f, dot(n, kLight));
      const float highlight =
          std::pow(std::max(0.0f, dot(n, normalize(kLight + V3(0, 0, 1)))), 25.0f);
      const V3 brass = srgb(212, 168, 74);
      return brass * (0.3f + 0.8f * diff) + brass * highlight;
    }
    // The face darkens by up to 18% toward the bezel.
    V3 face = srgb(250, 248, 240) * (1.0f - 0.18f * smoothstep(r - 8, r - 3.2f, d));
    const float a = std::atan2(dy, dx);
    // Hour marks.
    const float step = pi / 6;
    // near is the angle of the closest of the twelve hour lines, and off is the perpendicular
    // distance from it.
    const float near = std::round(a / step) * step;
    const float off = std::fabs(std::sin(a - near)) * d;
    // Adding 12 makes the index non-negative before % 3, so the lines at 0, pi/2, pi and -pi/2 get
    // the thicker marks.
    const bool quarter = static_cast<int>(std::lround(near / step) + 12) % 3 == 0;
    if (d > r - 7.5f && d < r - 4.2f && off < (quarter ? 1.1f : 0.6f)) face = srgb(30, 30, 40);
    // Hands at ten past ten and a second hand.
    auto hand = [&](float angle, float len, float half) {
      const float ux = std::cos(angle), uy = std::sin(angle);
      // along is the distance along the hand and across the distance from its centre line; the
      // width tapers to half at the tip, and the hand starts 2 px behind the centre.
      const float along = dx * ux + dy * uy, across = std::fabs(-dx * uy + dy * ux);
      return along > -2.0f && along < len && across < half * (1.0f - 0.5f * along / len);
    };
    // With y running down, -pi/2 points up; the shorter hand sits 45 degrees left of it and the
    // longer one 60 degrees right.
    if (hand(-pi / 2 - 2 * step + pi / 12, 9.5f, 1.5f) || hand(-pi / 2 + 2 * step, 13.5f, 1.2f))
      face = srgb(25, 25, 35);
    // The red second hand and hub are tested last, so they lie over the black hands.
    if (hand(pi / 2 + 0.6f, 14.5f, 0.45f)) face = srgb(200, 30, 30);
    if (d < 1.6f) face = srgb(200, 30, 30);
    return face;
  });
}

// The icon: a corner of the yellow board with a crowned white king.
QImage icon(int size) {
  const float s = static_cast<float>(size);
  const TopPiece king{s * 0.55f, s * 0.52f, s * 0.36f, true, true};
  // A small black man sits in the bottom-left corner, partly off the picture.
  const TopPiece man{s * 0.16f, s * 0.86f, s * 0.2f, false, false};
  return render(size, size, [&](float x, float y) {
    // Squares are a quarter of the icon wide, so it shows a 4 x 4 corner whose top-left square is
    // light.
    const int col = static_cast<int>(x / (s / 4)), row = static_cast<int>(y / (s / 4));
    V3 bg = (col + row) % 2 ? dark_square(x, y, s / 60) : light_square(x, y, s / 60);
    // The man is shaded first and the king over the result, so the king and his shadow overlap the
    // man.
    bg = man.shade(x, y, bg);
    return king.shade(x, y, bg);
  });
}

QImage square_picture(int size, int code) {
  const float s = static_cast<float>(size);
  // Codes: 0 empty, 1 white man, 2 white king, 3 black man, 4 black king; the disc spans 0.84 of
  // the square.
  const TopPiece piece{s / 2, s / 2, s * 0.42f, code == 1 || code == 2, code == 2 || code == 4};
  return render(size, size, [&](float x, float y) {
    const V3 bg = dark_square(x, y, s / 60);
    // Every code uses the dark square; code 0 is that square alone.
    return code == 0 ? bg : piece.shade(x, y, bg);
  });
}

// The 2D board with the start position, scaled to an intro button.
QImage intro_2d(const QImage& light, const QImage pieces[5]) {
  QImage board(700, 486, QImage::Format_RGB888);
  board.fill(QColor(192, 192, 192));
  const int left = 110, top = 3;
  // Brown fill 3 px wider than the 480 x 480 board on each side; the squares drawn next cover its
  // inside, leaving a frame.
  for (int y = top - 3; y < top + 483; ++y)
    for (int x = left - 3; x < left + 483; ++x) board.setPixelColor(x, y, QColor(96, 64, 32));
  for (int row = 0; row < 8; ++row) {
    for (int col = 0; col < 8; ++col) {
      const QImage* p = &light;
      if ((row + col) % 2 == 1) {
        // Dark squares are numbered 1 to 32 from the top row: row 0, col 1 gives 1 and row 7, col
        // 6 gives 32. Squares 1-12 get pieces[3], 21-32 pieces[1] and the rest pieces[0].
        const int s = row * 4 + col / 2 + 1;
        p = &pieces[s <= 12 ? 3 : (s >= 21 ? 1 : 0)];
      }
      for (int y = 0; y < 60; ++y)
        std::copy_n(p->constScanLine(y), 180,
                    board.scanLine(top + row * 60 + y) + 3 * (left + col * 60));
    }
  }
  // 700 x 486 to 131 x 91 keeps nearly the same aspect, about 1.44; the result is converted back
  // to RGB888.
  return board.scaled(131, 91, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
      .convertToFormat(QImage::Format_RGB888);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <game folder>\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  const std::string images = dir + "/Images1/";
  bool ok = true;
  // Records a failed write and carries on, so every other picture is still written and main
  // returns 1 at the end.
  auto save = [&](const QImage& img, const std::string& path) {
    if (!save_bmp24(img, path)) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      ok = false;
    }
  };
  QImage squares[5];
  // The 60 px square pictures feed both the Images1 files and the intro button.
  for (int code = 0; code < 5; ++code) squares[code] = square_picture(60, code);
  const QImage light = render(60, 60, [](float x, float y) { return light_square(x, y, 1); });
  save(squares[1], images + "1pba.BMP");
  save(squares[3], images + "1pna.bmp");
  save(squares[2], images + "1dba.bmp");
  save(squares[4], images + "1dna.bmp");
  save(squares[0], images + "1pva.bmp");
  save(light, images + "1cache.BMP");
  const char* const palette[5] = {"v48.Bmp", "b48.Bmp", "bd48.Bmp", "n48.Bmp", "nd48.Bmp"};
  // 48 px palette pictures, saved in code order 0 to 4.
  for (int code = 0; code < 5; ++code) save(square_picture(48, code), images + palette[code]);
  save(intro_2d(light, squares), dir + "/intro2d.bmp");
  const V3 blue = srgb(36, 84, 150);
  save(glyph(arrow_left(0), blue), dir + "/nav_back.bmp");
  save(glyph(arrow_right(0), blue), dir + "/nav_forward.bmp");
  save(glyph(
           [](float x, float y) {
             // Arrow shifted right by 3, tip at x = 10, with a bar 3.6 px wide centred at x = 7.5;
             // min() unites the two shapes.
             return std::min(sd_box(x, y, 7.5f, 16, 1.8f, 9.5f), arrow_left(3)(x, y));
           },
           blue),
       dir + "/nav_start.bmp");
  save(glyph(
           [](float x, float y) {
             // Mirror of the start glyph: tip at x = 22, bar at x = 24.5.
             return std::min(sd_box(x, y, 24.5f, 16, 1.8f, 9.5f), arrow_right(-3)(x, y));
           },
           blue),
       dir + "/nav_end.bmp");
  save(glyph(flip_sdf, srgb(40, 120, 70)), dir + "/nav_flip.bmp");
  save(clock_picture(), dir + "/clock.bmp");
  // The same icon drawing serves at 33 px and at 64 px.
  save(icon(33), dir + "/about.bmp");
  save(icon(64), dir + "/kelvoro_icon.bmp");
  return ok ? 0 : 1;
}
