#include "host/qt/band_painting.h"

#include <QPaintDevice>
#include <algorithm>
#include <cmath>

namespace {

template <typename Picture, typename Draw>
void DrawInBands(QPainter& painter, const QRectF& target, const Picture& picture, const QRectF& source,
                 const QRectF& needed, Draw draw) {
  if (target.isEmpty() || source.isEmpty()) return;
  const qreal deviceRatio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
  const qreal targetPerSourceRow = target.height() / source.height();
  const qreal deviceRowsPerSourceRow = targetPerSourceRow * deviceRatio;
  const int rowsPerBand =
      std::max(1, static_cast<int>(std::floor(BAND_DEVICE_ROWS / deviceRowsPerSourceRow + 1e-9)));
  const qreal sourceBottom = source.bottom();
  // Band edges on whole source rows, the first and last cut to the source.
  for (qreal top = source.top(); top < sourceBottom;) {
    const qreal bottom = std::min(sourceBottom, std::floor(top) + rowsPerBand);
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
