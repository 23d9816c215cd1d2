#include "tools/movie_builder/sprites.h"

#include "tools/movie_builder/timeline.h"
#include "tools/movie_builder/units.h"

namespace tovra::movie {
namespace {

constexpr double kQuarterTurn = 90;

// 7 frames: the light-grey bar that runs down the stage's left edge, and beside
// it two copies of the address on end, reading downwards and scrolling up.
swf::DefineSprite Ticker() {
  constexpr double kBarCentreX = -218;  // the bar's left edge meets the stage's
  constexpr double kTextX = -166;       // just right of the bar
  constexpr double kFirstCopyY = -60, kCopyGap = 290, kStep = 27.8;
  constexpr int kFrames = 7;
  std::vector<swf::Tag> tags{Place(1, kBarId, Translate(kBarCentreX, 0))};
  for (int frame = 0; frame < kFrames; ++frame) {
    const double y = kFirstCopyY - kStep * frame;
    const swf::Matrix first = RotateTranslate(kQuarterTurn, kTextX, y);
    const swf::Matrix second = RotateTranslate(kQuarterTurn, kTextX, y + kCopyGap);
    if (frame == 0) {
      tags.push_back(Place(2, kRoundedTextId, first));
      tags.push_back(Place(3, kRoundedTextId, second));
    } else {
      tags.push_back(Move(2, first));
      tags.push_back(Move(3, second));
    }
    tags.push_back(ShowFrame());
  }
  return Sprite(kTickerId, std::move(tags));
}

// 4 frames: the gradient panel with a row of blocks along its top and bottom
// edges; each row is two runs end to end, sliding right.
swf::DefineSprite Film() {
  constexpr int kFrames = 4;
  const double cx = (kPanelsCentreX - kFilmX) / kFilmScaleX;
  const double cy = (kPanelsCentreY - kFilmY) / kFilmScaleY;
  constexpr double kRowInset = 4 + kBlockHeight / 2;  // from the panel's edge
  const double top = cy - kFilmPanelHeight / 2 + kRowInset;
  const double bottom = cy + kFilmPanelHeight / 2 - kRowInset;
  const double run = kBlocksPerRun * kBlockPitch;
  std::vector<swf::Tag> tags{Place(1, kFilmPanelId, Translate(cx, cy))};
  for (int frame = 0; frame < kFrames; ++frame) {
    const double x = cx - run + kBlockStep * frame;
    const swf::Matrix runs[] = {Translate(x, top), Translate(x + run, top),
                                Translate(x, bottom), Translate(x + run, bottom)};
    for (std::uint16_t i = 0; i < 4; ++i) {
      const std::uint16_t depth = static_cast<std::uint16_t>(2 + i);
      tags.push_back(frame == 0 ? Place(depth, kBlockRowId, runs[i]) : Move(depth, runs[i]));
    }
    tags.push_back(ShowFrame());
  }
  return Sprite(kFilmId, std::move(tags));
}

// 100 frames: the smaller panel, and the photograph strip passing across it
// from far left to right, once a cycle.
swf::DefineSprite PhotoRide() {
  constexpr int kFrames = 100;
  constexpr double kFirstX = -1103, kLastX = 361;
  constexpr double kPanelScaleX = 0.88, kPanelScaleY = 0.80;
  const double cx = kPanelsCentreX - kPhotoRideX, cy = kPanelsCentreY - kPhotoRideY;
  std::vector<swf::Tag> tags{
      Place(1, kPhotoPanelId, ScaleTranslate(kPanelScaleX, kPanelScaleY, cx, cy))};
  for (int frame = 0; frame < kFrames; ++frame) {
    const swf::Matrix at = Translate(kFirstX + (kLastX - kFirstX) * frame / (kFrames - 1), cy);
    tags.push_back(frame == 0 ? Place(2, kStripId, at) : Move(2, at));
    tags.push_back(ShowFrame());
  }
  return Sprite(kPhotoRideId, std::move(tags));
}

// 5 frames: the navy square turning an eighth of a turn a frame.
swf::DefineSprite Spinner() {
  constexpr int kFrames = 5;
  constexpr double kStepDegrees = 45;
  std::vector<swf::Tag> tags;
  for (int frame = 0; frame < kFrames; ++frame) {
    const swf::Matrix turned = RotateTranslate(kStepDegrees * frame, 0, 0);
    tags.push_back(frame == 0 ? Place(1, kSquareId, turned) : Move(1, turned));
    tags.push_back(ShowFrame());
  }
  return Sprite(kSpinnerId, std::move(tags));
}

// 141 frames: nothing until frame 86, then the address (condensed) fades in
// over nine frames and out over ten; frame 105 sends the sprite back to its
// first frame, so frames 106 to 141 never show.
swf::DefineSprite Fader() {
  constexpr int kFrames = 141;
  constexpr int kFadeInFirst = 86, kFull = 95, kFadeOutLast = 105;
  constexpr double kTextScale = 0.62;
  constexpr double kTextDrop = 16;  // clear of the film's lower row of blocks
  std::vector<swf::Tag> tags;
  for (int frame = 1; frame <= kFrames; ++frame) {
    if (frame == kFadeInFirst) {
      tags.push_back(Place(1, kCondensedTextId, ScaleTranslate(kTextScale, kTextScale, 0, kTextDrop),
                           OpacityTransform(0)));
    } else if (frame > kFadeInFirst && frame <= kFull) {
      const double opacity = double(frame - kFadeInFirst) / (kFull - kFadeInFirst);
      tags.push_back(Move(1, std::nullopt, OpacityTransform(opacity)));
    } else if (frame > kFull && frame <= kFadeOutLast) {
      const double opacity = 1.0 - double(frame - kFull) / (kFadeOutLast - kFull);
      tags.push_back(Move(1, std::nullopt, OpacityTransform(opacity)));
    } else if (frame == kFadeOutLast + 1) {
      tags.push_back(Remove(1));
    }
    if (frame == kFadeOutLast) {
      swf::DoAction rewind;
      rewind.actions = {{swf::action::kGotoFrame, {0, 0}}, {swf::action::kPlay, {}}};
      tags.push_back({rewind});
    }
    tags.push_back(ShowFrame());
  }
  return Sprite(kFaderId, std::move(tags));
}

}  // namespace

std::vector<swf::DefineSprite> Sprites() {
  return {Ticker(), Film(), PhotoRide(), Spinner(), Fader()};
}

}  // namespace tovra::movie
