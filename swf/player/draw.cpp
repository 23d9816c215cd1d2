#include "swf/player/draw.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "swf/player/draw_mask.h"
#include "swf/player/draw_paint.h"
#include "swf/player/draw_view.h"
#include "swf/player/player.h"

namespace tovra::player {
namespace {

// Glyph outlines live on a square of this many units per text height.
constexpr double kEmSquare = 1024;
// Strokes never get thinner than one device pixel, however far they are scaled down.
constexpr double kMinStrokePixels = 1;
// Shown when neither the host nor the movie sets a background colour.
constexpr swf::Rgba kDefaultBackground{255, 255, 255, 255};
// Masks count by the area they cover, not by their colours: drawn opaque.
constexpr raster::SolidPaint kMaskPaint{raster::PackPixel(255, 255, 255, 255)};
// Clipping layers inside clipping layers beyond this depth are drawn unclipped, so that a
// damaged movie cannot ask for a buffer per level without end.
constexpr int kMaxMaskLevels = 8;

void TransformInto(const raster::Path& from, const raster::Transform& t, raster::Path& to) {
  to.verbs.assign(from.verbs.begin(), from.verbs.end());
  to.points.resize(from.points.size());
  for (std::size_t i = 0; i < from.points.size(); ++i) to.points[i] = t.Apply(from.points[i]);
}

class TreeDrawer {
 public:
  TreeDrawer(const Player& player, DrawCache& cache, raster::PixelBuffer& target)
      : dictionary_(player.dictionary()), cache_(cache), target_(&target) {
    options_.anti_alias = player.settings().quality != Quality::kLow &&
                          player.settings().quality != Quality::kAutoLow;
    smooth_bitmaps_ = SmoothBitmaps(player.settings());
  }

  using DisplayList = std::map<std::uint16_t, DisplayObject>;

  void DrawTimeline(const Timeline& timeline, const raster::Transform& world,
                    const raster::ColorTransform& ct) {
    DrawRange(timeline.display_list.begin(), timeline.display_list.end(), timeline.display_list, world, ct);
  }

  // Back to front; a clipping layer takes the objects up to its clip depth with it.
  void DrawRange(DisplayList::const_iterator it, DisplayList::const_iterator end, const DisplayList& list,
                 const raster::Transform& world, const raster::ColorTransform& ct) {
    while (it != end) {
      const DisplayObject& object = it->second;
      ++it;
      // Inside a mask everything is more mask; a clip depth behind its own layer clips nothing.
      if (object.clip_depth == 0 || mask_mode_) {
        DrawObject(object, world, ct);
        continue;
      }
      auto clipped_end = it;
      while (clipped_end != end && clipped_end->first <= object.clip_depth) ++clipped_end;
      DrawClipped(object, it, clipped_end, list, world, ct);
      it = clipped_end;
    }
  }

 private:
  void DrawObject(const DisplayObject& object, const raster::Transform& world, const raster::ColorTransform& ct) {
    const raster::Transform object_world = ToTransform(object.matrix).Then(world);
    const raster::ColorTransform object_ct = ct.After(ToColorTransform(object.color_transform));
    // Faded out entirely (a fade's first frames): nothing of it or its children can show,
    // whatever their own transforms, as the enclosing transforms apply last.
    if (!mask_mode_ && object_ct.mult_a <= 0 && object_ct.add_a <= 0) return;
    if (object.timeline) {
      DrawTimeline(*object.timeline, object_world, object_ct);
      return;
    }
    const Character* character = dictionary_.Find(object.character_id);
    if (!character) return;
    if (const auto* shape = std::get_if<const swf::DefineShape*>(character)) {
      DrawShape((*shape)->shape, object_world, object_ct);
    } else if (const auto* text = std::get_if<const swf::DefineText*>(character)) {
      DrawText(**text, object_world, object_ct);
    }
  }

