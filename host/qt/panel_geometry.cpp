/*
 * Turns the room a window has into a panel scale, and a scale into whole-pixel rectangles for the
 * panel and its parts. Whole factors are counted in device pixels and divided by the device pixel
 * ratio, so scales and rectangles come out in logical units. Fitting and zooming both rest on
 * PanelScaleForArea, while PlaceBeside works separately on window rectangles. No function keeps
 * state between calls.
 */
#include "host/qt/panel_geometry.h"

#include <QtMath>
#include <algorithm>

#include "gfx/frame_buffer.h"
#include "host/front_panel.h"

namespace {

int PanelUnitsHigh(bool withCaptions) {
  return PANEL_HEIGHT + (withCaptions ? CAPTION_STRIP_HEIGHT : 0);
}

}  // namespace

QSize PanelAreaForScale(qreal scale, bool withCaptions) {
  // Rounding up leaves no part of the panel outside: at scale 4/3 it takes 767 x 494. The 1e-9
  // stops floating-point noise just above a whole number from costing an extra pixel.
  return QSize(qCeil(PANEL_WIDTH * scale - 1e-9), qCeil(PanelUnitsHigh(withCaptions) * scale - 1e-9));
}

qreal PanelScaleForArea(QSize area, bool withCaptions, qreal devicePixelRatio, PanelScaling scaling) {
  const qreal across = qreal(area.width()) / PANEL_WIDTH;
  const qreal down = qreal(area.height()) / PanelUnitsHigh(withCaptions);
  const qreal largest = std::max<qreal>(0.1, std::min(across, down));
  if (scaling == SCALING_FILL) return largest;
  // A 1000 x 700 room without the strip at ratio 1.5 gives largest 1.739, hence 2.6 device pixels,
  // factor 2 and scale 1.333.
  int factor = qFloor(largest * devicePixelRatio + 1e-9);
  // The whole factor's area is rounded up to whole pixels: one less when that overflows.
  while (factor > 1 && !QRect(QPoint(), area).contains(QRect(QPoint(), PanelAreaForScale(
                                                                  factor / devicePixelRatio, withCaptions)))) {
    --factor;
  }
  return factor >= 1 ? factor / devicePixelRatio : largest;
}

QRect PanelRectInArea(QSize area, bool withCaptions, qreal devicePixelRatio, PanelScaling scaling) {
  return PanelRectAtScale(area, withCaptions, PanelScaleForArea(area, withCaptions, devicePixelRatio, scaling));
}

int ZoomDisplayFactor(PanelZoom zoom, qreal devicePixelRatio) {
  // ZOOM_FIT is 0 and counts as 1 here. At ratio 1.5 the steps 1x, 2x and 3x give 2, 3 and 5.
  return std::max(1, qRound(std::max(1, int(zoom)) * devicePixelRatio));
}

qreal ZoomedPanelScale(PanelZoom zoom, QSize room, bool withCaptions, qreal devicePixelRatio,
                       PanelScaling scaling) {
  const qreal fits = PanelScaleForArea(room, withCaptions, devicePixelRatio, scaling);
  if (zoom == ZOOM_FIT) return fits;
  const qreal zoomed = ZoomDisplayFactor(zoom, devicePixelRatio) / devicePixelRatio;
  const QSize area = PanelAreaForScale(zoomed, withCaptions);
  if (area.width() > room.width() || area.height() > room.height()) {
    // Short of room: the largest whole factor that fits, whatever the scaling (a zoom
    // step asks for whole pixels).
    return PanelScaleForArea(room, withCaptions, devicePixelRatio, SCALING_WHOLE_PIXELS);
  }
  return zoomed;
}

