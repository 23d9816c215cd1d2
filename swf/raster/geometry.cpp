/*
 * Implements transform composition and inversion, plus the path builders: MoveTo and LineTo each
 * add one verb and one point, QuadTo adds one verb and two points, and Close adds a verb alone.
 * This keeps the verbs and points in step for Flatten to read back.
 */
#include "swf/raster/geometry.h"

#include <cmath>

namespace tovra::raster {

Transform Transform::Then(const Transform& n) const {
  // The result substitutes this map into `next`. For example, Translate(3, 0).Then(Scale(2, 2))
  // gives tx = 2*3 = 6, so the shift is scaled along with the point.
  return {n.a * a + n.c * b,       n.b * a + n.d * b,       n.a * c + n.c * d,
          n.b * c + n.d * d,       n.a * tx + n.c * ty + n.tx, n.b * tx + n.d * ty + n.ty};
}

std::optional<Transform> Transform::Inverse() const {
  double det = Determinant();
  // This rejects a zero or non-finite determinant. A determinant that is tiny but non-zero still
  // gets through here, and its overflowing quotients are caught by the check below.
  if (det == 0 || !std::isfinite(det)) return std::nullopt;
  Transform r{d / det, -b / det, -c / det, a / det, 0, 0};
  // The translation is minus the inverse's linear part applied to the old translation, so
  // r.Apply(Apply(p)) returns p.
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  if (!std::isfinite(r.a) || !std::isfinite(r.b) || !std::isfinite(r.c) ||
      !std::isfinite(r.d) || !std::isfinite(r.tx) || !std::isfinite(r.ty)) {
    return std::nullopt;
  }
  return r;
}

void Path::MoveTo(Point p) {
  verbs.push_back(PathVerb::kMove);
  points.push_back(p);
}

void Path::LineTo(Point p) {
  verbs.push_back(PathVerb::kLine);
  points.push_back(p);
}

void Path::QuadTo(Point control, Point end) {
  verbs.push_back(PathVerb::kQuad);
  points.push_back(control);
  points.push_back(end);
}

void Path::Close() { verbs.push_back(PathVerb::kClose); }

Path Path::Transformed(const Transform& t) const {
  Path out;
  out.verbs = verbs;
  out.points.reserve(points.size());
  for (Point p : points) out.points.push_back(t.Apply(p));
  return out;
}

}  // namespace tovra::raster
