#include "swf/player/draw_outline.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

namespace tovra::player {
namespace {

using raster::Point;

// One edge as read from the records: a line, or a quadratic curve when it has a control.
struct Edge {
  Point from, to;
  std::optional<Point> control;
  std::uint32_t fill0 = 0, fill1 = 0, line = 0;

  Edge Reversed() const { return {to, from, control, fill0, fill1, line}; }
};

struct LayerEdges {
  const swf::StyleArrays* styles = nullptr;
  std::vector<Edge> edges;
};

std::vector<LayerEdges> ReadEdges(const swf::Shape& shape) {
  std::vector<LayerEdges> layers(1);
  layers[0].styles = &shape.styles;
  Point pen;
  std::uint32_t fill0 = 0, fill1 = 0, line = 0;
  for (const swf::ShapeRecord& record : shape.records) {
    if (const auto* change = std::get_if<swf::StyleChange>(&record)) {
      // New styles start a new layer; the indices in this same record already refer to them.
      if (change->new_styles) {
        layers.push_back({&*change->new_styles, {}});
        fill0 = fill1 = line = 0;
      }
      if (change->move_to) pen = {double((*change->move_to)[0]), double((*change->move_to)[1])};
      if (change->fill0) fill0 = *change->fill0;
      if (change->fill1) fill1 = *change->fill1;
      if (change->line) line = *change->line;
      continue;
    }
    Edge edge{pen, pen, std::nullopt, fill0, fill1, line};
    if (const auto* straight = std::get_if<swf::StraightEdge>(&record)) {
      edge.to = {pen.x + straight->dx, pen.y + straight->dy};
    } else {
      const auto& curve = std::get<swf::CurvedEdge>(record);
      edge.control = Point{pen.x + curve.cx, pen.y + curve.cy};
      edge.to = {edge.control->x + curve.ax, edge.control->y + curve.ay};
    }
    pen = edge.to;
    if (fill0 || fill1 || line) layers.back().edges.push_back(edge);
  }
  return layers;
}

void AppendEdge(raster::Path& path, const Edge& edge) {
  if (edge.control) {
    path.QuadTo(*edge.control, edge.to);
  } else {
    path.LineTo(edge.to);
  }
}

// Joins a fill's edges into closed contours. Edges are joined at either end: even-odd
// filling does not depend on direction, and so a shape whose edges name their fills on
// the wrong sides still closes up. A damaged shape may leave open chains, which
// filling closes.
raster::Path LinkContours(const std::vector<Edge>& edges) {
  auto key = [](Point p) { return std::pair{p.x, p.y}; };
  std::multimap<std::pair<double, double>, std::size_t> by_end;  // both ends of each edge
  for (std::size_t i = 0; i < edges.size(); ++i) {
    by_end.emplace(key(edges[i].from), i);
    by_end.emplace(key(edges[i].to), i);
  }
  std::vector<bool> used(edges.size(), false);
  raster::Path path;
  for (std::size_t first = 0; first < edges.size(); ++first) {
    if (used[first]) continue;
    used[first] = true;
    const Point start = edges[first].from;
    path.MoveTo(start);
    AppendEdge(path, edges[first]);
    Point end = edges[first].to;
    while (end != start) {
      auto [lo, hi] = by_end.equal_range(key(end));
      // Prefer an edge that starts here, so well-formed contours keep their direction.
      auto next = std::find_if(lo, hi, [&](const auto& e) { return !used[e.second] && edges[e.second].from == end; });
      if (next == hi) next = std::find_if(lo, hi, [&](const auto& e) { return !used[e.second]; });
      if (next == hi) break;
      used[next->second] = true;
      const Edge& edge = edges[next->second];
      const Edge oriented = edge.from == end ? edge : edge.Reversed();
      AppendEdge(path, oriented);
      end = oriented.to;
    }
    path.Close();
  }
  return path;
}

OutlineLayer BuildLayer(const LayerEdges& layer) {
  OutlineLayer out;
  out.styles = layer.styles;
  std::map<std::uint32_t, std::vector<Edge>> fill_edges;
  for (const Edge& edge : layer.edges) {
    if (edge.fill0 == edge.fill1) continue;  // the same fill on both sides bounds nothing
    if (edge.fill1) fill_edges[edge.fill1].push_back(edge);
    if (edge.fill0) fill_edges[edge.fill0].push_back(edge.Reversed());
  }
  for (const auto& [style, edges] : fill_edges) out.fills.push_back({style, LinkContours(edges)});

  std::map<std::uint32_t, OutlineStroke> strokes;
  std::map<std::uint32_t, std::pair<Point, std::size_t>> run_start;  // point, first verb
  const Edge* previous = nullptr;
  auto close_run = [&](std::uint32_t style) {
    // A run that came back to where it began is a loop: stroked with a join there, not caps.
    OutlineStroke& stroke = strokes[style];
    const auto [start, first_verb] = run_start[style];
    if (stroke.path.points.back() == start && stroke.path.verbs.size() - first_verb > 2) {
      stroke.path.Close();
    }
  };
  for (const Edge& edge : layer.edges) {
    const bool continues = previous && edge.line && previous->line == edge.line && previous->to == edge.from;
    if (previous && previous->line && !continues) close_run(previous->line);
    if (edge.line && !continues) {
      OutlineStroke& stroke = strokes[edge.line];
      stroke.style = edge.line;
      stroke.path.MoveTo(edge.from);
      run_start[edge.line] = {edge.from, stroke.path.verbs.size() - 1};
    }
    if (edge.line) AppendEdge(strokes[edge.line].path, edge);
    previous = &edge;
  }
  if (previous && previous->line) close_run(previous->line);
  for (auto& [style, stroke] : strokes) out.strokes.push_back(std::move(stroke));
  return out;
}

}  // namespace

Outline BuildOutline(const swf::Shape& shape) {
  Outline outline;
  for (const LayerEdges& layer : ReadEdges(shape)) {
    if (!layer.edges.empty()) outline.layers.push_back(BuildLayer(layer));
  }
  return outline;
}

}  // namespace tovra::player
