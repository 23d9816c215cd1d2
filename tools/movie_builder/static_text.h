// A static text: one line in one embedded font, centred on the text's origin.
#pragma once

#include <cstdint>
#include <string>

#include "swf/format/types.h"
#include "tools/movie_builder/embedded_font.h"

namespace tovra::movie {

// `height_px` is the EM square's height on the stage. The line is centred
// horizontally on x = 0 and its capitals roughly vertically on y = 0.
swf::DefineText StaticText(std::uint16_t id, const EmbeddedFont& font, const std::string& text,
                           double height_px, swf::Rgba color);

}  // namespace tovra::movie
