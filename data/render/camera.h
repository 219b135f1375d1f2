// The camera of the 3D board pictures. World units are squares: u runs from
// the a-file edge (0) to the h-file edge (8), v from the rank-8 edge (0) to the
// rank-1 edge (8), z upwards from the board's playing surface.
#pragma once

#include <array>

struct Camera {
  static constexpr double kEye[3] = {4.52, 15.30, 13.81};
  static constexpr double kAxes[3][3] = {
      {1.0, -0.0019, 0.0}, {0.00151, 0.79520, -0.60634}, {-0.00115, -0.60634, -0.79521}};
  static constexpr double kFocal = 1015.0;
  static constexpr double kCentreX = 379.0;
  static constexpr double kCentreY = 260.0;

  // Image point (x right, y down, pixel i covers [i, i + 1)) of a world point.
  static std::array<double, 2> project(double u, double v, double z) {
    const double d[3] = {u - kEye[0], v - kEye[1], z - kEye[2]};
    double c[3];
    for (int i = 0; i < 3; ++i) c[i] = kAxes[i][0] * d[0] + kAxes[i][1] * d[1] + kAxes[i][2] * d[2];
    return {kFocal * c[0] / c[2] + kCentreX, kFocal * c[1] / c[2] + kCentreY};
  }

  // World direction (not normalised) of the ray through image point (x, y).
  static std::array<double, 3> direction(double x, double y) {
    const double c[3] = {(x - kCentreX) / kFocal, (y - kCentreY) / kFocal, 1.0};
    const auto& m = kAxes;
    // Inverse of the axis matrix by its adjugate.
    const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                       m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                       m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    const double inv[3][3] = {{(m[1][1] * m[2][2] - m[1][2] * m[2][1]) / det,
                               (m[0][2] * m[2][1] - m[0][1] * m[2][2]) / det,
                               (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / det},
                              {(m[1][2] * m[2][0] - m[1][0] * m[2][2]) / det,
                               (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / det,
                               (m[0][2] * m[1][0] - m[0][0] * m[1][2]) / det},
                              {(m[1][0] * m[2][1] - m[1][1] * m[2][0]) / det,
                               (m[0][1] * m[2][0] - m[0][0] * m[2][1]) / det,
                               (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / det}};
    std::array<double, 3> w{};
    for (int i = 0; i < 3; ++i) w[i] = inv[i][0] * c[0] + inv[i][1] * c[1] + inv[i][2] * c[2];
    return w;
  }
};

// Top-left corners of the 60 x 60 cells of squares 1 to 32 (entry 0 unused).
inline constexpr int kCellX[33] = {0,   197, 298, 400, 501, 139, 244, 349, 454, 187, 295,
                                   403, 512, 125, 237, 349, 461, 175, 291, 407, 523, 109,
                                   229, 349, 469, 163, 287, 411, 536, 90,  220, 349, 478};
inline constexpr int kCellY[33] = {0,   57,  57,  57,  57,  93,  93,  93,  93,  133, 133,
                                   133, 133, 173, 173, 173, 173, 219, 219, 219, 219, 263,
                                   263, 263, 263, 316, 316, 316, 316, 370, 370, 370, 370};
inline constexpr int kCellSize = 60;
inline constexpr int kSceneWidth = 785;
inline constexpr int kSceneHeight = 521;

// Board coordinates of the centre of square s (1 to 32).
inline std::array<double, 2> square_centre(int s) {
  const int row = (s - 1) / 4;
  const int col = 2 * ((s - 1) % 4) + (row % 2 == 0 ? 1 : 0);
  return {col + 0.5, row + 0.5};
}
