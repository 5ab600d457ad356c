/*
 * Draws one key of the front panel pressed or normal and passes mouse presses on to the panel
 * functions. A left press reports the key down, starts the one-shot repeat timer and asks for a
 * paint. paintEvent then records whether the key looked pressed and keeps the shared list
 * drawnPressed_ in step. No event marks the end of the shown time, so callers have to ask through
 * RepaintIfUp or RepaintAllUp for the key to come up.
 */
#include "host/qt/key_button.h"

#include <QMouseEvent>
#include <QPainter>

#include "host/front_panel.h"
#include "host/qt/panel_pictures.h"

KeyButton::KeyButton(int index, QWidget* parent) : QWidget(parent), index_(index) {
  setGeometry(PanelKeys[index].x, PanelKeys[index].y, PANEL_KEY_SIZE, PANEL_KEY_SIZE);
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setToolTip(PanelKeys[index].label);
  repeatTimer_.setTimerType(Qt::PreciseTimer);
  // Each expiry starts the timer anew with the interval PanelButtonRepeat returns, so the first
  // wait and the later ones can differ.
  repeatTimer_.setSingleShot(true);
  connect(&repeatTimer_, &QTimer::timeout, this, &KeyButton::RepeatTimerExpired);
}

std::vector<KeyButton*> KeyButton::drawnPressed_;

// The list holds plain pointers; a destroyed button left in it would be called by the next
// RepaintAllUp.
KeyButton::~KeyButton() { std::erase(drawnPressed_, this); }

void KeyButton::RepaintAllUp() {
  // RepaintIfUp only schedules a paint. An immediate repaint would run paintEvent here, which
  // erases from the list this loop walks.
  for (KeyButton* button : drawnPressed_) button->RepaintIfUp();
}

bool KeyButton::IsDown() const { return PanelButtonState(index_) != 0; }

bool KeyButton::LooksPressed() const {
  return IsDown() || keyboardHeld_ || !shownUntil_.hasExpired();
}

// The pressed picture is drawn when the key is first pressed, so the start draws the 28
// pictures the panel shows, not 56.
const QPixmap& KeyButton::Picture(bool pressed) {
  const qreal ratio = devicePixelRatioF();
  // A new size or pixel ratio drops both pictures; each is drawn again when it is next asked for.
  if (ratio != picturesRatio_ || size() != picturesSize_) {
    picturesRatio_ = ratio;
    picturesSize_ = size();
    normal_ = QPixmap();
    pressed_ = QPixmap();
  }
  QPixmap& picture = pressed ? pressed_ : normal_;
  if (picture.isNull()) {
    picture = under_ ? KeyPixmapOver(index_, pressed, under_(geometry(), ratio))
                     : KeyPixmap(index_, pressed, size(), ratio);
  }
  return picture;
}

void KeyButton::TakePicture(QPixmap normal) {
  // The ratio and size are recorded with the picture, or the next Picture call would take it for
  // outdated and drop it.
  picturesRatio_ = devicePixelRatioF();
  picturesSize_ = size();
  normal_ = std::move(normal);
  pressed_ = QPixmap();
}

void KeyButton::paintEvent(QPaintEvent*) {
  const bool pressed = LooksPressed();
  // Only a change of look touches the list, so a button is in it at most once.
  if (pressed && !lookedPressed_) drawnPressed_.push_back(this);
  if (!pressed && lookedPressed_) std::erase(drawnPressed_, this);
  lookedPressed_ = pressed;
  const QPixmap& picture = Picture(lookedPressed_);
  QPainter painter(this);
  painter.drawPixmap(0, 0, picture);
}

void KeyButton::StartShown() {
  shownUntil_.setRemainingTime(KEY_SHOWN_MS);
  if (!lookedPressed_) update();
}

void KeyButton::RepaintIfUp() {
  if (lookedPressed_ && !LooksPressed()) update();
}

void KeyButton::HoldFromKeyboard(bool held) {
  // A repeated report of the same state ends here and does not extend the shown time.
  if (held == keyboardHeld_) return;
  keyboardHeld_ = held;
  if (held) {
    StartShown();
  } else {
    RepaintIfUp();
  }
}

void KeyButton::ShowTapped() { StartShown(); }

void KeyButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  PanelButtonDown(index_);
  repeatTimer_.start(BUTTON_FIRST_REPEAT_MS);
  StartShown();
}

void KeyButton::RepeatTimerExpired() {
  const int next = PanelButtonRepeat(index_);
  if (next > 0) repeatTimer_.start(next);
}

void KeyButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) Release();
}

void KeyButton::Release() {
  // One hold can end in several of these events; those that find the key already up do nothing.
  if (!IsDown()) return;
  PanelButtonUp(index_);
  repeatTimer_.stop();
  RepaintIfUp();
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
