// Small helpers shared by the rasteriser's tests.
#pragma once

#include <cmath>
#include <initializer_list>

#include "swf/raster/raster.h"

namespace tovra::raster::testing {

inline constexpr Pixel kOpaqueWhite = PackPixel(255, 255, 255, 255);

inline Path Polygon(std::initializer_list<Point> points) {
  Path path;
  bool first = true;
  for (Point p : points) {
    if (first) {
      path.MoveTo(p);
    } else {
      path.LineTo(p);
    }
    first = false;
  }
  path.Close();
  return path;
}

inline Path Rectangle(double x0, double y0, double x1, double y1) {
  return Polygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}

// How much of the pixel an opaque white paint covered, 0..1.
inline double CoverageAt(const PixelBuffer& b, int x, int y) { return AlphaOf(b.At(x, y)) / 255.0; }

inline double TotalCoverage(const PixelBuffer& b) {
  double sum = 0;
  for (Pixel p : b.pixels) sum += AlphaOf(p) / 255.0;
  return sum;
}

}  // namespace tovra::raster::testing
