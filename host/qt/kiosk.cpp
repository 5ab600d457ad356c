/*
 * Plays a list of movies in an endless loop while an event filter on the application swallows the
 * window's key and mouse input. A 100 ms timer drives Step, which first checks how long Esc has
 * been down and then starts the next movie if none is running. Either way out sets leaving_ before
 * it emits LeaveAsked, so the signal goes out once and no further movie starts; ending the kiosk
 * is left to the receiver.
 */
#include "host/qt/kiosk.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>

#include "host/movie.h"
#include "host/qt/front_panel_window.h"
#include "host/qt/movie_badge.h"
#include "host/qt/panel_widget.h"

namespace {

constexpr int kStepMs = 100;
constexpr int kHintMs = 4000;

}  // namespace

// The list must hold at least one entry: Step indexes it and takes a remainder by its size.
Kiosk::Kiosk(FrontPanelWindow* window, std::vector<int> demonstrations)
    : QObject(window), window_(window), demonstrations_(std::move(demonstrations)), timer_(this), hintTimer_(this) {
  connect(&timer_, &QTimer::timeout, this, &Kiosk::Step);
  hint_ = new QLabel(QString::fromUtf8(KIOSK_LEAVE_HINT), window_->centralWidget());
  hint_->setStyleSheet("QLabel { background: rgba(20, 20, 24, 220); color: white; padding: 10px 18px; "
                       "border-radius: 8px; font-size: 18pt; }");
  hint_->hide();
  hintTimer_.setSingleShot(true);
  connect(&hintTimer_, &QTimer::timeout, hint_, &QWidget::hide);
}

Kiosk::~Kiosk() {
  qApp->removeEventFilter(this);
  // The pointer is null if the central widget has already deleted the label, and deleting null
  // does nothing.
  delete hint_.data();
}

void Kiosk::Start() {
  qApp->installEventFilter(this);
  timer_.start(kStepMs);
  Step();
}

bool Kiosk::HintShown() const { return hint_ != nullptr && hint_->isVisible(); }

// The next demonstration once the last one has played (the movie is idle again).
void Kiosk::Step() {
  if (leaving_) return;
  // Tested before the movie's state, so that the hold also works in the middle of a movie.
  if (escHeld_.isValid() && escHeld_.elapsed() >= KIOSK_ESC_HOLD_MS) {
    leaving_ = true;
    emit LeaveAsked();
    return;
  }
  if (MovieMode() != MOVIE_IDLE) return;
  playing_ = demonstrations_[next_];
  next_ = (next_ + 1) % demonstrations_.size();
  ++started_;
  // The user's memory and cable stay owed from one demonstration to the next, and come back
  // when the kiosk ends.
  MoviePlayFileOnce(window_->DemonstrationMovie(playing_).toStdString(), true);
}

// The filter sees the events of the whole application; those of other top-level windows are let
// through.
bool Kiosk::InWindow(QObject* watched) const {
  auto* widget = qobject_cast<QWidget*>(watched);
  return widget != nullptr && (widget == window_ || window_->isAncestorOf(widget));
}

void Kiosk::Refused() {
  window_->Badge()->Flash();
  if (hint_ == nullptr) return;
  hint_->adjustSize();
  const QWidget* area = window_->centralWidget();
  hint_->move((area->width() - hint_->width()) / 2, area->height() / 12);
  hint_->show();
  hint_->raise();
  // Starting a running timer again restarts it, so the hint stays for 4 s after the last refused
  // input.
  hintTimer_.start(kHintMs);
}

bool Kiosk::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride: {
      if (!InWindow(watched)) return false;
      auto* key = static_cast<QKeyEvent*>(event);
      if (event->type() == QEvent::ShortcutOverride) {
        event->accept();  // no menu shortcut acts during the kiosk
        return true;
      }
      if (event->type() == QEvent::KeyPress && key->key() == Qt::Key_Q &&
          (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == (Qt::ControlModifier | Qt::AltModifier)) {
        if (!leaving_) {
          leaving_ = true;
          emit LeaveAsked();
        }
        return true;
      }
      if (key->key() == Qt::Key_Escape) {
        // Auto-repeat events of a held Esc must not reach the clock: a press would restart the two
        // seconds and a release would cancel them.
        if (key->isAutoRepeat()) return true;
        if (event->type() == QEvent::KeyPress) {
          escHeld_.start();
          Refused();
        } else {
          escHeld_.invalidate();
        }
        return true;
      }
      if (event->type() == QEvent::KeyPress && !key->isAutoRepeat()) Refused();
      return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::Wheel:
      if (!InWindow(watched)) return false;
      if (event->type() == QEvent::MouseButtonPress) Refused();
      return true;
    default:
      return false;
  }
}
