// The nine photographs of the strip: read from the committed JPEG files and
// turned into bitmap tags. Two of them share one set of JPEG tables
// (JPEGTables + DefineBits); the others carry their own (DefineBitsJPEG2).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "swf/format/types.h"
#include "tools/movie_builder/jpeg_parts.h"

namespace tovra::movie {

struct Photo {
  std::string name;
  JpegSize size;
  bool shares_tables = false;
  Bytes jpeg;
};

// In the order they stand in the strip, left to right. Throws when a file is
// missing or not of the size the movie's layout expects.
std::vector<Photo> LoadPhotos(const std::filesystem::path& folder);

// The bitmap tags, ids first_id, first_id + 1, ... in strip order, the tables
// tag ahead of the first image that uses it. Throws when the photographs meant
// to share tables do not carry identical ones.
std::vector<swf::Tag> PhotoTags(const std::vector<Photo>& photos, std::uint16_t first_id);

Bytes ReadFileBytes(const std::filesystem::path& path);

}  // namespace tovra::movie
