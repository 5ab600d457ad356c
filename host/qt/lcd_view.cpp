#include "host/qt/lcd_view.h"

#include <QPainter>
#include <cstring>

#include "gfx/frame_buffer.h"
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
  ConvertAreaToRgb32(shown_, WHOLE_DISPLAY, reinterpret_cast<std::uint32_t*>(image_.bits()),
                     static_cast<std::size_t>(image_.bytesPerLine()) / sizeof(std::uint32_t));
  const int border = bordered ? kBorder : 0;
  setFixedSize(SCREEN_WIDTH + 2 * border, SCREEN_HEIGHT + 2 * border);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
}

QRect LcdView::Present(const DisplayArea& changed) {
  DisplayArea copied{0, 0, 0, 0};
  if (DisplayPage != displayPage_) {
    displayPage_ = DisplayPage;
    std::memcpy(shown_, FrameBuffer, sizeof shown_);
    copied = WHOLE_DISPLAY;
  } else if (displayPage_ == DISPLAY_PAGE_FRAME_BUFFER) {
    copied = CopyChangedCells(FrameBuffer, shown_, changed);
  }
  if (copied.width == 0) return QRect();
  ConvertAreaToRgb32(shown_, copied, reinterpret_cast<std::uint32_t*>(image_.bits()),
                     static_cast<std::size_t>(image_.bytesPerLine()) / sizeof(std::uint32_t));
  const QRect rect(static_cast<int>(copied.x), static_cast<int>(copied.y),
                   static_cast<int>(copied.width), static_cast<int>(copied.height));
  const int border = bordered_ ? kBorder : 0;
  update(rect.translated(border, border));
  return rect;
}

bool LcdView::ShowsFrameBuffer() const { return displayPage_ == DISPLAY_PAGE_FRAME_BUFFER; }

void LcdView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const int border = bordered_ ? kBorder : 0;
  if (bordered_) {
    painter.setPen(kBorderColour);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(0, 0, width() - 1, height() - 1);
  }
  PaintLcdImage(painter, QRect(border, border, SCREEN_WIDTH, SCREEN_HEIGHT), *this);
}

void PaintLcdImage(QPainter& painter, const QRect& target, const LcdView& view) {
  if (!view.ShowsFrameBuffer()) {
    painter.fillRect(target, Qt::black);
    return;
  }
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(target, view.Image());
}
