// Exact-area coverage: every edge adds, to each pixel it passes, its signed height times
// the share of the pixel that lies to its right, and its full signed height to every
// pixel further right. A running sum along a row then gives each pixel's winding number
// weighted by area, which the fill rule turns into coverage. Only the cells that edges
// touch are visited: between them the coverage holds still, so a row comes out as a few
// spans whatever the shape's width.
#pragma once

#include <cstdint>
#include <vector>

#include "swf/raster/flatten.h"
#include "swf/raster/geometry.h"

namespace tovra::raster {

using Coverage = std::uint8_t;  // 0 = untouched .. kFullCoverage = whole pixel
inline constexpr Coverage kFullCoverage = 255;

// Pixels x..x+length-1 of a row, all covered alike (level > 0).
struct CoverageSpan {
  int x = 0;
  int length = 0;
  Coverage level = 0;
};

// Shapes are rasterised in bands of this many rows: the grid stays small enough for the
// cache whatever the size of the target, at the price of walking the edges once a band.
inline constexpr int kBandRows = 32;

// The rows a box touches within a target of `height` rows: first..end-1 (empty if
// end <= first).
struct RowRange {
  int first = 0;
  int end = 0;
};
RowRange RowsOf(const DeviceBox& box, int height);
// The part of `box` within rows band_first..band_first+kBandRows-1.
DeviceBox BandOf(const DeviceBox& box, int band_first);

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

  // Turns row y (Top() <= y < Bottom()) into spans in target columns, left to right,
  // and clears the row for the next path. `spans` is replaced.
  void TakeRow(int y, FillRule rule, bool anti_alias, std::vector<CoverageSpan>& spans);

 private:
  void AddRowPiece(int row, double xa, double xb, double dy);
  void ClearRow(int row);

  int x0_ = 0, y0_ = 0, x1_ = 0, y1_ = 0;
  int stride_ = 0;       // cells per row: the grid's width and a spare on the right
  int word_stride_ = 0;  // touched-bit words per row
  std::vector<float> cells_;
  std::vector<std::uint64_t> touched_;  // a bit per cell that some edge reached
};

}  // namespace tovra::raster
