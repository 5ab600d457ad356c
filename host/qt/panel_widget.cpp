/*
 * Draws the panel and its key pictures once per size and pixel ratio, and keeps the child widgets
 * aligned with them. StartPictures may draw ahead on a pool thread; PreparePictures, at the latest
 * in the first paint, collects that result or draws its own, then hands each button its picture.
 * The background pixmap is held until a paint covers the whole widget. After that, paintEvent and
 * PictureOf draw the design directly.
 */
#include "host/qt/panel_widget.h"

#include <QPaintEvent>
#include <QPainter>
#include <QThreadPool>
#include <memory>

#include "gfx/frame_buffer.h"
#include "host/qt/band_painting.h"
#include "host/qt/key_button.h"
#include "host/qt/lcd_view.h"
#include "host/qt/movie_badge.h"
#include "host/qt/panel_geometry.h"
#include "host/qt/panel_pictures.h"

namespace {

// Position and size are rounded separately, so areas of equal size get equal pictures wherever
// they lie. At ratio 1.5, x 3 and width 5 become 5 and 8.
QRect DeviceRect(const QRect& area, qreal ratio) {
  return QRect(QPoint(qRound(area.x() * ratio), qRound(area.y() * ratio)),
               QSize(qRound(area.width() * ratio), qRound(area.height() * ratio)));
}

QRect KeyArea(int index, qreal scale) {
  return ScaledPanelRect(QRect(PanelKeys[index].x, PanelKeys[index].y, PANEL_KEY_SIZE, PANEL_KEY_SIZE),
                         scale);
}

}  // namespace

PanelWidget::PanelWidget(bool borderedDisplay, QWidget* parent)
    : QWidget(parent), borderedDisplay_(borderedDisplay) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  lcd_ = new LcdView(borderedDisplay, this);
  for (int index = 0; index < PANEL_KEY_COUNT; ++index) {
    buttons_[index] = new KeyButton(index, this);
    buttons_[index]->SetPictureUnder(
        [this](const QRect& area, qreal ratio) { return PictureOf(area, ratio); });
  }
  badge_ = new MovieBadge(this);
  // The display changes most: on top, where no sibling needs looking at when it repaints
  // (nothing overlaps it).
  lcd_->raise();
  resize(PANEL_WIDTH, PANEL_HEIGHT);
  PlaceChildren();
}

// The tolerance of one pixel allows for rounding: at scale 1.5 the panel is 862.5 wide, and a
// width of 862 or 863 still yields 1.5.
qreal PanelWidget::Scale() const {
  // The stage's scale while the widget has the size for it (a test may resize it alone).
  if (scale_ > 0 && qAbs(scale_ * PANEL_WIDTH - width()) < 1) return scale_;
  return qreal(width()) / PANEL_WIDTH;
}

void PanelWidget::SetScale(qreal scale) {
  scale_ = scale;
  PlaceChildren();
}

void PanelWidget::PlaceChildren() {
  // The keys and the badge where the panel's picture, drawn for the widget's size, has
  // them; the display at the stage's scale, so that its whole factor fits its view.
  const qreal scale = qreal(width()) / PANEL_WIDTH;
  const int border = borderedDisplay_ ? 1 : 0;
  const QRect display = LcdRectAtScale(Scale());
  // The border is added outside the display's rectangle, so the display area itself keeps its
  // size.
  lcd_->setGeometry(display.adjusted(-border, -border, border, border));
  for (int index = 0; index < PANEL_KEY_COUNT; ++index) {
    buttons_[index]->setGeometry(KeyArea(index, scale));
  }
  badge_->setGeometry(ScaledPanelRect(
      QRect(MOVIE_BADGE_X, MOVIE_BADGE_Y, MOVIE_BADGE_WIDTH, MOVIE_BADGE_HEIGHT), scale));
}

void PanelWidget::resizeEvent(QResizeEvent*) { PlaceChildren(); }

