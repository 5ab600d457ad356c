#include "host/qt/band_painting.h"

#include <QPaintDevice>
#include <algorithm>
#include <cmath>

namespace {

bool Whole(qreal value) { return std::abs(value - std::round(value)) < 1e-6; }

template <typename Picture, typename Draw>
void DrawInBands(QPainter& painter, const QRectF& target, const Picture& picture, const QRectF& source,
                 const QRectF& needed, Draw draw) {
  if (target.isEmpty() || source.isEmpty()) return;
  const QTransform toDevice = painter.deviceTransform();
  const qreal deviceTop = toDevice.map(target.topLeft()).y();
  const qreal targetPerSourceRow = target.height() / source.height();
  const qreal deviceRowsPerSourceRow = targetPerSourceRow * toDevice.m22();
  const int rowsPerBand =
      std::max(1, static_cast<int>(std::floor(BAND_DEVICE_ROWS / deviceRowsPerSourceRow + 1e-9)));
  // Bands meet on whole device rows and whole source rows, or they could leave a row out or
  // show one twice: where the copy does not sit so (a view half a device pixel off at a
  // ratio of 1.5), it is made in one piece.
  if (toDevice.isRotating() || !Whole(deviceTop) || !Whole(source.top()) ||
      !Whole(deviceRowsPerSourceRow * rowsPerBand)) {
    draw(painter, target, picture, source);
    return;
  }
  const qreal sourceBottom = source.bottom();
  for (qreal top = source.top(); top < sourceBottom;) {
    const qreal bottom = std::min(sourceBottom, top + rowsPerBand);
    const QRectF band(target.left(), target.top() + (top - source.top()) * targetPerSourceRow,
                      target.width(), (bottom - top) * targetPerSourceRow);
    if (band.intersects(needed)) {
      draw(painter, band, picture, QRectF(source.left(), top, source.width(), bottom - top));
    }
    top = bottom;
  }
}

}  // namespace

void DrawImageInBands(QPainter& painter, const QRectF& target, const QImage& picture,
                      const QRectF& source, const QRectF& needed) {
  DrawInBands(painter, target, picture, source, needed,
              [](QPainter& p, const QRectF& t, const QImage& i, const QRectF& s) { p.drawImage(t, i, s); });
}

void DrawPixmapInBands(QPainter& painter, const QRectF& target, const QPixmap& picture,
                       const QRectF& source, const QRectF& needed) {
  DrawInBands(painter, target, picture, source, needed,
              [](QPainter& p, const QRectF& t, const QPixmap& i, const QRectF& s) { p.drawPixmap(t, i, s); });
}
