/*
 * Reads the nine photographs listed in the fixed kStrip table, checks each file's frame size
 * against the size the table expects, and turns them into bitmap tags. LoadPhotos comes first;
 * PhotoTags takes its result and hands out ids in the same order, so id first_id + i belongs to
 * photos[i], which PhotoStripShape also relies on. Photographs marked as sharing tables are split,
 * and the first one's table stream becomes the single JpegTables tag.
 */
#include "tools/movie_builder/photos.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>

namespace tovra::movie {
namespace {

struct PhotoSource {
  const char* name;
  int width, height;
  // shares_tables selects a DefineBits with the shared tables over a self-contained
  // DefineBitsJpeg2.
  bool shares_tables;
};

// Six large, one middle-sized and the two small ones that share their tables,
// mixed so that neighbours in the strip differ.
constexpr PhotoSource kStrip[] = {
    {"astronaut", 640, 480, false},     {"chelsea", 640, 480, false},
    {"camera", 320, 210, false},        {"coffee", 640, 480, false},
    {"rocket_launch", 250, 188, true},  {"hubble", 640, 480, false},
    {"astronaut_face", 250, 188, true}, {"retina", 640, 480, false},
    {"rocket", 640, 480, false},
};

}  // namespace

Bytes ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  // The whole file is read into memory. An empty file gives empty bytes, which ReadJpegSize then
  // rejects for lacking an SOI.
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

std::vector<Photo> LoadPhotos(const std::filesystem::path& folder) {
  std::vector<Photo> photos;
  for (const PhotoSource& source : kStrip) {
    Photo photo{source.name, {}, source.shares_tables,
                ReadFileBytes(folder / (std::string(source.name) + ".jpg"))};
    // The size comes from the first baseline or progressive frame header.
    photo.size = ReadJpegSize(photo.jpeg);
    if (photo.size.width != source.width || photo.size.height != source.height) {
      throw std::runtime_error(photo.name + ".jpg is " + std::to_string(photo.size.width) + "x" +
                               std::to_string(photo.size.height) + ", expected " +
                               std::to_string(source.width) + "x" +
                               std::to_string(source.height));
    }
    photos.push_back(std::move(photo));
  }
  return photos;
}

std::vector<swf::Tag> PhotoTags(const std::vector<Photo>& photos, std::uint16_t first_id) {
  std::vector<swf::Tag> tags;
  std::optional<Bytes> shared_tables;
  std::uint16_t id = first_id;
  for (const Photo& photo : photos) {
    if (!photo.shares_tables) {
      // The id advances on both paths, so ids stay contiguous in strip order.
      tags.push_back({swf::DefineBitsJpeg2{id++, photo.jpeg}});
      continue;
    }
    JpegSplit split = SplitJpegTables(photo.jpeg);
    // The first sharing photograph defines the tables. Its tag is pushed just before that
    // photograph's DefineBits, so it precedes every image that uses it.
    if (!shared_tables) {
      shared_tables = split.tables;
      tags.push_back({swf::JpegTables{split.tables}});
    } else if (*shared_tables != split.tables) {
      throw std::runtime_error(photo.name + ".jpg does not have the shared JPEG tables");
    }
    // The image part keeps its own SOI, the frame and scan headers, the scan data and the EOI.
    tags.push_back({swf::DefineBits{id++, std::move(split.image)}});
  }
  return tags;
}

}  // namespace tovra::movie
