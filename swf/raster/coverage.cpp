#include "swf/raster/coverage.h"

#include <algorithm>
#include <cmath>

namespace tovra::raster {
namespace {

constexpr int kUntouchedMin = 1 << 30;
constexpr int kUntouchedMax = -1;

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

}  // namespace

bool CoverageGrid::Reset(const DeviceBox& bounds, int width, int height) {
  // Leave no trace of a previous path whose rows were not all taken.
  for (int y = y0_; y < y1_; ++y) {
    int r = y - y0_;
    if (touched_min_[r] <= touched_max_[r]) {
      std::fill(Cells(y) + touched_min_[r], Cells(y) + touched_max_[r] + 1, 0.0f);
    }
  }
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
  stride_ = x1_ - x0_ + 1;  // one spare cell on the right takes the last carry
  std::size_t size = static_cast<std::size_t>(stride_) * (y1_ - y0_);
  if (cells_.size() < size) cells_.resize(size, 0.0f);
  touched_min_.assign(y1_ - y0_, kUntouchedMin);
  touched_max_.assign(y1_ - y0_, kUntouchedMax);
  return true;
}

void CoverageGrid::AddPath(const FlatPath& path) {
  for (const FlatPath::Subpath& s : path.subpaths) {
    for (int i = s.begin + 1; i < s.end; ++i) AddLine(path.points[i - 1], path.points[i]);
    if (s.end - s.begin > 1) AddLine(path.points[s.end - 1], path.points[s.begin]);
  }
}

void CoverageGrid::AddLine(Point a, Point b) {
  if (a.y == b.y) return;
  double sign = b.y > a.y ? 1.0 : -1.0;
  double top = std::min(a.y, b.y);
  double bottom = std::max(a.y, b.y);
  if (bottom <= y0_ || top >= y1_) return;
  auto x_at = [&](double y) { return a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x); };
  int first_row = std::max(y0_, static_cast<int>(std::floor(top)));
  int end_row = std::min(y1_, static_cast<int>(std::ceil(bottom)));
  for (int row = first_row; row < end_row; ++row) {
    double ya = std::max(top, static_cast<double>(row));
    double yb = std::min(bottom, static_cast<double>(row + 1));
    if (yb <= ya) continue;
    AddRowPiece(row, x_at(ya) - x0_, x_at(yb) - x0_, sign * (yb - ya));
  }
}

void CoverageGrid::AddRowPiece(int row, double xa, double xb, double dy) {
  if (xa > xb) std::swap(xa, xb);
  const double width = x1_ - x0_;
  float* cells = Cells(row);
  int& touched_min = touched_min_[row - y0_];
  int& touched_max = touched_max_[row - y0_];
  auto add = [&](int i, double d, double mid) {  // mid: the piece's mean x within cell i
    cells[i] += static_cast<float>(d * (1 - mid));
    cells[i + 1] += static_cast<float>(d * mid);
    touched_min = std::min(touched_min, i);
    touched_max = std::max(touched_max, i + 1);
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

bool CoverageGrid::TakeRow(int y, FillRule rule, bool anti_alias, Coverage* coverage,
                           int& first, int& last) {
  int r = y - y0_;
  int lo = touched_min_[r];
  int hi = touched_max_[r];
  if (lo > hi) return false;
  const int width = x1_ - x0_;
  float* cells = Cells(y);
  double winding = 0;
  int end = std::min(hi, width - 1);
  for (int i = lo; i <= end; ++i) {
    winding += cells[i];
    coverage[i] = ToCoverage(winding, rule, anti_alias);
  }
  std::fill(cells + lo, cells + hi + 1, 0.0f);
  touched_min_[r] = kUntouchedMin;
  touched_max_[r] = kUntouchedMax;
  first = lo;
  last = end + 1;
  // A path running on past the right edge leaves a winding behind that holds for the
  // rest of the row.
  Coverage rest = ToCoverage(winding, rule, anti_alias);
  if (rest != 0 && last < width) {
    std::fill(coverage + last, coverage + width, rest);
    last = width;
  }
  return first < last;
}

}  // namespace tovra::raster
