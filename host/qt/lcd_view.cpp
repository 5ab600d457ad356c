#include "host/qt/lcd_view.h"

#include <QPainter>
#include <cstring>

#include "gfx/frame_buffer.h"
#include "platform/device.h"

namespace {

constexpr int kBorder = 1;
const QColor kBorderColour(0x10, 0x10, 0x10);

QList<QRgb> PaletteColourTable() {
  QList<QRgb> table;
  for (const PaletteColour& colour : Palette) {
    table.append(qRgb(colour.red, colour.green, colour.blue));
  }
  return table;
}

}  // namespace

LcdView::LcdView(bool bordered, QWidget* parent)
    : QWidget(parent),
      image_(SCREEN_WIDTH, SCREEN_HEIGHT, QImage::Format_Indexed8),
      displayPage_(DISPLAY_PAGE_OFF),
      bordered_(bordered) {
  image_.setColorTable(PaletteColourTable());
  image_.fill(0);
  const int border = bordered ? kBorder : 0;
  setFixedSize(SCREEN_WIDTH + 2 * border, SCREEN_HEIGHT + 2 * border);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
}

void LcdView::Present() {
  for (int y = 0; y < SCREEN_HEIGHT; ++y) {
    std::memcpy(image_.scanLine(y), FrameBuffer + y * SCREEN_WIDTH, SCREEN_WIDTH);
  }
  displayPage_ = DisplayPage;
  update();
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
