#include "swf/raster/flatten.h"

#include <algorithm>
#include <cmath>

namespace tovra::raster {
namespace {

// A curve that needs more lines than this is halved first, and the halves that cannot
// show are dropped to chords: the number of lines follows the visible part of a curve,
// not its size. Halving stops at the depth limit, where curves are far beyond any screen.
constexpr int kMaxUniformSteps = 16;
constexpr int kMaxSplitDepth = 24;

Point Limit(Point p) {
  return {std::clamp(p.x, -kCoordinateLimit, kCoordinateLimit),
          std::clamp(p.y, -kCoordinateLimit, kCoordinateLimit)};
}

bool Outside(Point a, Point b, Point c, const DeviceBox& box) {
  return (a.x <= box.x0 && b.x <= box.x0 && c.x <= box.x0) ||
         (a.x >= box.x1 && b.x >= box.x1 && c.x >= box.x1) ||
         (a.y <= box.y0 && b.y <= box.y0 && c.y <= box.y0) ||
         (a.y >= box.y1 && b.y >= box.y1 && c.y >= box.y1);
}

// Uniform steps: the largest distance between a quadratic and a chord over a parameter
// step 1/n is |p0 - 2 p1 + p2| / (4 n^2). Returns kMaxUniformSteps + 1 for "more than
// kMaxUniformSteps"; counting up keeps square roots out of the per-glyph work.
int CurveSteps(Point p0, Point p1, Point p2) {
  double dx = p0.x - 2 * p1.x + p2.x;
  double dy = p0.y - 2 * p1.y + p2.y;
  double bend_squared = dx * dx + dy * dy;
  int n = 1;
  while (n <= kMaxUniformSteps) {
    double reach = 4 * kFlatnessPx * n * n;
    if (reach * reach >= bend_squared) break;
    ++n;
  }
  return n;
}

Point Mid(Point a, Point b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

// Appends the curve from s (already in `out`) through control c to e, without s.
void AddCurve(Point s, Point c, Point e, const DeviceBox& visible, int depth,
              std::vector<Point>& out) {
  if (Outside(s, c, e, visible)) {
    out.push_back(e);
    return;
  }
  const int steps = CurveSteps(s, c, e);
  if (steps > kMaxUniformSteps && depth < kMaxSplitDepth) {
    Point sc = Mid(s, c), ce = Mid(c, e), m = Mid(sc, ce);
    AddCurve(s, sc, m, visible, depth + 1, out);
    AddCurve(m, ce, e, visible, depth + 1, out);
    return;
  }
  const int n = std::min(steps, kMaxUniformSteps);
  for (int i = 1; i < n; ++i) {
    double t = static_cast<double>(i) / n;
    double u = 1 - t;
    out.push_back({u * u * s.x + 2 * u * t * c.x + t * t * e.x,
                   u * u * s.y + 2 * u * t * c.y + t * t * e.y});
  }
  out.push_back(e);
}

}  // namespace

bool Flatten(const Path& path, const DeviceBox& visible, FlatPath& out) {
  out.Clear();
  for (Point p : path.points) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  }
  std::size_t next_point = 0;
  auto take = [&]() -> Point {
    // A truncated path (verbs without their points) reads the origin instead.
    return next_point < path.points.size() ? Limit(path.points[next_point++]) : Point{};
  };
  auto open_subpath = [&](Point start) {
    out.subpaths.push_back({static_cast<int>(out.points.size()), 0, false, false});
    out.points.push_back(start);
  };
  auto current = [&]() -> FlatPath::Subpath* {
    if (out.subpaths.empty() || out.subpaths.back().end != 0) return nullptr;
    return &out.subpaths.back();
  };
  auto finish = [&](bool closed) {
    if (FlatPath::Subpath* s = current()) {
      s->end = static_cast<int>(out.points.size());
      s->closed = closed;
    }
  };

  for (PathVerb verb : path.verbs) {
    switch (verb) {
      case PathVerb::kMove:
        finish(false);
        open_subpath(take());
        break;
      case PathVerb::kLine: {
        Point p = take();
        if (!current()) open_subpath({});
        current()->has_segments = true;
        out.points.push_back(p);
        break;
      }
      case PathVerb::kQuad: {
        Point c = take();
        Point e = take();
        if (!current()) open_subpath({});
        current()->has_segments = true;
        AddCurve(out.points.back(), c, e, visible, 0, out.points);
        break;
      }
      case PathVerb::kClose: {
        FlatPath::Subpath* s = current();
        if (!s) break;
        Point start = out.points[s->begin];
        finish(true);
        // Drawing may go on from where the closed subpath started.
        open_subpath(start);
        break;
      }
    }
  }
  finish(false);
  // Drop the empty subpaths a Close or MoveTo leaves behind.
  std::erase_if(out.subpaths, [](const FlatPath::Subpath& s) { return !s.has_segments; });

  bool first = true;
  for (const FlatPath::Subpath& s : out.subpaths) {
    for (int i = s.begin; i < s.end; ++i) {
      Point p = out.points[i];
      if (first) out.bounds = {p.x, p.y, p.x, p.y};
      first = false;
      out.bounds.x0 = std::min(out.bounds.x0, p.x);
      out.bounds.y0 = std::min(out.bounds.y0, p.y);
      out.bounds.x1 = std::max(out.bounds.x1, p.x);
      out.bounds.y1 = std::max(out.bounds.y1, p.y);
    }
  }
  return true;
}

}  // namespace tovra::raster
