#pragma once

// The pictures of the windows: the core sketches read from files beside the
// program, and the 2x renditions shown on high-DPI screens and put on paper.

#include <QtGlobal>

class QByteArray;
class QImage;
class QPixmap;
class QString;

// Reads a core sketch from its file. Only a regular file is read: a FIFO or a
// device would hold the window up. A missing, unreadable, cut-off, oversized or
// otherwise broken file gives a null image, never a half-drawn one.
QImage loadSketch(const QString &path);

// Decodes the content of a sketch file, with the checks of loadSketch: a GIF
// must be whole, a JPEG may have no more than largestScanCount scans, and no
// picture larger than largestPictureSide on a side is decoded at all.
QImage decodeSketch(const QByteArray &data);

// Where the 2x rendition of a picture lies: "PIC/TR1.GIF" -> "PIC/TR1@2x.GIF".
QString doubleSizePath(const QString &path);

// What a picture box shows on a screen of the given device pixel ratio. Above 1
// it is the 2x rendition, marked as such so that it covers the picture's own
// logical size; the picture itself when there is no whole 2x rendition, and
// always at ratio 1, where the 2x file is not even looked at. A ":/" path is a
// picture the program carries; any other is a file beside the program, read
// through loadSketch.
QPixmap screenPixmap(const QString &path, qreal devicePixelRatio);

// The sketch for the winding sheet on paper, where the 2x rendition is the
// sharper one whatever the screen: that rendition of the picture at path, read
// with the same checks as for the screen, or the picture the box showed when
// the rendition is missing or broken. Nothing when the box showed nothing.
QImage paperSketch(const QString &path, const QPixmap &shown);