QRect LcdRectAtScale(qreal scale) {
  const int left = qFloor(LCD_X * scale + 1e-6);
  const int top = qFloor(LCD_Y * scale + 1e-6);
  const int right = qCeil((LCD_X + SCREEN_WIDTH) * scale - 1e-6);
  const int bottom = qCeil((LCD_Y + SCREEN_HEIGHT) * scale - 1e-6);
  // QRect's corner points are inclusive, hence the -1 on the rounded-up far edges.
  return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

QRect PanelRectAtScale(QSize area, bool withCaptions, qreal scale) {
  const QSize size(std::min(area.width(), qRound(PANEL_WIDTH * scale)),
                   std::min(area.height(), qRound(PANEL_HEIGHT * scale)));
  const int strip = withCaptions ? qRound(CAPTION_STRIP_HEIGHT * scale) : 0;
  const int left = (area.width() - size.width()) / 2;
  // The strip counts towards the centred height: a 1000 x 700 room at scale 4/3 puts the panel's
  // top at 103 without it and at 83 with it.
  const int top = std::max(0, (area.height() - size.height() - strip) / 2);
  return QRect(QPoint(left, top), size);
}

QRect ScaledPanelRect(const QRect& units, qreal scale) {
  const QPoint topLeft(qRound(units.x() * scale), qRound(units.y() * scale));
  // Rounding the far edge rather than the size makes neighbours meet without gap or overlap: units
  // 10 to 15 at scale 1.5 become 15 to 23, and a rectangle starting at 15 begins at 23.
  const QPoint end(qRound((units.x() + units.width()) * scale),
                   qRound((units.y() + units.height()) * scale));
  return QRect(topLeft, QSize(std::max(1, end.x() - topLeft.x()), std::max(1, end.y() - topLeft.y())));
}

int LcdPixelFactor(QSize devicePixels) {
  return std::max(1, std::min(devicePixels.width() / SCREEN_WIDTH,
                              devicePixels.height() / SCREEN_HEIGHT));
}

QRectF LcdImageRect(QSize logicalSize, qreal devicePixelRatio, bool fill) {
  if (fill) return QRectF(QPointF(0, 0), QSizeF(logicalSize));
  const QSize device(qFloor(logicalSize.width() * devicePixelRatio + 1e-6),
                     qFloor(logicalSize.height() * devicePixelRatio + 1e-6));
  const int factor = LcdPixelFactor(device);
  const int width = SCREEN_WIDTH * factor;
  const int height = SCREEN_HEIGHT * factor;
  // Negative when the view is smaller than the image at factor 1: 300 device pixels across give
  // -10, so the image is cut equally on both sides.
  const int left = (device.width() - width) / 2;
  const int top = (device.height() - height) / 2;
  return QRectF(left / devicePixelRatio, top / devicePixelRatio, width / devicePixelRatio,
                height / devicePixelRatio);
}

QRect PlaceBeside(const QRect& panel, QSize wanted, QSize minimum, const QRect& available) {
  struct Side {
    QRect room;
  };
  const Side sides[] = {
      {QRect(QPoint(panel.right() + 1, available.top()), available.bottomRight())},
      {QRect(available.topLeft(), QPoint(panel.left() - 1, available.bottom()))},
      {QRect(QPoint(available.left(), panel.bottom() + 1), available.bottomRight())},
      {QRect(available.topLeft(), QPoint(available.right(), panel.top() - 1))},
  };
  QRect best;
  for (const Side& side : sides) {
    // A panel reaching the screen's edge leaves a room of zero or negative size, which a positive
    // minimum rejects here.
    if (side.room.width() < minimum.width() || side.room.height() < minimum.height()) continue;
    // Shrinks both sides alike and never enlarges: 800 x 600 wanted in a room of 400 x 900 gives
    // 0.5, so 400 x 300.
    const qreal fit = std::min({1.0, qreal(side.room.width()) / wanted.width(),
                                qreal(side.room.height()) / wanted.height()});
    const QSize size(std::max(minimum.width(), qFloor(wanted.width() * fit)),
                     std::max(minimum.height(), qFloor(wanted.height() * fit)));
    if (size.width() > side.room.width() || size.height() > side.room.height()) continue;
    // The largest resulting window wins, not the largest room; on a tie the earlier side stays, in
    // the order right, left, below, above.
    if (!best.isNull() && size.width() * size.height() <= best.width() * best.height()) continue;
    // Next to the panel, level with it where the room allows.
    QPoint at;
    if (side.room.left() > panel.right() || side.room.right() < panel.left()) {
      at.setX(side.room.left() > panel.right() ? side.room.left() : side.room.right() - size.width() + 1);
      // std::clamp needs its lower bound no greater than its upper, which holds because the size
      // was checked against the room.
      at.setY(std::clamp(panel.top(), side.room.top(), side.room.bottom() - size.height() + 1));
    } else {
      at.setY(side.room.top() > panel.bottom() ? side.room.top() : side.room.bottom() - size.height() + 1);
      at.setX(std::clamp(panel.left(), side.room.left(), side.room.right() - size.width() + 1));
    }
    best = QRect(at, size);
  }
  return best;
}
