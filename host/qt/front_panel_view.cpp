#include "host/qt/front_panel_window.h"
#include "host/qt/movie_caption_band.h"

#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QtMath>
#include <QStatusBar>
#include <QWindow>
#include <algorithm>

#include "gfx/frame_buffer.h"
#include "host/movie.h"
#include "host/qt/enlarged_display.h"
#include "host/qt/lcd_view.h"
#include "host/qt/panel_stage.h"
#include "host/qt/panel_widget.h"

// The view settings: zoom, full screen, the key captions, the window's size and place kept
// between runs, and the enlarged display.

// --- Size and place ------------------------------------------------------------------

// The menu bar and the status line around the panel's stage.
QSize FrontPanelWindow::ChromeSize() const {
  int height = 0;
  if (!menuBar()->isHidden()) height += menuBar()->sizeHint().height();
  if (!statusBar()->isHidden()) height += statusBar()->sizeHint().height();
  return QSize(0, height);
}

// The window's screen, its room for the window, and the window frame's size (none known
// before the window first shows).
QRect FrontPanelWindow::AvailableArea() const {
  const QScreen* target = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
  return target != nullptr ? target->availableGeometry() : QRect(0, 0, 1920, 1080);
}

QSize FrontPanelWindow::FrameSize() const { return frameGeometry().size() - geometry().size(); }

QSize FrontPanelWindow::WindowSizeForZoom(PanelZoom zoom) {
  const QSize room = AvailableArea().size() - FrameSize() - ChromeSize();
  const qreal scale = ZoomedPanelScale(zoom, room, CaptionsShown(), devicePixelRatioF(), stage_->Scaling());
  zoomedStageSize_ = PanelAreaForScale(scale, CaptionsShown());
  // The movie's caption band under it, at the panel's scale.
  if (stage_->MovieCaptions()->Wanted()) zoomedStageSize_.rheight() += qRound(MOVIE_CAPTION_BAND_HEIGHT * scale) + 1;
  return zoomedStageSize_ + ChromeSize();
}

// The whole window, at the size asked for (a window manager may not have granted it yet),
// on the screen it is on.
void FrontPanelWindow::KeepOnScreen(QSize size) {
  const QRect available = AvailableArea();
  QRect placed(frameGeometry().topLeft(), size + FrameSize());
  if (placed.right() > available.right()) placed.moveRight(available.right());
  if (placed.bottom() > available.bottom()) placed.moveBottom(available.bottom());
  if (placed.left() < available.left()) placed.moveLeft(available.left());
  if (placed.top() < available.top()) placed.moveTop(available.top());
  if (placed.topLeft() != frameGeometry().topLeft()) move(placed.topLeft());
}

void FrontPanelWindow::SetZoom(PanelZoom zoom) {
  applyingZoom_ = true;
  if (fullScreen_) ToggleFullScreen();
  if (isMaximized()) showNormal();
  zoom_ = zoom;
  const QSize wanted = WindowSizeForZoom(zoom);
  resize(wanted);
  KeepOnScreen(wanted);
  applyingZoom_ = false;
  UpdateViewChecks();
}

void FrontPanelWindow::SetScaling(PanelScaling scaling) {
  stage_->SetScaling(scaling);
  // A whole zoom keeps its size; Fit takes the size that fits in the other way.
  if (zoom_ == ZOOM_FIT && !isMaximized() && !fullScreen_) SetZoom(ZOOM_FIT);
  UpdateViewChecks();
}

void FrontPanelWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // A size the user chose (dragging the edge, maximising) is Fit: the panel follows it.
  if (applyingZoom_ || zoom_ == ZOOM_FIT || !isVisible()) return;
  if (stage_->size() != zoomedStageSize_) {
    zoom_ = ZOOM_FIT;
    UpdateViewChecks();
  }
}

void FrontPanelWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange) {
    if ((isMaximized() || fullScreen_) && !applyingZoom_) zoom_ = ZOOM_FIT;
    UpdateViewChecks();
  } else if (event->type() == QEvent::ActivationChange && !isActiveWindow()) {
    ReleaseKeyboardKeys();
  }
}

// The window's own record of full screen: without a window manager the window system
// never confirms the state.
void FrontPanelWindow::ToggleFullScreen() {
  const bool applying = applyingZoom_;
  applyingZoom_ = true;
  fullScreen_ = !fullScreen_;
  if (!fullScreen_) {
    menuBar()->show();
    statusBar()->show();
    if (wasMaximisedBeforeFullScreen_) {
      showMaximized();
    } else {
      showNormal();
      setGeometry(normalBeforeFullScreen_);
    }
    zoom_ = zoomBeforeFullScreen_;
  } else {
    zoomBeforeFullScreen_ = zoom_;
    zoom_ = ZOOM_FIT;
    wasMaximisedBeforeFullScreen_ = isMaximized();
    geometryBeforeFullScreen_ = saveGeometry();
    normalBeforeFullScreen_ = geometry();
    menuBar()->hide();
    statusBar()->hide();
    showFullScreen();
    // Without a window manager nobody else gives the window the screen.
    if (const QScreen* target = screen()) setGeometry(target->geometry());
  }
  applyingZoom_ = applying;
  UpdateViewChecks();
}

void FrontPanelWindow::ShowKeys(bool shown) {
  stage_->ShowCaptions(shown);
  // A fixed zoom keeps the panel's size: the window grows or shrinks by the strip.
  if (zoom_ != ZOOM_FIT && !isMaximized() && !fullScreen_) SetZoom(zoom_);
  UpdateViewChecks();
}

