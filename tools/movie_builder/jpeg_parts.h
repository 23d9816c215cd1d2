// What the movie needs to know of a baseline JPEG file: its size, and how to cut
// it into the shared tables and the image data that uses them.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace tovra::movie {

using Bytes = std::vector<std::uint8_t>;

struct JpegSize {
  int width = 0, height = 0;
};

// From the frame header. Throws std::runtime_error when the data is not a
// JPEG stream with a baseline or progressive frame header.
JpegSize ReadJpegSize(std::span<const std::uint8_t> jpeg);

// The quantisation and Huffman tables as a stream of their own (SOI, the table
// segments in file order, EOI), and the rest (SOI, every other segment, the
// entropy-coded data, EOI). Joining the two as a player does (the tables
// without their EOI, then the image without its SOI) gives the same picture.
struct JpegSplit {
  Bytes tables;
  Bytes image;
};
JpegSplit SplitJpegTables(std::span<const std::uint8_t> jpeg);

// The player's way of making one stream of the two halves again.
Bytes JoinJpegTables(std::span<const std::uint8_t> tables, std::span<const std::uint8_t> image);

}  // namespace tovra::movie
