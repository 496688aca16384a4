#pragma once

// The pictures shown before the first frame (the splash's photograph and the
// window icon) are laid out by the build as the screen takes them, so that the
// program decodes no picture and loads no image plugin at start. The build's
// own tool (tools/screenpicture) writes each as this header, then its rows of
// pixels one after another, width × 4 bytes each, all in the byte order of the
// machine that builds it.

#include <QtGlobal>

class QByteArray;
class QImage;
class QString;

namespace screenpicture {

// Tells the layout apart, and a file of the other byte order.
inline constexpr quint32 layoutMark = 0x4b585031;

struct Header
{
    quint32 mark = layoutMark;
    quint32 width = 0;
    quint32 height = 0;
    quint32 format = 0; // QImage::Format_RGB32, or Format_ARGB32_Premultiplied where it is transparent
};

// The picture laid out in data; a null image when data is not this layout whole.
QImage fromLayout(const QByteArray &data);

// The picture of a resource in this layout; a null image when the resource is
// missing or not in this layout whole.
QImage read(const QString &resourcePath);

} // namespace screenpicture
