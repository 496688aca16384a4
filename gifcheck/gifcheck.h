#pragma once

// The block structure of a GIF file, walked before the picture is decoded.
// Plain C++, so that a fuzz target can drive it without a window system.

#include <span>

// The largest width or height of a picture the program decodes. The sketch box
// shows at most 210 x 178 pixels of a picture (105 x 89 at twice the size), and
// a picture is decoded whole whatever part of it is shown: a progressive JPEG
// of 4096 pixels a side takes half a second and more at every click. At 1024 a
// side a picture is five times the box and decodes in a few milliseconds.
inline constexpr int largestPictureSide = 1024;

enum class GifCheck {
    Whole,    // the blocks run whole from the signature to the trailer
    NotGif,   // no GIF signature
    CutOff,   // the data end, or turn to garbage, before the trailer
    TooLarge, // the screen or a frame reaches beyond largestPictureSide
};

// Walks the blocks of a GIF from its signature to its trailer without reading
// the picture data. Every size the file declares counts, the logical screen's
// and each frame's (with its offset), since the decoder may take either as
// the size of the picture it makes. Bytes after the trailer are never read.
GifCheck checkGif(std::span<const unsigned char> data);
