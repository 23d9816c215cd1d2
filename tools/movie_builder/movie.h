// The sponsor's movie, put together from the committed sources: the stage, the
// pictures, shapes, fonts and texts, the five sprites and the placement of the
// main timeline's single frame.
#pragma once

#include <filesystem>
#include <string>

#include "swf/format/types.h"

namespace tovra::movie {

// The sponsor's web address that both texts show: an example domain, never a
// real one. Its distinct characters are the fonts' glyphs.
inline constexpr char kAddress[] = "tovra.fun.example";

// Where the movie file stood when the control's state was stored; the control
// only carries them. The byte counts of the stored state depend on their lengths.
inline constexpr char16_t kDesignTimeMoviePath[] = u"C:\\Work\\tovrafun.swf";
inline constexpr char16_t kDesignTimeFolder[] = u"C:\\Work";

struct MovieSources {
  std::filesystem::path photos;          // folder of the nine JPEG files
  std::filesystem::path picture;         // the palette PNG
  std::filesystem::path rounded_font;    // glyphs of "Comic Sans MS"
  std::filesystem::path condensed_font;  // glyphs of "ArenaCondensed"
};

// Throws std::runtime_error naming the source that is missing or unusable.
swf::Movie BuildMovie(const MovieSources& sources);

}  // namespace tovra::movie
