/*
 * Assembles the whole movie description in one pass: header fields, background, bitmaps, shapes,
 * fonts and texts, sprites, and finally the placements and the one ShowFrame of the main timeline.
 * Tags are appended in definition order so each character is defined before anything refers to it.
 * The photos and picture bitmap come before the shapes that fill with them, fonts come before the
 * texts, and all of these come before the placements. The loaded photos and picture are reused by
 * both the bitmap tags and the shapes, so sizes and ids agree. Exceptions from any loader pass
 * straight through.
 */
#include "tools/movie_builder/movie.h"

#include "tools/movie_builder/embedded_font.h"
#include "tools/movie_builder/layout.h"
#include "tools/movie_builder/photos.h"
#include "tools/movie_builder/picture.h"
#include "tools/movie_builder/shapes.h"
#include "tools/movie_builder/sprites.h"
#include "tools/movie_builder/static_text.h"
#include "tools/movie_builder/timeline.h"
#include "tools/movie_builder/units.h"

namespace tovra::movie {
namespace {

constexpr std::uint8_t kSwfVersion = 5;
constexpr std::uint16_t kFramesPerSecond = 12;
constexpr int kFixed8One = 256;  // the header's frame rate is 8.8 fixed point

constexpr double kTextHeight = 38;
// The picture is drawn smaller than its pixels, keeping its proportions.
constexpr double kPictureWidth = 220, kPictureHeight = 397;

// The picture as a faint green ghost: red and blue gone, green and opacity
// lowered by fixed amounts (not scaled, so the faint parts vanish).
swf::ColorTransform GreenGhost() {
  swf::ColorTransform cx;
  cx.mult = {0, kMultOne, 0, kMultOne};
  // The adds are applied after the multipliers, on a 0 to 255 scale. With kMultOne leaving a
  // channel as it is, a fully opaque pixel ends at opacity 162, and any pixel at opacity 93 or
  // below vanishes.
  cx.add = {0, -51, 0, -93};
  return cx;
}

}  // namespace

swf::Movie BuildMovie(const MovieSources& sources) {
  swf::Movie movie;
  movie.version = kSwfVersion;
  // The 550 x 400 pixel stage is converted with Px. The Rect order is x min, x max, y min, y max.
  movie.frame_size = {0, Px(kStageWidth), 0, Px(kStageHeight)};
  // 12 * 256 = 3072, which the header reads as 12.0 frames per second.
  movie.frame_rate = kFramesPerSecond * kFixed8One;
  // The main timeline holds a single frame; all movement comes from the sprites placed on it.
  movie.frame_count = 1;
  auto& tags = movie.tags;
  tags.push_back({swf::SetBackgroundColor{kWhite}});

  const std::vector<Photo> photos = LoadPhotos(sources.photos);
  for (swf::Tag& tag : PhotoTags(photos, kFirstPhotoId)) tags.push_back(std::move(tag));
  const IndexedPicture picture = ReadIndexedPng(sources.picture);
  tags.push_back({LosslessTag(picture, kPictureBitmapId)});

  tags.push_back({StageGradientShape(kStageGradientId)});
  tags.push_back({GradientPanelShape(kFilmPanelId, kFilmPanelWidth, kFilmPanelHeight)});
  tags.push_back({GradientPanelShape(kPhotoPanelId, kPhotoPanelWidth, kPhotoPanelHeight)});
  tags.push_back({OutlinedBoxShape(kBarId, kBarWidth, kBarHeight, kLightGrey)});
  tags.push_back({BlockRowShape(kBlockRowId, kBlocksPerRun, kBlockPitch, kBlockWidth, kBlockHeight)});
  tags.push_back({OutlinedBoxShape(kSquareId, kSquareSide, kSquareSide, kNavy)});
  tags.push_back({PictureShape(kPictureShapeId, kPictureBitmapId, picture.width, picture.height,
                               kPictureWidth, kPictureHeight)});
  tags.push_back({PhotoStripShape(kStripId, photos, kFirstPhotoId, kStripWidth, kStripHeight,
                                  kStripPhotoHeight)});

  // Both fonts carry only the characters of kAddress, so the two texts can only show that address.
  const std::string glyphs = DistinctCharacters(kAddress);
  const EmbeddedFont rounded =
      LoadEmbeddedFont(sources.rounded_font, "Comic Sans MS", glyphs, kRoundedFontId);
  const EmbeddedFont condensed =
      LoadEmbeddedFont(sources.condensed_font, "ArenaCondensed", glyphs, kCondensedFontId);
  // Each font's definition tag is followed by its info tag, the rounded font first.
  for (const EmbeddedFont* font : {&rounded, &condensed}) {
    tags.push_back({font->font});
    tags.push_back({font->info});
  }
  tags.push_back({StaticText(kRoundedTextId, rounded, kAddress, kTextHeight, kLightGrey)});
  tags.push_back({StaticText(kCondensedTextId, condensed, kAddress, kTextHeight, kLightGrey)});

  // Sprites come after every shape and text, so anything they place is already defined.
  for (swf::DefineSprite& sprite : Sprites()) tags.push_back({std::move(sprite)});

  // The single frame, back to front: where each element stands on the stage
  // (pixels), its scale, and how its colours change.
  struct Placement {
    std::uint16_t depth, character;
    double x, y, scale_x, scale_y;
    swf::ColorTransform color;
  };
  // Depths rise back to front and must differ. The spinner is placed twice, at depths 28 and 30,
  // as two separate instances of one character.
  const Placement placements[] = {
      {1, kStageGradientId, 0, 0, 1, 1, {}},
      {2, kTickerId, 240, 201, 0.98, 0.98, OpacityTransform(0.32)},
      {7, kPictureShapeId, 347, 199, 1, 1, GreenGhost()},
      {8, kFilmId, kFilmX, kFilmY, kFilmScaleX, kFilmScaleY, {}},
      {16, kPhotoRideId, kPhotoRideX, kPhotoRideY, 1, 1, {}},
      {28, kSpinnerId, 509, 136, 0.4, 0.4, {}},
      {30, kSpinnerId, 191, 136, 0.4, 0.4, {}},
      {32, kFaderId, 154, 188, 0.64, 0.64, {}},
  };
  for (const Placement& p : placements) {
    // A default ColorTransform is passed as no transform at all rather than as an explicit
    // identity.
    const bool plain_colours = p.color == swf::ColorTransform{};
    tags.push_back(Place(p.depth, p.character, ScaleTranslate(p.scale_x, p.scale_y, p.x, p.y),
                         plain_colours ? std::nullopt : std::optional(p.color)));
  }
  // This ShowFrame ends the single frame counted by frame_count.
  tags.push_back(ShowFrame());
  return movie;
}

}  // namespace tovra::movie
