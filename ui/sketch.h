#pragma once

class QImage;
class QString;

// Reads a core sketch from its file. A missing, unreadable, cut-off or
// otherwise broken file gives a null image, never a half-drawn one.
QImage loadSketch(const QString &path);
