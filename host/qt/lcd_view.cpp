/*
 * Keeps its own copy of the frame buffer and an RGB image of it, and paints that image at the
 * view's size. Present copies and converts what changed, marks the same rectangle stale in the
 * enlarged images and asks for a repaint of the part of the view it covers. PaintDisplay does the
 * drawing for an area and painter given by the caller, and fetches an enlarged image from
 * SharpImage only when the size calls for one. Stale parts are therefore redrawn at painting, not
 * at each change.
 */
#include "host/qt/lcd_view.h"

#include <QPaintEvent>
#include <QPainter>
#include <QtMath>
#include <algorithm>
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
  // A new QImage has undefined pixels, so the whole image is written once before anything can
  // paint it. The stride is passed in pixels, hence the division of the bytes per line.
  ConvertAreaToRgb32(shown_, WHOLE_DISPLAY, reinterpret_cast<std::uint32_t*>(image_.bits()),
                     static_cast<std::size_t>(image_.bytesPerLine()) / sizeof(std::uint32_t));
  const int border = bordered ? kBorder : 0;
  resize(SCREEN_WIDTH + 2 * border, SCREEN_HEIGHT + 2 * border);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
}

QRect LcdView::Present(const DisplayArea& changed, const DisplayRows* rows) {
  DisplayArea copied{0, 0, 0, 0};
  // A page change takes the whole buffer whatever area the caller gives, because shown_ is not
  // kept up to date while another page is on. While such a page stays on, nothing is copied and
  // the result is an empty rectangle.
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
  for (Enlarged& sharp : sharp_) sharp.stale |= rect;
  update(ViewRectOfImageRect(this->rect(), devicePixelRatioF(), bordered_, rect, fill_));
  return rect;
}

void LcdView::SetFill(bool fill) {
  if (fill == fill_) return;
  fill_ = fill;
  update();
}

const QImage& LcdView::SharpImage(int factor) const {
  const QSize size(SCREEN_WIDTH * factor, SCREEN_HEIGHT * factor);
  Enlarged* chosen = &sharp_[0];
  for (Enlarged& sharp : sharp_) {
    if (sharp.image.size() == size) chosen = &sharp;
  }
  if (chosen->image.size() != size) {
    // Two sizes are kept: the one not asked for longest goes.
    std::swap(sharp_[0], sharp_[1]);
    chosen = &sharp_[0];
    chosen->image = QImage(size, QImage::Format_RGB32);
    // The new image has no defined pixels yet, so all of it counts as stale and is drawn just
    // below.
    chosen->stale = QRect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
  }
  if (!chosen->stale.isEmpty()) {
    QPainter painter(&chosen->image);
    const QRect& stale = chosen->stale;
    // With factor 3, a stale rectangle at (10, 4) of 8 by 2 display pixels is redrawn at (30, 12)
    // as 24 by 6. The painter has no smoothing set, so the blocks keep hard edges.
    painter.drawImage(QRect(stale.topLeft() * factor, stale.size() * factor), image_, stale);
    chosen->stale = QRect();
  }
  return chosen->image;
}

bool LcdView::ShowsFrameBuffer() const { return displayPage_ == DISPLAY_PAGE_FRAME_BUFFER; }

QImage LcdView::DisplayPicture(int scale) const {
  QImage picture(SCREEN_WIDTH, SCREEN_HEIGHT, QImage::Format_RGB32);
  if (ShowsFrameBuffer()) {
    picture = image_.copy();
  } else {
    picture.fill(Qt::black);
  }
  if (scale <= 1) return picture;
  // The fast transformation repeats pixels without blending, so a scaled picture holds only the
  // display's own colours.
  return picture.scaled(picture.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

void LcdView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  PaintDisplay(painter, rect(), devicePixelRatioF(), *this, bordered_, event->rect());
}

QRectF DisplayImageRect(const QRect& area, qreal devicePixelRatio, bool bordered, bool fill) {
  const int border = bordered ? kBorder : 0;
  const QRect inner = area.adjusted(border, border, -border, -border);
  return LcdImageRect(inner.size(), devicePixelRatio, fill).translated(inner.topLeft());
}

QRect ViewRectOfImageRect(const QRect& area, qreal devicePixelRatio, bool bordered,
                          const QRect& changed, bool fill) {
  const QRectF image = DisplayImageRect(area, devicePixelRatio, bordered, fill);
  const qreal across = image.width() / SCREEN_WIDTH;
  const qreal down = image.height() / SCREEN_HEIGHT;
  const QRect shown = QRectF(image.left() + changed.x() * across, image.top() + changed.y() * down,
                             changed.width() * across, changed.height() * down)
                          .toAlignedRect();
  // Smooth scaling lets a changed pixel touch its neighbours, so a filled view repaints one more
  // pixel all round, within the area. At 2.5 view pixels per display pixel and an image starting
  // at 0, display column 3 covers 7.5 to 10, is aligned to 7 to 10 and grows to 6 to 11.
  return fill ? shown.adjusted(-1, -1, 1, 1) & area : shown;
}

void PaintDisplay(QPainter& painter, const QRect& area, qreal devicePixelRatio,
                  const LcdView& view, bool bordered, const QRect& needed) {
  const QRectF image = DisplayImageRect(area, devicePixelRatio, bordered, view.Fill());
  const QRect covered = image.toAlignedRect();
  if (covered != area) {  // black around the image where the view is larger
    const QRegion around = QRegion(area) - QRegion(covered);
    for (const QRect& part : around) painter.fillRect(part, Qt::black);
  }
  if (bordered) {
    painter.setPen(QPen(kBorderColour, 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(image.adjusted(-0.5, -0.5, 0.5, 0.5));
  }
  if (!view.ShowsFrameBuffer()) {
    painter.fillRect(image, Qt::black);
    return;
  }
  const QImage& picture = view.Image();
  const qreal across = image.width() * devicePixelRatio / SCREEN_WIDTH;
  const qreal down = image.height() * devicePixelRatio / SCREEN_HEIGHT;
  // Rounds up so that the enlarged image is only ever scaled down: 2.4 gives 3. The small
  // subtraction keeps a rounding error just above 3 from giving 4.
  const int factor = qCeil(std::max(across, down) - 1e-6);
  // At a whole factor in both directions, plain pixel copying already gives equal blocks, so no
  // enlarged image is needed.
  if (!view.Fill() || (qAbs(across - factor) < 1e-6 && qAbs(down - factor) < 1e-6)) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    DrawImageInBands(painter, image, picture, QRectF(picture.rect()), needed);
    return;
  }
  // Sharp, not blurred: each display pixel a block of whole pixels, and only the step from
  // there down to the view's size smooth (a pixel's edge is shared by two at most).
  const QImage& sharp = view.SharpImage(std::max(1, factor));
  painter.save();
  // The clip limits the work while the full image and target are still passed, so a partial
  // repaint samples at the same positions as a full one and leaves no seam. The restore below
  // gives the caller's painter back its own clip and hints.
  painter.setClipRect(needed);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  painter.drawImage(image, sharp, QRectF(sharp.rect()));
  painter.restore();
}
