#include "jpegscans.h"

namespace {

constexpr unsigned char markerByte = 0xFF;
constexpr unsigned char startOfImage = 0xD8;
constexpr unsigned char endOfImage = 0xD9;
constexpr unsigned char startOfScan = 0xDA;

// Markers that stand alone, without a length: the restarts and TEM.
constexpr bool standsAlone(unsigned char marker)
{
    return (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01;
}

} // namespace

std::size_t countJpegScans(std::span<const unsigned char> data)
{
    if (data.size() < 2 || data[0] != markerByte || data[1] != startOfImage)
        return 0;
    std::size_t scans = 0;
    std::size_t pos = 2;
    while (pos + 1 < data.size() && scans <= largestScanCount) {
        if (data[pos] != markerByte) {
            ++pos; // garbage between segments, which the decoder skips too
            continue;
        }
        const unsigned char marker = data[pos + 1];
        if (marker == markerByte) {
            ++pos; // a fill byte before the marker
            continue;
        }
        pos += 2;
        if (marker == endOfImage)
            break;
        if (standsAlone(marker) || marker == 0x00)
            continue;
        if (pos + 1 >= data.size())
            break;
        const std::size_t length = std::size_t(data[pos]) << 8 | data[pos + 1];
        pos += length < 2 ? 2 : length;
        if (marker != startOfScan)
            continue;
        ++scans;
        // The coded data: a 0xFF in them is followed by 0x00 or a restart;
        // any other byte after 0xFF is the next marker.
        while (pos + 1 < data.size()
               && !(data[pos] == markerByte && data[pos + 1] != 0x00 && !standsAlone(data[pos + 1])))
            ++pos;
    }
    return scans;
}
