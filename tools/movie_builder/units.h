// Small conversions the movie's description needs again and again: stage pixels
// to twips, per cent opacity to a colour transform's 8.8 multiplier.
#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>

#include "swf/format/types.h"

namespace tovra::movie {

// Positions and sizes in the movie's description are in stage pixels, possibly
// fractional; the file holds whole twips.
inline swf::Twips Px(double pixels) {
  return static_cast<swf::Twips>(std::lround(pixels * swf::kTwipsPerPixel));
}

// A colour transform multiplier is 8.8 fixed point: 256 is 1.0.
constexpr int kMultOne = 256;
inline std::int16_t MultOf(double fraction) {
  return static_cast<std::int16_t>(std::lround(fraction * kMultOne));
}

// Only the alpha channel scaled: the way the movie fades an object.
inline swf::ColorTransform OpacityTransform(double fraction) {
  swf::ColorTransform cx;
  cx.mult[3] = MultOf(fraction);
  return cx;
}

inline swf::Matrix Translate(double x_px, double y_px) {
  return swf::Matrix{1, 0, 0, 1, static_cast<double>(Px(x_px)), static_cast<double>(Px(y_px))};
}

inline swf::Matrix ScaleTranslate(double sx, double sy, double x_px, double y_px) {
  return swf::Matrix{sx, 0, 0, sy, static_cast<double>(Px(x_px)), static_cast<double>(Px(y_px))};
}

// Turned clockwise on screen (y grows downwards) by `degrees`, then moved.
inline swf::Matrix RotateTranslate(double degrees, double x_px, double y_px) {
  const double r = degrees * std::numbers::pi / 180.0;
  // Exact zeros and ones for the quarter turns, so no 16.16 rounding noise.
  auto clean = [](double v) { return std::abs(v) < 1e-12 ? 0.0 : v; };
  return swf::Matrix{clean(std::cos(r)), clean(std::sin(r)), clean(-std::sin(r)),
                     clean(std::cos(r)), static_cast<double>(Px(x_px)),
                     static_cast<double>(Px(y_px))};
}

}  // namespace tovra::movie
