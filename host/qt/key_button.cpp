#include "host/qt/key_button.h"

#include <QMouseEvent>
#include <QPainter>

#include "host/front_panel.h"
#include "host/qt/panel_pictures.h"

KeyButton::KeyButton(int index, QWidget* parent) : QWidget(parent), index_(index) {
  setFixedSize(PANEL_KEY_SIZE, PANEL_KEY_SIZE);
  move(PanelKeys[index].x, PanelKeys[index].y);
  setFocusPolicy(Qt::NoFocus);
  setCursor(Qt::ArrowCursor);
  setToolTip(PanelKeys[index].label);
  repeatTimer_.setTimerType(Qt::PreciseTimer);
  repeatTimer_.setSingleShot(true);
  connect(&repeatTimer_, &QTimer::timeout, this, &KeyButton::RepeatTimerExpired);
}

bool KeyButton::IsDown() const { return PanelButtonState(index_) != 0; }

void KeyButton::LoadPictures() {
  const qreal ratio = devicePixelRatioF();
  if (ratio == picturesRatio_) return;
  picturesRatio_ = ratio;
  normal_ = KeyPixmap(index_, false, ratio);
  pressed_ = KeyPixmap(index_, true, ratio);
}

void KeyButton::paintEvent(QPaintEvent*) {
  LoadPictures();
  QPainter painter(this);
  painter.drawPixmap(0, 0, IsDown() ? pressed_ : normal_);
}

void KeyButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  PanelButtonDown(index_);
  repeatTimer_.start(BUTTON_FIRST_REPEAT_MS);
  update();
}

void KeyButton::RepeatTimerExpired() {
  const int next = PanelButtonRepeat(index_);
  if (next > 0) repeatTimer_.start(next);
}

void KeyButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) Release();
}

void KeyButton::Release() {
  if (!IsDown()) return;
  PanelButtonUp(index_);
  repeatTimer_.stop();
  update();
}

bool KeyButton::event(QEvent* event) {
  switch (event->type()) {
    // The mouse went elsewhere while the key was held (another window took it, a
    // dialog opened, the button was hidden): the key comes up as on a release.
    case QEvent::WindowDeactivate:
    case QEvent::UngrabMouse:
    case QEvent::Hide:
      Release();
      break;
    default:
      break;
  }
  return QWidget::event(event);
}
