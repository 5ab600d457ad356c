#include "host/qt/front_panel_window.h"

#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>

#include "gfx/frame_buffer.h"
#include "host/host_timers.h"
#include "host/movie.h"
#include "host/qt/enlarged_display.h"
#include "host/qt/lcd_view.h"
#include "host/qt/movie_badge.h"
#include "host/qt/movie_caption_band.h"
#include "host/video/video_recorder.h"
#include "host/qt/panel_pictures.h"
#include "host/qt/panel_stage.h"
#include "host/qt/panel_widget.h"

// The window's construction, its timers, presenting the frame buffer and the status line.
// The menus, the view settings, the pictures of the display and the keyboard are in the
// files front_panel_*.cpp beside this one.

namespace {

constexpr const char* kWindowTitle = "VELKARO  Demo";
constexpr const char* kStartHint = "Click ON/OFF or press F12 to switch the instrument on.";
constexpr int kNoticeMs = 8000;

}  // namespace


FrontPanelWindow::FrontPanelWindow(const DemoOptions& options, QWidget* parent)
    : QMainWindow(parent), secondTimer_(this), tickTimer_(this) {
  setWindowTitle(kWindowTitle);
  setWindowIcon(PanelIcon());
  setFocusPolicy(Qt::StrongFocus);

  stage_ = new PanelStage(options.borderedDisplay, this);
  StartPanelPictures();
  setCentralWidget(stage_);
  BuildMenus(options.borderedDisplay);
  hint_ = new QLabel(kStartHint, this);
  statusBar()->addWidget(hint_);
  gifStatus_ = new QLabel(this);
  gifStatus_->hide();
  statusBar()->addPermanentWidget(gifStatus_);
  stickStatus_ = new QLabel(this);
  statusBar()->addPermanentWidget(stickStatus_);
  // No size grip: the window's frame resizes it, and a grip watches every event of the window.
  statusBar()->setSizeGripEnabled(false);

  const QSettings settings;
  zoom_ = static_cast<PanelZoom>(qBound(0, settings.value("view/zoom", int(ZOOM_1X)).toInt(), 3));
  screenshotScale_ = qBound(1, settings.value("export/screenshotScale", 1).toInt(), GIF_MAXIMUM_SCALE);
  gifScale_ = qBound(1, settings.value("export/gifScale", 2).toInt(), GIF_MAXIMUM_SCALE);
  lastFolder_ = settings.value("export/folder", QDir::currentPath()).toString();
  SetMovieEndPause(settings.value("movie/endPauseMs", DEFAULT_MOVIE_END_PAUSE_MS).toInt());
  stage_->ShowCaptions(settings.value("view/showKeys", false).toBool());
  stage_->SetScaling(settings.value("view/scaling", int(SCALING_WHOLE_PIXELS)).toInt() == SCALING_FILL
                         ? SCALING_FILL
                         : SCALING_WHOLE_PIXELS);
  resize(WindowSizeForZoom(zoom_ == ZOOM_FIT ? ZOOM_1X : zoom_));
  UpdateViewChecks();
  RestoreStick();

  StartObservingPanelKeys();
  gifClock_.start();
  // A fixed zoom keeps the panel's size when a movie's caption band comes or goes: the
  // window grows or shrinks by the band.
  connect(stage_->MovieCaptions(), &MovieCaptionBand::WantedChanged, this, [this] {
    if (zoom_ != ZOOM_FIT && !isMaximized() && !fullScreen_ && !applyingZoom_) SetZoom(zoom_);
  });

  secondTimer_.setTimerType(Qt::PreciseTimer);
  tickTimer_.setTimerType(Qt::PreciseTimer);
  connect(&secondTimer_, &QTimer::timeout, this, [] { HostSecondTimer(); });
  connect(&tickTimer_, &QTimer::timeout, this, [this] {
    HostTickTimer();
    Panel()->RepaintKeysUp();
    stage_->MovieCaptions()->Refresh();
    if (MovieMode() != shownMovieMode_) UpdateMovieChecks();
    AddVideoFrame(true);
  });
  secondTimer_.start(SECOND_TIMER_MS);
  tickTimer_.start(TICK_TIMER_MS);
}

