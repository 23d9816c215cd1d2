#include "swf/raster/coverage.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace tovra::raster {
namespace {

constexpr int kBitsPerWord = 64;
constexpr double kFlatLine = 1e-12;

Coverage ToCoverage(double winding, FillRule rule, bool anti_alias) {
  double a = std::fabs(winding);
  double c;
  if (rule == FillRule::kNonZero) {
    c = std::min(a, 1.0);
  } else {
    double f = a - 2 * std::floor(a / 2);
    c = f > 1 ? 2 - f : f;
  }
  if (!anti_alias) return c >= 0.5 ? kFullCoverage : 0;
  return static_cast<Coverage>(c * kFullCoverage + 0.5);
}

void Emit(std::vector<CoverageSpan>& spans, int x, int length, Coverage level) {
  if (level == 0 || length <= 0) return;
  if (!spans.empty()) {
    CoverageSpan& last = spans.back();
    if (last.level == level && last.x + last.length == x) {
      last.length += length;
      return;
    }
  }
  spans.push_back({x, length, level});
}

}  // namespace

RowRange RowsOf(const DeviceBox& box, int height) {
  auto clamp_row = [height](double v) {
    return static_cast<int>(std::clamp(v, 0.0, static_cast<double>(height)));
  };
  return {clamp_row(std::floor(box.y0)), clamp_row(std::ceil(box.y1))};
}

DeviceBox BandOf(const DeviceBox& box, int band_first) {
  return {box.x0, std::max(box.y0, static_cast<double>(band_first)), box.x1,
          std::min(box.y1, static_cast<double>(band_first) + kBandRows)};
}

bool CoverageGrid::Reset(const DeviceBox& bounds, int width, int height) {
  // Leave no trace of a previous path whose rows were not all taken.
  for (int y = y0_; y < y1_; ++y) ClearRow(y - y0_);
  auto clamp_index = [](double v, int limit) {
    return static_cast<int>(std::clamp(v, 0.0, static_cast<double>(limit)));
  };
  x0_ = clamp_index(std::floor(bounds.x0), width);
  y0_ = clamp_index(std::floor(bounds.y0), height);
  x1_ = clamp_index(std::ceil(bounds.x1), width);
  y1_ = clamp_index(std::ceil(bounds.y1), height);
  if (x1_ <= x0_ || y1_ <= y0_) {
    x0_ = y0_ = x1_ = y1_ = 0;
    return false;
  }
  stride_ = x1_ - x0_ + 1;  // the spare cell on the right takes the last carry
  word_stride_ = (stride_ + kBitsPerWord - 1) / kBitsPerWord;
  const std::size_t rows = y1_ - y0_;
  // Both stay all zero between paths, so growing is all they ever need.
  if (cells_.size() < rows * stride_) cells_.resize(rows * stride_, 0.0f);
  if (touched_.size() < rows * word_stride_) touched_.resize(rows * word_stride_, 0);
  return true;
}

void CoverageGrid::ClearRow(int row) {
  std::uint64_t* words = touched_.data() + static_cast<std::size_t>(row) * word_stride_;
  float* cells = cells_.data() + static_cast<std::size_t>(row) * stride_;
  for (int w = 0; w < word_stride_; ++w) {
    for (std::uint64_t bits = words[w]; bits != 0; bits &= bits - 1) {
      cells[w * kBitsPerWord + std::countr_zero(bits)] = 0;
    }
    words[w] = 0;
  }
}

void CoverageGrid::AddPath(const FlatPath& path) {
  for (const FlatPath::Subpath& s : path.subpaths) {
    for (int i = s.begin + 1; i < s.end; ++i) AddLine(path.points[i - 1], path.points[i]);
    if (s.end - s.begin > 1) AddLine(path.points[s.end - 1], path.points[s.begin]);
  }
}

