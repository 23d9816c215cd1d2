/*
 * Captures the virtual display by running ImageMagick's import on the root window at 8 bits a
 * channel, then parses the binary PPM it writes to standard output into a ScreenPicture. At reads
 * pixels from it, and Save writes it back out as a PPM.
 */
#include "screen_picture.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "child_process.h"
#include "wine.h"

extern char** environ;

namespace tovra::e2e {
namespace {

constexpr Milliseconds kImportTimeout{20000};
constexpr int kBytesPerPixel = 3;
constexpr int kMaxChannel = 255;

}  // namespace

Rgb ScreenPicture::At(int x, int y) const {
  // Three bytes a pixel, row after row: on a 1024-wide screen, (10, 2) starts at (2*1024+10)*3 =
  // 6174. The point must lie inside the picture.
  const std::size_t at = (static_cast<std::size_t>(y) * width + x) * kBytesPerPixel;
  const auto byte = [&](std::size_t i) {
    // Going through unsigned char keeps bytes above 127 from turning negative.
    return static_cast<int>(static_cast<unsigned char>(rgb[i]));
  };
  return Rgb{byte(at), byte(at + 1), byte(at + 2)};
}

void ScreenPicture::Save(const std::filesystem::path& path) const {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << width << " " << height << "\n" << kMaxChannel << "\n" << rgb;
}

ScreenPicture TakeScreenPicture() {
  // The rig's display replaces any inherited DISPLAY, and every other variable is passed on.
  std::vector<std::string> environment = {"DISPLAY=" + Wine::Get().display()};
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (std::string(*entry).rfind("DISPLAY=", 0) != 0) environment.push_back(*entry);
  }
  ChildProcess import({"/usr/bin/import", "-window", "root", "-depth", "8", "ppm:-"}, environment,
                      Wine::Get().prefix().parent_path() / "screen-picture");
  if (!import.WaitFor(kImportTimeout) || import.exit_code() != 0) {
    throw std::runtime_error("import failed: " + import.Errors());
  }
  // A binary PPM: "P6", width, height, the largest channel value, one blank, the pixels.
  const std::string file = import.Output();
  std::istringstream header(file);
  std::string magic;
  int max_channel = 0;
  ScreenPicture picture;
  header >> magic >> picture.width >> picture.height >> max_channel;
  if (!header || magic != "P6" || max_channel != kMaxChannel || picture.width <= 0 ||
      picture.height <= 0) {
    throw std::runtime_error("import gave no picture");
  }
  // tellg stands just after the max-channel number, and the single whitespace byte after it ends
  // the header.
  const std::size_t start = static_cast<std::size_t>(header.tellg()) + 1;
  const std::size_t size =
      static_cast<std::size_t>(picture.width) * picture.height * kBytesPerPixel;
  if (file.size() < start + size) throw std::runtime_error("import gave a short picture");
  picture.rgb = file.substr(start, size);
  return picture;
}

}  // namespace tovra::e2e
