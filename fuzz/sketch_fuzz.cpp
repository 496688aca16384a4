// Fuzz target of the core sketch loader: any bytes as the content of a sketch
// file. The walk over the GIF's blocks (checkGif) and the count of a JPEG's
// scans (countJpegScans) must never read outside the data, and what the
// loader then hands to Qt's image readers (decodeSketch)
// must come back as a null image or a picture within the size bound. Qt is not
// instrumented, but it is called exactly as the program calls it, so a picture
// that slips past the checks shows as a too-large picture, a hang (-timeout)
// or a huge allocation (-malloc_limit_mb).
//
// Any broken rule prints the reason and the input and aborts.

#include "broken_rule.h"
#include "gifcheck.h"
#include "jpegscans.h"
#include "app/sketch.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QImage>
#include <QtGlobal>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

namespace {

using broken_rule::fail;

const char *checkName(GifCheck check)
{
    switch (check) {
    case GifCheck::Whole:
        return "whole";
    case GifCheck::NotGif:
        return "not a GIF";
    case GifCheck::CutOff:
        return "cut off";
    case GifCheck::TooLarge:
        return "too large";
    }
    return "?";
}

bool hasGifSignature(std::span<const unsigned char> data)
{
    const auto starts = [&data](const char *signature) {
        for (std::size_t i = 0; i < 6; ++i) {
            if (i >= data.size() || data[i] != static_cast<unsigned char>(signature[i]))
                return false;
        }
        return true;
    };
    return starts("GIF87a") || starts("GIF89a");
}

// Qt's warnings about broken pictures would drown the fuzzer's own output.
void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qInstallMessageHandler(quiet);
    // The image plugins are found through the application's library paths.
    static QCoreApplication application(*argc, *argv);
    // Loads the GIF plugin once, before the first input, so that its one-time
    // set-up does not count against any input.
    static const char tiny[] = "GIF89a\1\0\1\0\x80\0\0\0\0\0\xff\xff\xff,\0\0\0\0\1\0\1\0\0\2\2\x44\1\0;";
    decodeSketch(QByteArray(tiny, sizeof tiny - 1));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    broken_rule::current = {"sketch_fuzz", data, size};
    const std::span<const unsigned char> bytes(data, size);

    const GifCheck check = checkGif(bytes);
    if ((check == GifCheck::NotGif) != (size < 13 || !hasGifSignature(bytes)))
        fail("checkGif says %s of %zu bytes", checkName(check), size);
    if (check == GifCheck::Whole) {
        // The walk stops at the trailer: whatever follows it changes nothing.
        std::vector<unsigned char> longer(bytes.begin(), bytes.end());
        longer.insert(longer.end(), {0x2C, 0xFF, 0xFF, 0x00});
        if (const GifCheck again = checkGif(longer); again != GifCheck::Whole)
            fail("a whole GIF is %s with bytes after its trailer", checkName(again));
    }

    // The count of a JPEG's scans stops just past its bound.
    if (const std::size_t scans = countJpegScans(bytes); scans > largestScanCount + 1)
        fail("countJpegScans counted %zu scans", scans);

    const QImage image = decodeSketch(QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (image.isNull())
        return 0;
    if (image.width() > largestPictureSide || image.height() > largestPictureSide)
        fail("a %d x %d picture was decoded", image.width(), image.height());
    if (hasGifSignature(bytes) && check != GifCheck::Whole)
        fail("a GIF that is %s was decoded to %d x %d", checkName(check), image.width(), image.height());
    return 0;
}
