#include "host/qt/enlarged_display.h"

#include <QCloseEvent>
#include <QPainter>

#include "gfx/frame_buffer.h"
#include "host/qt/lcd_view.h"

namespace {
constexpr int kScale = 2;
}

EnlargedDisplay::EnlargedDisplay(const LcdView& view, QWidget* owner,
                                 std::function<void()> closed)
    : QWidget(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      view_(view),
      closed_(std::move(closed)) {
  setWindowTitle("Demo Display");
  setFixedSize(SCREEN_WIDTH * kScale, SCREEN_HEIGHT * kScale);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void EnlargedDisplay::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintLcdImage(painter, rect(), view_);
}

void EnlargedDisplay::closeEvent(QCloseEvent* event) {
  event->accept();
  if (closed_) closed_();
}
