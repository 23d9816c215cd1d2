// Exact-area coverage: every edge adds, to each pixel it passes, its signed height times
// the share of the pixel that lies to its right, and its full signed height to every
// pixel further right. A running sum along a row then gives each pixel's winding number
// weighted by area, which the fill rule turns into coverage.
#pragma once

#include <cstdint>
#include <vector>

#include "swf/raster/flatten.h"
#include "swf/raster/geometry.h"

namespace tovra::raster {

using Coverage = std::uint8_t;  // 0 = untouched .. kFullCoverage = whole pixel
inline constexpr Coverage kFullCoverage = 255;

class CoverageGrid {
 public:
  // Prepares the grid for `bounds` clipped to a width x height target. Returns false
  // when nothing of it can be visible.
  bool Reset(const DeviceBox& bounds, int width, int height);
  // Every subpath is closed implicitly.
  void AddPath(const FlatPath& path);
  void AddLine(Point a, Point b);

  int Left() const { return x0_; }
  int Top() const { return y0_; }
  int Right() const { return x1_; }
  int Bottom() const { return y1_; }

  // Turns row y (Top() <= y < Bottom()) into coverage for columns first..last-1 and
  // clears the row for the next path; coverage[i] is for column Left() + i. Columns
  // outside first..last are uncovered. Returns false when the row is empty.
  bool TakeRow(int y, FillRule rule, bool anti_alias, Coverage* coverage, int& first,
               int& last);

 private:
  void AddRowPiece(int row, double xa, double xb, double dy);
  float* Cells(int row) { return cells_.data() + static_cast<std::size_t>(row - y0_) * stride_; }

  int x0_ = 0, y0_ = 0, x1_ = 0, y1_ = 0;
  int stride_ = 0;
  std::vector<float> cells_;
  std::vector<int> touched_min_, touched_max_;  // per row, in grid columns
};

}  // namespace tovra::raster
