// The files the host build made, read once for all tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "swf/format/types.h"

namespace tovra::movie::testing {

using Bytes = std::vector<std::uint8_t>;

const Bytes& MovieBytes();   // <host build>/movie/tovra.swf
const Bytes& StateBytes();   // <host build>/movie/swflash.state
const swf::Movie& Movie();   // tovra.swf as the format reader sees it

// Tags of one kind, at the top level or inside a sprite.
template <typename T>
std::vector<const T*> All(const std::vector<swf::Tag>& tags) {
  std::vector<const T*> found;
  for (const swf::Tag& tag : tags) {
    if (const T* body = std::get_if<T>(&tag.body)) found.push_back(body);
  }
  return found;
}

const swf::DefineSprite& SpriteWithFrames(int frames);
const swf::DefineShape& ShapeWithId(std::uint16_t id);

}  // namespace tovra::movie::testing
