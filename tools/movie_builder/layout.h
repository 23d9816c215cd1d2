// Character ids and the geometry the shapes and the sprites agree on. Sizes and
// positions are in pixels of the space they are drawn in (a sprite's own space
// for its contents, the stage for the main timeline).
#pragma once

#include <cstdint>

namespace tovra::movie {

// ---- character ids, in the order they are defined ------------------------
inline constexpr std::uint16_t kFirstPhotoId = 1;  // nine photographs: 1..9
inline constexpr std::uint16_t kPictureBitmapId = 10;
inline constexpr std::uint16_t kStageGradientId = 11;
inline constexpr std::uint16_t kFilmPanelId = 12;
inline constexpr std::uint16_t kPhotoPanelId = 13;
inline constexpr std::uint16_t kBarId = 14;
inline constexpr std::uint16_t kBlockRowId = 15;
inline constexpr std::uint16_t kSquareId = 16;
inline constexpr std::uint16_t kPictureShapeId = 17;
inline constexpr std::uint16_t kStripId = 18;
inline constexpr std::uint16_t kRoundedFontId = 19;
inline constexpr std::uint16_t kCondensedFontId = 20;
inline constexpr std::uint16_t kRoundedTextId = 21;
inline constexpr std::uint16_t kCondensedTextId = 22;
inline constexpr std::uint16_t kTickerId = 23;     // 7 frames: the bar down the left edge
inline constexpr std::uint16_t kFilmId = 24;       // 4 frames: panel with sliding blocks
inline constexpr std::uint16_t kPhotoRideId = 25;  // 100 frames: the photograph strip
inline constexpr std::uint16_t kSpinnerId = 26;    // 5 frames: the turning square
inline constexpr std::uint16_t kFaderId = 27;      // 141 frames: the address fading

// ---- shapes ---------------------------------------------------------------
inline constexpr double kFilmPanelWidth = 457, kFilmPanelHeight = 201;
inline constexpr double kPhotoPanelWidth = 362, kPhotoPanelHeight = 80;
inline constexpr double kBarWidth = 54, kBarHeight = 408;
inline constexpr double kSquareSide = 236;
// The blocks slide one pitch in the film's four frames, so its loop is seamless.
inline constexpr int kBlocksPerRun = 14;
inline constexpr double kBlockStep = 10.1;
inline constexpr double kBlockPitch = 4 * kBlockStep;
inline constexpr double kBlockWidth = 24, kBlockHeight = 12;
inline constexpr double kStripWidth = 1097, kStripHeight = 80, kStripPhotoHeight = 79;

// ---- where the film and the photograph ride stand on the stage -------------
// Both panels are centred on this stage point, so the strip runs through the
// middle of the panel with the blocks.
inline constexpr double kPanelsCentreX = 262, kPanelsCentreY = 140;
inline constexpr double kFilmX = 366, kFilmY = 126;
inline constexpr double kFilmScaleX = 0.70, kFilmScaleY = 0.47;
inline constexpr double kPhotoRideX = 631, kPhotoRideY = 195;

}  // namespace tovra::movie
