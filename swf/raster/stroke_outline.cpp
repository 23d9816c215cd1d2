#include "swf/raster/stroke_outline.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tovra::raster {
namespace {

// Points closer than this are one point: a direction between them means nothing.
constexpr double kSamePoint = 1e-9;
// Arcs are cut into chords no further than this from the circle.
constexpr double kArcFlatnessPx = 0.02;
// More arc steps than this only for pens far larger than any screen.
constexpr int kMaxArcSteps = 256;
// Even the smallest pen's arcs take steps of at most a quarter turn.
constexpr double kMaxArcStep = std::numbers::pi / 2;

Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
Point operator*(Point a, double s) { return {a.x * s, a.y * s}; }
double Cross(Point a, Point b) { return a.x * b.y - a.y * b.x; }
double Dot(Point a, Point b) { return a.x * b.x + a.y * b.y; }
Point Rotate(Point a, double angle) {
  double c = std::cos(angle), s = std::sin(angle);
  return {a.x * c - a.y * s, a.x * s + a.y * c};
}

class OutlineWriter {
 public:
  OutlineWriter(double radius, FlatPath& out) : radius_(radius), out_(out) {
    double step = 2 * std::acos(std::max(-1.0, 1 - kArcFlatnessPx / radius));
    max_step_ = std::clamp(step, 2 * std::numbers::pi / kMaxArcSteps, kMaxArcStep);
  }

  void Begin() {
    out_.subpaths.push_back({static_cast<int>(out_.points.size()), 0, true, true});
  }
  void End() { out_.subpaths.back().end = static_cast<int>(out_.points.size()); }
  void Add(Point p) { out_.points.push_back(p); }

  // From centre + from * r round to centre + rotated(from, angle) * r; `from` is a unit
  // vector. Every arc of one outline turns the same way, so the contours all wind alike.
  // The points between the ends sit a little outside the circle, just enough that each
  // chord's triangle has the area of its circular sector: round caps and dots keep their
  // true area instead of shrinking to an inscribed polygon.
  void Arc(Point centre, Point from, double angle) {
    int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(angle) / max_step_)));
    double h = std::fabs(angle) / steps;
    double outer = h > 0 ? radius_ * std::sqrt(h / std::sin(h)) : radius_;
    for (int k = 0; k <= steps; ++k) {
      double r = (k == 0 || k == steps) ? radius_ : outer;
      Add(centre + Rotate(from, angle * k / steps) * r);
    }
  }

  // Where the segment along d0 (right-hand unit normal n0) meets the one along d1 (n1)
  // at `vertex`, on the right-hand side of travel. A path that doubles back exactly turns
  // neither way: its tip is rounded on the `outward` pass only, not covered twice.
  void Join(Point vertex, Point n0, Point n1, Point d0, Point d1, bool outward) {
    double turn = Cross(d0, d1);
    bool reverses = turn == 0 && Dot(d0, d1) < 0;
    if (turn < 0 || (reverses && outward)) {
      Arc(vertex, n0, reverses ? -std::numbers::pi : std::atan2(Cross(n0, n1), Dot(n0, n1)));
    } else {
      // The inner side folds over itself; passing through the vertex keeps the folded
      // part inside the swept area, where the non-zero rule absorbs it.
      Add(vertex + n0 * radius_);
      Add(vertex);
      Add(vertex + n1 * radius_);
    }
  }

  double radius() const { return radius_; }

 private:
  double radius_;
  double max_step_;
  FlatPath& out_;
};

// A normal that points to the right of travel on a y-down screen.
Point NormalOf(Point d) { return {-d.y, d.x}; }

void PenMark(OutlineWriter& w, Point centre) {
  w.Begin();
  w.Arc(centre, {1, 0}, -2 * std::numbers::pi);
  w.End();
}