  void DrawClipped(const DisplayObject& mask, DisplayList::const_iterator first, DisplayList::const_iterator last,
                   const DisplayList& list, const raster::Transform& world, const raster::ColorTransform& ct) {
    if (first == last) return;  // the mask itself is never shown
    if (mask_level_ >= kMaxMaskLevels) {
      DrawRange(first, last, list, world, ct);
      return;
    }
    const std::size_t level = static_cast<std::size_t>(mask_level_);
    while (cache_.mask_buffers.size() < 2 * (level + 1)) cache_.mask_buffers.emplace_back();
    raster::PixelBuffer& mask_buffer = cache_.mask_buffers[2 * level];
    raster::PixelBuffer& layer_buffer = cache_.mask_buffers[2 * level + 1];
    for (raster::PixelBuffer* buffer : {&mask_buffer, &layer_buffer}) {
      if (buffer->width != target_->width || buffer->height != target_->height) {
        *buffer = raster::PixelBuffer(target_->width, target_->height);
      } else {
        buffer->Clear(raster::kTransparent);
      }
    }
    raster::PixelBuffer* const outer = target_;
    ++mask_level_;
    target_ = &mask_buffer;
    mask_mode_ = true;
    DrawObject(mask, world, ct);
    mask_mode_ = false;
    target_ = &layer_buffer;
    DrawRange(first, last, list, world, ct);
    target_ = outer;
    --mask_level_;
    CompositeThroughMask(layer_buffer, mask_buffer, *target_);
  }

  const Outline& OutlineOf(const swf::Shape& shape) {
    auto found = cache_.outlines.find(&shape);
    if (found == cache_.outlines.end()) found = cache_.outlines.emplace(&shape, BuildOutline(shape)).first;
    return found->second;
  }

  void DrawShape(const swf::Shape& shape, const raster::Transform& world, const raster::ColorTransform& ct) {
    for (const OutlineLayer& layer : OutlineOf(shape).layers) {
      DrawFills(layer, world, ct);
      DrawStrokes(layer, world, ct);
    }
  }

  // All fills of a layer go down in one pass, so that fills meeting along an edge leave
  // no seam of background between them. A lone fill has no neighbours to share with.
  void DrawFills(const OutlineLayer& layer, const raster::Transform& world, const raster::ColorTransform& ct) {
    if (layer.fills.empty()) return;
    if (cache_.fill_paths.size() < layer.fills.size()) cache_.fill_paths.resize(layer.fills.size());
    cache_.shared_fills.clear();
    for (std::size_t i = 0; i < layer.fills.size(); ++i) {
      const OutlineFill& fill = layer.fills[i];
      if (fill.style < 1 || fill.style > layer.styles->fills.size()) continue;
      auto paint = mask_mode_ ? raster::Paint{kMaskPaint}
                              : FillPaint(layer.styles->fills[fill.style - 1], world, ct, dictionary_, smooth_bitmaps_);
      if (!paint) continue;
      if (auto* bitmap = std::get_if<raster::BitmapPaint>(&*paint)) UseRecoloredCopy(*bitmap, cache_.recolored);
      TransformInto(fill.path, world, cache_.fill_paths[i]);
      cache_.shared_fills.push_back({&cache_.fill_paths[i], raster::FillRule::kEvenOdd, *paint});
    }
    if (cache_.shared_fills.size() == 1) {
      const raster::SharedFill& only = cache_.shared_fills[0];
      cache_.rasterizer.Fill(*target_, *only.path, only.rule, only.paint, options_);
    } else {
      cache_.rasterizer.FillShared(*target_, cache_.shared_fills, options_);
    }
  }

  void DrawStrokes(const OutlineLayer& layer, const raster::Transform& world, const raster::ColorTransform& ct) {
    if (layer.strokes.empty() || mask_mode_) return;  // a mask is its fills' area
    // Widths scale with the transform's area scale: exact for uniform scaling.
    const double scale = std::sqrt(std::abs(world.Determinant()));
    for (const OutlineStroke& stroke : layer.strokes) {
      if (stroke.style < 1 || stroke.style > layer.styles->lines.size()) continue;
      const swf::LineStyle& line = layer.styles->lines[stroke.style - 1];
      const double width = std::max(kMinStrokePixels, line.width * scale);
      TransformInto(stroke.path, world, cache_.device_path);
      cache_.rasterizer.Stroke(*target_, cache_.device_path, width,
                               raster::SolidPaint{PaintColor(line.color, ct)}, options_);
    }
  }

