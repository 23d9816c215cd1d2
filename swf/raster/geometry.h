// Points, affine transforms and paths in device pixel coordinates (x right, y down).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace tovra::raster {

struct Point {
  double x = 0, y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// x' = a*x + c*y + tx,  y' = b*x + d*y + ty  (the same roles as the SWF matrix fields).
struct Transform {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Transform Translate(double x, double y) { return {1, 0, 0, 1, x, y}; }
  static Transform Scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }

  Point Apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // This transform first, then `next`: Then(next).Apply(p) == next.Apply(Apply(p)).
  Transform Then(const Transform& next) const;
  // Empty when the transform collapses the plane (zero or non-finite determinant).
  std::optional<Transform> Inverse() const;
  double Determinant() const { return a * d - b * c; }
};

// Which points a closed path covers: an odd number of crossings on a ray from the
// point, or a non-zero sum of the crossings' directions.
enum class FillRule : std::uint8_t { kEvenOdd, kNonZero };

enum class PathVerb : std::uint8_t { kMove, kLine, kQuad, kClose };

// Subpaths of straight lines and quadratic curves. kMove and kLine take one point,
// kQuad two (control, end), kClose none. A line or curve with no open subpath starts
// one at the origin. Filling closes every subpath implicitly.
struct Path {
  std::vector<PathVerb> verbs;
  std::vector<Point> points;

  void MoveTo(Point p);
  void LineTo(Point p);
  void QuadTo(Point control, Point end);
  void Close();
  bool Empty() const { return verbs.empty(); }
  void Clear() { verbs.clear(); points.clear(); }
  // Affine maps take quadratic curves to quadratic curves, so this is exact.
  Path Transformed(const Transform& t) const;
};

}  // namespace tovra::raster
