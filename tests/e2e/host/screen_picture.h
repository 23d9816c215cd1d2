// The whole virtual display at one moment, read through ImageMagick's import.
#pragma once

#include <filesystem>
#include <string>

#include "display.h"

namespace tovra::e2e {

struct ScreenPicture {
  int width = 0;
  int height = 0;
  std::string rgb;  // 3 bytes a pixel, rows top to bottom

  Rgb At(int x, int y) const;
  // As a binary PPM, for a look after a failure.
  void Save(const std::filesystem::path& path) const;
};

// Throws std::runtime_error when import fails or gives no picture.
ScreenPicture TakeScreenPicture();

}  // namespace tovra::e2e