void OpenLine(OutlineWriter& w, const std::vector<Point>& p, const std::vector<Point>& d) {
  const std::size_t n = p.size();  // d[i] runs from p[i] to p[i + 1]
  const double r = w.radius();
  w.Begin();
  w.Add(p[0] + NormalOf(d[0]) * r);
  for (std::size_t i = 1; i + 1 < n; ++i) {
    w.Join(p[i], NormalOf(d[i - 1]), NormalOf(d[i]), d[i - 1], d[i], true);
  }
  // End cap: round from the right side to the left, through the point ahead.
  w.Arc(p[n - 1], NormalOf(d[n - 2]), -std::numbers::pi);
  for (std::size_t i = n - 2; i >= 1; --i) {
    // Walking back, the left side is on the right of the reversed travel.
    w.Join(p[i], NormalOf(d[i]) * -1, NormalOf(d[i - 1]) * -1, d[i] * -1, d[i - 1] * -1,
           false);
  }
  w.Arc(p[0], NormalOf(d[0]) * -1, -std::numbers::pi);
  w.End();
}

void ClosedLoop(OutlineWriter& w, const std::vector<Point>& p, const std::vector<Point>& d) {
  const std::size_t n = p.size();  // d[i] runs from p[i] to p[(i + 1) % n]
  for (double side : {1.0, -1.0}) {
    w.Begin();
    for (std::size_t k = 0; k < n; ++k) {
      // The right side walks forwards, the left side backwards: opposite windings, so
      // the area the loop encloses is left out.
      std::size_t i = side > 0 ? k : n - 1 - k;
      std::size_t prev = (i + n - 1) % n;
      if (side > 0) {
        w.Join(p[i], NormalOf(d[prev]), NormalOf(d[i]), d[prev], d[i], true);
      } else {
        w.Join(p[i], NormalOf(d[i]) * -1, NormalOf(d[prev]) * -1, d[i] * -1, d[prev] * -1,
               false);
      }
    }
    w.End();
  }
}

}  // namespace

void BuildStrokeOutline(const FlatPath& centre, double width, FlatPath& outline) {
  outline.Clear();
  if (!(width > 0) || !std::isfinite(width)) return;
  // A pen wider than any screen covers it all the same; capping it keeps sums finite.
  OutlineWriter writer(std::min(width / 2, kCoordinateLimit), outline);
  std::vector<Point> points;
  std::vector<Point> directions;
  for (const FlatPath::Subpath& s : centre.subpaths) {
    points.clear();
    for (int i = s.begin; i < s.end; ++i) {
      Point q = centre.points[i];
      if (points.empty() || std::hypot(q.x - points.back().x, q.y - points.back().y) > kSamePoint) {
        points.push_back(q);
      }
    }
    bool closed = s.closed;
    if (points.size() > 2 &&
        std::hypot(points.back().x - points[0].x, points.back().y - points[0].y) <= kSamePoint) {
      // A path that comes back to where it started is joined there, not capped twice.
      points.pop_back();
      closed = true;
    }
    if (points.size() < 2) {
      // A pen set down and lifted again still leaves a round mark.
      if (!points.empty()) PenMark(writer, points[0]);
      continue;
    }
    if (points.size() == 2) closed = false;  // there and back is the same as a line
    directions.clear();
    std::size_t segments = closed ? points.size() : points.size() - 1;
    for (std::size_t i = 0; i < segments; ++i) {
      Point v = points[(i + 1) % points.size()] - points[i];
      directions.push_back(v * (1 / std::hypot(v.x, v.y)));
    }
    if (closed) {
      ClosedLoop(writer, points, directions);
    } else {
      OpenLine(writer, points, directions);
    }
  }

  bool first = true;
  for (Point p : outline.points) {
    if (first) outline.bounds = {p.x, p.y, p.x, p.y};
    first = false;
    outline.bounds.x0 = std::min(outline.bounds.x0, p.x);
    outline.bounds.y0 = std::min(outline.bounds.y0, p.y);
    outline.bounds.x1 = std::max(outline.bounds.x1, p.x);
    outline.bounds.y1 = std::max(outline.bounds.y1, p.y);
  }
}

}  // namespace tovra::raster
