#pragma once

// The scans of a JPEG file, counted from its markers before the picture is
// decoded. Plain C++, like the GIF walk, so that the fuzz target drives it alone.

#include <cstddef>
#include <span>

// A progressive JPEG is decoded scan after scan over the whole picture, even
// a scan that holds no data: 10 000 empty scans in 122 kB of a 1024 x 1024
// picture took 1.35 s to decode. Encoders write about 10 scans (3 for a
// baseline colour picture); a picture with more than this many is not decoded.
inline constexpr std::size_t largestScanCount = 100;

// The number of scans (SOS markers) from the start of image to its end, or to
// where the data end; the count stops once it passes largestScanCount. Zero
// when the data do not start as a JPEG does.
std::size_t countJpegScans(std::span<const unsigned char> data);
