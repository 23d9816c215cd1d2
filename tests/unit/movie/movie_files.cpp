/*
 * Loads the movie file and the stored-state file once each into function-local statics, and parses
 * the movie once on first use. It finds a sprite by frame count, or a shape by id, by scanning the
 * parsed movie's top-level tags, and throws when nothing matches.
 */
#include "movie_files.h"

#include <stdexcept>

#include "swf/format/reader.h"
#include "tools/movie_builder/photos.h"

namespace tovra::movie::testing {

const Bytes& MovieBytes() {
  static const Bytes bytes = ReadFileBytes(TOVRA_MOVIE_DIR "/tovra.swf");
  return bytes;
}

const Bytes& StateBytes() {
  static const Bytes bytes = ReadFileBytes(TOVRA_MOVIE_DIR "/swflash.state");
  return bytes;
}

const swf::Movie& Movie() {
  static const swf::Movie movie = swf::ReadMovie(MovieBytes());
  return movie;
}

// Returns the first sprite in tag order with that frame count, so a frame count picks out one
// sprite only while no two sprites share it.
const swf::DefineSprite& SpriteWithFrames(int frames) {
  for (const auto* sprite : All<swf::DefineSprite>(Movie().tags)) {
    if (sprite->frame_count == frames) return *sprite;
  }
  throw std::runtime_error(std::string("no sprite of ") + std::to_string(frames) + " frames");
}

const swf::DefineShape& ShapeWithId(std::uint16_t id) {
  for (const auto* shape : All<swf::DefineShape>(Movie().tags)) {
    if (shape->id == id) return *shape;
  }
  throw std::runtime_error(std::string("no shape ") + std::to_string(id));
}

}  // namespace tovra::movie::testing
