#pragma once

// Qt's raster engine hands a copy of more than about a hundred rows to a pool of threads
// (one per core, each with a memory arena of its own, kept alive for half a minute). The
// panel and the display are copied in bands of at most BAND_DEVICE_ROWS device rows
// instead: the copy is the same row-by-row work, and the program keeps its own two threads.

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QRectF>

constexpr int BAND_DEVICE_ROWS = 32;

// Draws `source` (in the picture's pixels) of `picture` into `target` (in the painter's
// logical coordinates), in bands of whole source rows of at most BAND_DEVICE_ROWS device
// rows, bands outside `needed` left out. The result is the one drawImage/drawPixmap gives
// for the whole rectangle.
void DrawImageInBands(QPainter& painter, const QRectF& target, const QImage& picture,
                      const QRectF& source, const QRectF& needed);
void DrawPixmapInBands(QPainter& painter, const QRectF& target, const QPixmap& picture,
                       const QRectF& source, const QRectF& needed);