// The panel's pictures are drawn on Qt's pool thread while the menus and the status line
// are built, for the size the window opens at with a whole zoom (with Fit or maximised the
// size is known only when the window is laid out).
void FrontPanelWindow::StartPanelPictures() {
  const QSettings settings;
  const int zoom = settings.value("view/zoom", int(ZOOM_1X)).toInt();
  const bool captions = settings.value("view/showKeys", false).toBool();
  if (zoom < ZOOM_1X || zoom > ZOOM_3X || settings.value("window/maximised", false).toBool()) return;
  const QScreen* target = QGuiApplication::primaryScreen();
  const qreal ratio = target != nullptr ? target->devicePixelRatio() : 1.0;
  const qreal scale = ZoomDisplayFactor(static_cast<PanelZoom>(zoom), ratio) / ratio;
  const QSize panel = PanelRectAtScale(PanelAreaForScale(scale, captions), captions, scale).size();
  stage_->Panel()->StartPictures(panel, ratio);
}

FrontPanelWindow::~FrontPanelWindow() {
  secondTimer_.stop();
  tickTimer_.stop();
  if (gif_.Recording()) gif_.Finish(GifClockMs());
  StopObservingPanelKeys();
}

LcdView* FrontPanelWindow::Lcd() const { return stage_->Panel()->Lcd(); }
KeyButton* FrontPanelWindow::Button(int index) const { return stage_->Panel()->Button(index); }
PanelWidget* FrontPanelWindow::Panel() const { return stage_->Panel(); }
KeyCaptionStrip* FrontPanelWindow::Captions() const { return stage_->Captions(); }
MovieBadge* FrontPanelWindow::Badge() const { return stage_->Panel()->Badge(); }
bool FrontPanelWindow::CaptionsShown() const { return stage_->CaptionsShown(); }
PanelScaling FrontPanelWindow::Scaling() const { return stage_->Scaling(); }
QString FrontPanelWindow::StartHint() const { return everSwitchedOn_ ? QString() : hint_->text(); }

std::uint32_t FrontPanelWindow::GifClockMs() const {
  return static_cast<std::uint32_t>(gifClock_.elapsed());
}

void FrontPanelWindow::Present(const DisplayArea& changed, const DisplayRows* rows) {
  PresentAt(GifClockMs(), changed, rows);
}

void FrontPanelWindow::PresentAt(std::uint32_t timeMs, const DisplayArea& changed, const DisplayRows* rows) {
  LcdView* lcd = Lcd();
  const QRect rect = lcd->Present(changed, rows);
  if (rect.isEmpty()) return;  // nothing differs from what is shown
  Panel()->RepaintKeysUp();  // in the same repaint as the display
  if (enlarged_ != nullptr) {
    enlarged_->update(
        ViewRectOfImageRect(enlarged_->rect(), enlarged_->devicePixelRatioF(), false, rect, lcd->Fill()));
  }
  if (!everSwitchedOn_ && lcd->ShowsFrameBuffer()) {
    everSwitchedOn_ = true;
    UpdateStartHint();
  }
  if (gif_.Recording() &&
      !gif_.AddFrame(lcd->ShowsFrameBuffer() ? lcd->Indices() : nullptr, timeMs)) {
    gifStatus_->hide();
    UpdateViewChecks();
    Warn("Record GIF", QString("The GIF cannot be written: %1").arg(QString::fromStdString(gif_.Error())));
  }
  AddVideoFrame(false);
}

void FrontPanelWindow::UpdateStartHint() { hint_->setVisible(!everSwitchedOn_); }

void FrontPanelWindow::ShowNotice(const QString& text) {
  statusBar()->showMessage(text, kNoticeMs);
}

void FrontPanelWindow::Warn(const QString& title, const QString& text) {
  QMessageBox::warning(this, title, text, QMessageBox::Ok);
}

void FrontPanelWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  secondTimer_.stop();
  tickTimer_.stop();
  if (gif_.Recording()) StopGif();
  if (RecordingVideo()) StopVideo();
  SaveSettings();
  emit Closed();
}
