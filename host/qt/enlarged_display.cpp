/*
 * Shows the picture of an LcdView in a top-level window of its own and passes keys and closing to
 * the callbacks given by its owner. It holds only a reference to the view, so the view has to
 * outlive it.
 */
#include "host/qt/enlarged_display.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>

#include "gfx/frame_buffer.h"
#include "host/qt/lcd_view.h"

namespace {
constexpr int kOpeningScale = 2;
}

EnlargedDisplay::EnlargedDisplay(const LcdView& view, QWidget* owner,
                                 std::function<void()> closed,
                                 std::function<bool(QKeyEvent*)> keys)
    : QWidget(owner, Qt::Window),
      view_(view),
      closed_(std::move(closed)),
      keys_(std::move(keys)) {
  setWindowTitle("Demo Display");
  resize(SCREEN_WIDTH * kOpeningScale, SCREEN_HEIGHT * kOpeningScale);
  setMinimumSize(SCREEN_WIDTH, SCREEN_HEIGHT);
  // Qt no longer clears the background before a paint, so PaintDisplay has to fill the margins
  // around the picture as well.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
}

void EnlargedDisplay::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  PaintDisplay(painter, rect(), devicePixelRatioF(), view_, false, event->rect());
}

void EnlargedDisplay::closeEvent(QCloseEvent* event) {
  event->accept();
  if (closed_) closed_();
}

void EnlargedDisplay::keyPressEvent(QKeyEvent* event) {
  // Keys the callback does not take go on to Qt's default handling.
  if (!keys_ || !keys_(event)) QWidget::keyPressEvent(event);
}

void EnlargedDisplay::keyReleaseEvent(QKeyEvent* event) {
  if (!keys_ || !keys_(event)) QWidget::keyReleaseEvent(event);
}