  void DrawText(const swf::DefineText& text, const raster::Transform& world, const raster::ColorTransform& ct) {
    const raster::Transform text_world = ToTransform(text.matrix).Then(world);
    const Font* font = nullptr;
    double height = 0, x = 0, y = 0;
    swf::Rgba color;
    for (const swf::TextRecord& record : text.records) {
      if (record.font_id) {
        const Character* character = dictionary_.Find(*record.font_id);
        font = character ? std::get_if<Font>(character) : nullptr;
        height = record.height;
      }
      if (record.color) color = *record.color;
      if (record.x) x = *record.x;
      if (record.y) y = *record.y;
      const raster::SolidPaint paint = mask_mode_ ? kMaskPaint : raster::SolidPaint{PaintColor(color, ct)};
      for (const swf::GlyphEntry& entry : record.glyphs) {
        if (font && font->glyphs && entry.index < font->glyphs->size()) {
          const double em = height / kEmSquare;
          const raster::Transform glyph_world = raster::Transform{em, 0, 0, em, x, y}.Then(text_world);
          DrawGlyph((*font->glyphs)[entry.index], glyph_world, paint);
        }
        x += entry.advance;
      }
    }
  }

  // A glyph is one solid region in the text colour, whichever fill index its edges name.
  void DrawGlyph(const swf::Shape& glyph, const raster::Transform& world, const raster::SolidPaint& paint) {
    for (const OutlineLayer& layer : OutlineOf(glyph).layers) {
      for (const OutlineFill& fill : layer.fills) {
        TransformInto(fill.path, world, cache_.device_path);
        cache_.rasterizer.Fill(*target_, cache_.device_path, raster::FillRule::kEvenOdd, paint, options_);
      }
    }
  }

  const Dictionary& dictionary_;
  DrawCache& cache_;
  raster::PixelBuffer* target_;  // the box, or a clipping layer's buffer
  raster::RasterOptions options_;
  bool smooth_bitmaps_ = false;
  bool mask_mode_ = false;  // drawing a mask: every fill opaque, no strokes
  int mask_level_ = 0;
};

}  // namespace

void DrawMovie(const Player& player, std::shared_ptr<DrawCache>& cache, raster::PixelBuffer& target) {
  if (!cache) cache = std::make_shared<DrawCache>();
  const Settings& settings = player.settings();
  const raster::Transform view = StageToDevice(settings, player.stage(), target.width, target.height);
  TreeDrawer drawer(player, *cache, target);
  const TreeDrawer::DisplayList& list = player.root().display_list;

  // The leading plain objects, and whether the last frame began with the same ones.
  std::vector<BackdropObject> leading;
  auto rest = list.begin();
  for (; rest != list.end() && !rest->second.timeline && rest->second.clip_depth == 0; ++rest) {
    const DisplayObject& o = rest->second;
    leading.push_back({rest->first, o.character_id, o.matrix, o.color_transform});
  }
  Backdrop& backdrop = cache->backdrop;
  const bool same = !leading.empty() && leading == backdrop.objects && target.width == backdrop.width &&
                    target.height == backdrop.height;
  if (same && !backdrop.pixels.pixels.empty()) {
    target.pixels = backdrop.pixels.pixels;
  } else {
    if (settings.window_mode == WindowMode::kTransparent) {
      target.Clear(raster::kTransparent);
    } else {
      const swf::Rgba bg = settings.background.value_or(player.background().value_or(kDefaultBackground));
      target.Clear(raster::Premultiply({bg.r, bg.g, bg.b, 255}));
    }
    drawer.DrawRange(list.begin(), rest, list, view, raster::ColorTransform{});
    if (!same) backdrop = {std::move(leading), target.width, target.height, 0, {}};
    // Taken once the same start has come twice: a start that changes every frame would
    // only pay for a copy it never uses.
    if (!backdrop.objects.empty() && backdrop.uses < 2 && ++backdrop.uses == 2) backdrop.pixels = target;
  }
  drawer.DrawRange(rest, list.end(), list, view, raster::ColorTransform{});
}

}  // namespace tovra::player
