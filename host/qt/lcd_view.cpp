/*
 * Keeps a copy of the frame buffer and paints it enlarged. Present brings shown_ (colour indices)
 * up to date, converts the same area into image_ and schedules a repaint of the part of the view
 * that shows it. paintEvent goes through PaintDisplay, which can also draw the view's image into
 * another area. Painting reads only this copy, so changes to the frame buffer appear after the
 * next Present. shown_ and image_ have to change together, because CopyChangedCells works against
 * shown_ alone.
 */
#include "host/qt/lcd_view.h"

#include <QPaintEvent>
#include <QPainter>
#include <cstring>

#include "host/qt/band_painting.h"
#include "host/qt/panel_geometry.h"
#include "platform/device.h"

namespace {

constexpr int kBorder = 1;
const QColor kBorderColour(0x10, 0x10, 0x10);

}  // namespace

LcdView::LcdView(bool bordered, QWidget* parent)
    : QWidget(parent),
      image_(SCREEN_WIDTH, SCREEN_HEIGHT, QImage::Format_RGB32),
      displayPage_(DISPLAY_PAGE_OFF),
      bordered_(bordered) {
  // Makes the image match the zeroed shown_ from the start. The last argument is the row length in
  // 32-bit pixels, taken from the image's own bytes per line.
  ConvertAreaToRgb32(shown_, WHOLE_DISPLAY, reinterpret_cast<std::uint32_t*>(image_.bits()),
                     static_cast<std::size_t>(image_.bytesPerLine()) / sizeof(std::uint32_t));
  const int border = bordered ? kBorder : 0;
  resize(SCREEN_WIDTH + 2 * border, SCREEN_HEIGHT + 2 * border);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
}

QRect LcdView::Present(const DisplayArea& changed, const DisplayRows* rows) {
  DisplayArea copied{0, 0, 0, 0};
  // A page change copies everything, whatever area was passed. While the page is off later calls
  // copy nothing, so this full copy on the way back picks up what was drawn in the meantime.
  if (DisplayPage != displayPage_) {
    displayPage_ = DisplayPage;
    std::memcpy(shown_, FrameBuffer, sizeof shown_);
    copied = WHOLE_DISPLAY;
  } else if (displayPage_ == DISPLAY_PAGE_FRAME_BUFFER) {
    copied = CopyChangedCells(FrameBuffer, shown_, changed, rows);
  }
  if (copied.width == 0) return QRect();
  ConvertAreaToRgb32(shown_, copied, reinterpret_cast<std::uint32_t*>(image_.bits()),
                     static_cast<std::size_t>(image_.bytesPerLine()) / sizeof(std::uint32_t));
  const QRect rect(static_cast<int>(copied.x), static_cast<int>(copied.y),
                   static_cast<int>(copied.width), static_cast<int>(copied.height));
  update(ViewRectOfImageRect(this->rect(), devicePixelRatioF(), bordered_, rect));
  return rect;
}

bool LcdView::ShowsFrameBuffer() const { return displayPage_ == DISPLAY_PAGE_FRAME_BUFFER; }

QImage LcdView::DisplayPicture(int scale) const {
  QImage picture(SCREEN_WIDTH, SCREEN_HEIGHT, QImage::Format_RGB32);
  if (ShowsFrameBuffer()) {
    // A copy of its own, so the caller's picture stays as it is when the next Present writes into
    // image_.
    picture = image_.copy();
  } else {
    picture.fill(Qt::black);
  }
  if (scale <= 1) return picture;
  return picture.scaled(picture.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

void LcdView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  PaintDisplay(painter, rect(), devicePixelRatioF(), *this, bordered_, event->rect());
}

QRectF DisplayImageRect(const QRect& area, qreal devicePixelRatio, bool bordered) {
  const int border = bordered ? kBorder : 0;
  const QRect inner = area.adjusted(border, border, -border, -border);
  return LcdImageRect(inner.size(), devicePixelRatio).translated(inner.topLeft());
}

// Without a border, a 320 x 240 view at ratio 1.25 has 400 x 300 device pixels: the image starts
// at 32 and one image pixel is 0.8 units wide. A change at x 11, 5 wide, covers 40.8 to 44.8 and
// is widened to 40 to 45, so no partly covered pixel is left stale.
QRect ViewRectOfImageRect(const QRect& area, qreal devicePixelRatio, bool bordered,
                          const QRect& changed) {
  const QRectF image = DisplayImageRect(area, devicePixelRatio, bordered);
  const qreal scale = image.width() / SCREEN_WIDTH;
  return QRectF(image.left() + changed.x() * scale, image.top() + changed.y() * scale,
                changed.width() * scale, changed.height() * scale)
      .toAlignedRect();
}

void PaintDisplay(QPainter& painter, const QRect& area, qreal devicePixelRatio,
                  const LcdView& view, bool bordered, const QRect& needed) {
  const QRectF image = DisplayImageRect(area, devicePixelRatio, bordered);
  const QRect covered = image.toAlignedRect();
  if (covered != area) {  // black around the image where the view is larger
    const QRegion around = QRegion(area) - QRegion(covered);
    for (const QRect& part : around) painter.fillRect(part, Qt::black);
  }
  if (bordered) {
    painter.setPen(QPen(kBorderColour, 0));
    painter.setBrush(Qt::NoBrush);
    // The line runs half a unit outside the image, so it does not cover the display's edge pixels.
    painter.drawRect(image.adjusted(-0.5, -0.5, 0.5, 0.5));
  }
  // The surround and the frame are already drawn at this point, so they stay visible while the
  // page is off.
  if (!view.ShowsFrameBuffer()) {
    painter.fillRect(image, Qt::black);
    return;
  }
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  const QImage& picture = view.Image();
  DrawImageInBands(painter, image, picture, QRectF(picture.rect()), needed);
}