PanelWidget::~PanelWidget() {
  // Waits for a drawing nobody collected; once PreparePictures has taken the result, the future is
  // no longer valid.
  if (started_.valid()) started_.wait();
}

// Runs on the pool thread or the GUI thread, so it works on QImage and touches no widget state.
// The pixmaps are made later, in PreparePictures.
PanelWidget::Pictures PanelWidget::DrawPictures(QSize size, qreal ratio) {
  Pictures pictures;
  pictures.background = PanelBackgroundImage(size, ratio);
  const qreal scale = qreal(size.width()) / PANEL_WIDTH;
  for (int index = 0; index < PANEL_KEY_COUNT; ++index) {
    QImage under = pictures.background.copy(DeviceRect(KeyArea(index, scale), ratio));
    under.setDevicePixelRatio(ratio);
    pictures.keys[index] = KeyImageOver(index, false, std::move(under));
  }
  return pictures;
}

void PanelWidget::StartPictures(QSize size, qreal ratio) {
  if (started_.valid()) return;
  // The pool takes a copyable function but a promise can only be moved, hence the shared pointer.
  // The task captures values and not the widget.
  auto promise = std::make_shared<std::promise<Pictures>>();
  started_ = promise->get_future();
  startedSize_ = size;
  startedRatio_ = ratio;
  QThreadPool::globalInstance()->start([promise, size, ratio] { promise->set_value(DrawPictures(size, ratio)); });
}

void PanelWidget::PreparePictures() {
  const qreal ratio = devicePixelRatioF();
  // Stays true after the background has been let go, so later paints at the same size do not draw
  // every picture again.
  if (ratio == picturesRatio_ && size() == picturesSize_) return;
  picturesRatio_ = ratio;
  picturesSize_ = size();
  Pictures pictures;
  // Blocks until the pool thread is done and empties the future, even if the result turns out to
  // be for another size and is replaced below.
  if (started_.valid()) pictures = started_.get();
  if (startedSize_ != size() || startedRatio_ != ratio || pictures.background.isNull()) {
    pictures = DrawPictures(size(), ratio);
  }
  startedSize_ = QSize();
  background_ = QPixmap::fromImage(std::move(pictures.background));
  for (int index = 0; index < PANEL_KEY_COUNT; ++index) {
    buttons_[index]->TakePicture(QPixmap::fromImage(std::move(pictures.keys[index])));
  }
}

void PanelWidget::RepaintKeysUp() { KeyButton::RepaintAllUp(); }

QPixmap PanelWidget::PictureOf(const QRect& area, qreal ratio) const {
  const QRect device = DeviceRect(area, ratio);
  if (!background_.isNull() && background_.devicePixelRatio() == ratio &&
      background_.deviceIndependentSize().toSize() == size()) {
    QPixmap part = background_.copy(device);
    part.setDevicePixelRatio(ratio);
    return part;
  }
  QPixmap part(device.size());
  part.setDevicePixelRatio(ratio);
  QPainter painter(&part);
  // Shifts by the rounded device position, not by the area's own, so that the part matches the
  // full picture pixel for pixel. With x 3 at ratio 1.5 that is 5 / 1.5, not 3.
  painter.translate(-QPointF(device.topLeft()) / ratio);
  DrawPanelDesign(painter, size());
  return part;
}

void PanelWidget::paintEvent(QPaintEvent* event) {
  PreparePictures();
  QPainter painter(this);
  const QRect damaged = event->rect();
  if (!background_.isNull()) {
    const qreal ratio = background_.devicePixelRatio();
    // The source rectangle is in the pixmap's device pixels, the target in logical ones.
    DrawPixmapInBands(painter, damaged, background_,
                      QRectF(QPointF(damaged.topLeft()) * ratio, QSizeF(damaged.size()) * ratio), damaged);
    // The picture is needed again only at another size; the keys hold their part of it.
    if (damaged.contains(rect())) background_ = QPixmap();
  } else {
    painter.setClipRect(damaged);
    DrawPanelDesign(painter, size());
  }
}