void CoverageGrid::AddLine(Point a, Point b) {
  // A line this flat adds nothing measurable, and its slope would not be finite.
  if (std::fabs(b.y - a.y) < kFlatLine) return;
  double sign = b.y > a.y ? 1.0 : -1.0;
  if (sign < 0) std::swap(a, b);
  if (b.y <= y0_ || a.y >= y1_) return;
  const double dxdy = (b.x - a.x) / (b.y - a.y);
  int row = std::max(y0_, static_cast<int>(std::floor(a.y)));
  int end_row = std::min(y1_, static_cast<int>(std::ceil(b.y)));
  double ya = std::max(a.y, static_cast<double>(row));
  double xa = a.x + (ya - a.y) * dxdy;
  for (; row < end_row; ++row) {
    double yb = std::min(b.y, static_cast<double>(row + 1));
    double xb = yb == b.y ? b.x : a.x + (yb - a.y) * dxdy;
    if (yb > ya) AddRowPiece(row - y0_, xa - x0_, xb - x0_, sign * (yb - ya));
    ya = yb;
    xa = xb;
  }
}

void CoverageGrid::AddRowPiece(int row, double xa, double xb, double dy) {
  if (xa > xb) std::swap(xa, xb);
  const double width = x1_ - x0_;
  float* cells = cells_.data() + static_cast<std::size_t>(row) * stride_;
  std::uint64_t* words = touched_.data() + static_cast<std::size_t>(row) * word_stride_;
  auto touch = [&](int i) { words[i / kBitsPerWord] |= std::uint64_t{1} << (i % kBitsPerWord); };
  auto add = [&](int i, double d, double mid) {  // mid: the piece's mean x within cell i
    cells[i] += static_cast<float>(d * (1 - mid));
    cells[i + 1] += static_cast<float>(d * mid);
    touch(i);
    touch(i + 1);
  };

  if (xa >= width) return;  // only pixels beyond the right edge lie to its right
  double length = xb - xa;
  if (xb <= 0) {  // wholly left of the grid: all its pixels lie to its right
    add(0, dy, 0);
    return;
  }
  if (xa < 0) {
    double left = dy * (-xa / length);
    add(0, left, 0);
    dy -= left;
    length = xb;
    xa = 0;
  }
  if (xb > width) {
    dy *= (width - xa) / length;
    xb = width;
  }

  int i = static_cast<int>(xa);
  if (xb <= i + 1) {
    add(i, dy, (xa + xb) / 2 - i);
    return;
  }
  double per_x = dy / (xb - xa);
  for (; i < xb; ++i) {
    double lo = std::max(xa, static_cast<double>(i));
    double hi = std::min(xb, static_cast<double>(i + 1));
    add(i, (hi - lo) * per_x, (lo + hi) / 2 - i);
  }
}

void CoverageGrid::TakeRow(int y, FillRule rule, bool anti_alias,
                           std::vector<CoverageSpan>& spans) {
  spans.clear();
  const int row = y - y0_;
  const int width = x1_ - x0_;
  std::uint64_t* words = touched_.data() + static_cast<std::size_t>(row) * word_stride_;
  float* cells = cells_.data() + static_cast<std::size_t>(row) * stride_;
  double winding = 0;
  Coverage level = 0;
  int next = 0;  // first column not yet emitted
  for (int w = 0; w < word_stride_; ++w) {
    for (std::uint64_t bits = words[w]; bits != 0; bits &= bits - 1) {
      int i = w * kBitsPerWord + std::countr_zero(bits);
      winding += cells[i];
      cells[i] = 0;
      if (i >= width) continue;  // the spare cell: nothing of it shows
      Emit(spans, x0_ + next, i - next, level);  // the stretch since the last touched cell
      level = ToCoverage(winding, rule, anti_alias);
      Emit(spans, x0_ + i, 1, level);
      next = i + 1;
    }
    words[w] = 0;
  }
  // A path running on past the right edge leaves a winding that holds to the row's end.
  Emit(spans, x0_ + next, width - next, level);
}

}  // namespace tovra::raster
