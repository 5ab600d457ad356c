/*
 * Shows the LCD image in a window of its own, painted from an LcdView it only refers to, and hands
 * keys and its closing to callbacks from the owner. A drag on the bottom right corner runs as
 * press, move and release. The press either gives the drag to the window system or records its
 * start in resizing_, resizeStart_ and sizeAtStart_; moves and the release resize the window only
 * while resizing_ is set.
 */
#include "host/qt/enlarged_display.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWindow>
#include <QtMath>

#include "gfx/frame_buffer.h"
#include "host/qt/lcd_view.h"
#include "host/qt/panel_geometry.h"

namespace {
constexpr int kOpeningScale = 2;
constexpr int kResizeCorner = 24;  // logical pixels of the bottom right corner that resize
}

// The LcdView is kept by reference, so it must outlive this window.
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
  // Qt no longer clears the background first, so each paint has to cover the whole exposed area.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);  // for the resize cursor over the corner
}

bool EnlargedDisplay::InResizeCorner(QPointF position) const {
  return position.x() >= width() - kResizeCorner && position.y() >= height() - kResizeCorner;
}

void EnlargedDisplay::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !InResizeCorner(event->position())) {
    QWidget::mousePressEvent(event);
    return;
  }
  // The window manager's own resizing where there is one; else the window follows the drag.
  if (windowHandle() != nullptr && windowHandle()->startSystemResize(Qt::BottomEdge | Qt::RightEdge)) return;
  resizing_ = true;
  resizeStart_ = event->globalPosition();
  sizeAtStart_ = size();
}

void EnlargedDisplay::mouseMoveEvent(QMouseEvent* event) {
  if (resizing_) {
    const QPointF moved = event->globalPosition() - resizeStart_;
    // Counted from the size at the press, not from the last move, so rounding does not add up: a
    // start of 700 by 500 moved by (30.4, -10) gives 730 by 490.
    resize(QSize(sizeAtStart_.width() + qRound(moved.x()), sizeAtStart_.height() + qRound(moved.y()))
               .expandedTo(minimumSize()));
    return;
  }
  setCursor(InResizeCorner(event->position()) ? Qt::SizeFDiagCursor : Qt::ArrowCursor);
}

void EnlargedDisplay::mouseReleaseEvent(QMouseEvent* event) {
  if (!resizing_) {
    QWidget::mouseReleaseEvent(event);
    return;
  }
  resizing_ = false;
  if (view_.Fill()) return;
  // The largest whole factor in the size dragged to, with no black around it.
  const QRectF image = LcdImageRect(size(), devicePixelRatioF());
  // The small subtraction keeps a rounding error from adding a pixel: 960.0000001 stays 960, while
  // 853.33 still goes up to 854.
  resize(QSize(qCeil(image.width() - 1e-6), qCeil(image.height() - 1e-6)).expandedTo(minimumSize()));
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
  if (!keys_ || !keys_(event)) QWidget::keyPressEvent(event);
}

void EnlargedDisplay::keyReleaseEvent(QKeyEvent* event) {
  if (!keys_ || !keys_(event)) QWidget::keyReleaseEvent(event);
}