void FrontPanelWindow::SetEndPause(int seconds) {
  SetMovieEndPause(seconds * 1000);
  UpdateViewChecks();
}

void FrontPanelWindow::RestoreWindow() {
  RestoreSize();
  // The pictures are drawn before the window is shown, for the size it shows at.
  stage_->Panel()->PreparePictures();
}

// Qt's own record of the window's place (frame included, so no window manager moves it
// down by its title bar at each start), clamped by Qt to the screens there are now; a
// whole zoom then takes its size there, kept on the screen.
void FrontPanelWindow::RestoreSize() {
  const QSettings settings;
  const QByteArray geometry = settings.value("window/geometry").toByteArray();
  const bool maximised = settings.value("window/maximised", false).toBool();
  const bool restored = !geometry.isEmpty() && restoreGeometry(geometry);
  if (zoom_ != ZOOM_FIT || !restored) {
    const QSize wanted = WindowSizeForZoom(zoom_ == ZOOM_FIT ? ZOOM_1X : zoom_);
    resize(wanted);
    if (restored) {
      KeepOnScreen(wanted);
    } else {
      CentreOnScreen();
    }
  }
  if (maximised) setWindowState(windowState() | Qt::WindowMaximized);
}

void FrontPanelWindow::SaveSettings() const {
  QSettings settings;
  settings.setValue("view/zoom", int(fullScreen_ ? zoomBeforeFullScreen_ : zoom_));
  settings.setValue("view/showKeys", CaptionsShown());
  settings.setValue("view/scaling", int(Scaling()));
  settings.setValue("movie/endPauseMs", MovieEndPause());
  settings.setValue("export/screenshotScale", screenshotScale_);
  settings.setValue("export/gifScale", gifScale_);
  settings.setValue("export/folder", lastFolder_);
  settings.setValue("window/maximised", fullScreen_ ? wasMaximisedBeforeFullScreen_ : isMaximized());
  settings.setValue("window/geometry", fullScreen_ ? geometryBeforeFullScreen_ : saveGeometry());
}

void FrontPanelWindow::CentreOnScreen() {
  const QScreen* target = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
  if (target == nullptr) return;
  const QRect desktop = target->availableGeometry();
  const QSize size = this->size();
  const QPoint topLeft(qMax(desktop.left(), desktop.center().x() - size.width() / 2),
                       qMax(desktop.top(), desktop.center().y() - size.height() / 2));
  move(topLeft);
}

// --- Enlarged display ------------------------------------------------------------------

void FrontPanelWindow::ToggleEnlargedDisplay() {
  if (enlarged_ != nullptr) {
    enlarged_->close();  // its close tells EnlargedDisplayClosed
    return;
  }
  enlarged_ = new EnlargedDisplay(
      *Lcd(), this, [this] { EnlargedDisplayClosed(); },
      [this](QKeyEvent* event) { return HandleKey(event); });
  // At the panel's own factor, as sharp as the display on the panel and at least twice the
  // display's size.
  const qreal ratio = devicePixelRatioF();
  QSize size = Lcd()->size().expandedTo(QSize(SCREEN_WIDTH, SCREEN_HEIGHT) * 2);
  if (!Lcd()->Fill()) {
    const QRectF image = DisplayImageRect(Lcd()->rect(), ratio, Lcd()->Bordered());
    const int factor = std::max(qRound(image.width() * ratio) / SCREEN_WIDTH, ZoomDisplayFactor(ZOOM_2X, ratio));
    size = QSize(qCeil(SCREEN_WIDTH * factor / ratio - 1e-6), qCeil(SCREEN_HEIGHT * factor / ratio - 1e-6));
  }
  enlarged_->resize(size.expandedTo(enlarged_->minimumSize()));
  PlaceEnlargedDisplay();
  enlarged_->show();
  UpdateViewChecks();
}

// Beside the panel, never over it: on another screen when there is one, else on the side
// of the panel with the most room, smaller than twice the display when the room is short.
void FrontPanelWindow::PlaceEnlargedDisplay() {
  const QSize wanted = enlarged_->size();
  const QRect panel = frameGeometry();
  const QScreen* own = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
  for (QScreen* other : QGuiApplication::screens()) {
    if (other == own) continue;
    const QRect room = other->availableGeometry();
    if (room.width() < SCREEN_WIDTH || room.height() < SCREEN_HEIGHT) continue;
    const QSize size = wanted.boundedTo(room.size());
    enlarged_->resize(size);
    enlarged_->move(room.center() - QPoint(size.width() / 2, size.height() / 2));
    return;
  }
  const QRect available = own != nullptr ? own->availableGeometry() : QRect(0, 0, 1920, 1080);
  // Its frame is not known before it shows: the panel's frame stands in for it.
  const QSize frame = frameGeometry().size() - geometry().size();
  QRect place = PlaceBeside(panel, wanted + frame, QSize(SCREEN_WIDTH, SCREEN_HEIGHT) + frame, available);
  if (place.isNull()) {
    // No room on any side: the panel moves to the top left corner to make some.
    move(available.topLeft());
    place = PlaceBeside(frameGeometry(), wanted + frame, QSize(SCREEN_WIDTH, SCREEN_HEIGHT) + frame,
                        available);
  }
  if (place.isNull()) place = QRect(available.topLeft(), wanted + frame);
  enlarged_->resize(place.size() - frame);
  enlarged_->move(place.topLeft());
}

void FrontPanelWindow::EnlargedDisplayClosed() {
  if (enlarged_ == nullptr) return;
  enlarged_->deleteLater();
  enlarged_ = nullptr;
  UpdateViewChecks();
}
