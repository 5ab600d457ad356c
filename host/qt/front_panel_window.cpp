/*
 * Builds the desktop program's main window and ties it to the instrument. Two timers drive the
 * host's clock, menu actions arrive at RunCommand, PC keys at HandleKey, and display changes at
 * Present, which passes them to the panel, the enlarged display and a GIF being recorded. Menu
 * marks are set from the current state after a command instead of being trusted to Qt's own
 * toggling. Settings are read in the constructor and in RestoreWindow, which belongs before the
 * window is shown, and are written back when it closes.
 */
#include "host/qt/front_panel_window.h"

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageWriter>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QProxyStyle>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QVarLengthArray>
#include <QWindow>
#include <algorithm>

#include "gfx/frame_buffer.h"
#include "host/host_timers.h"
#include "host/movie.h"
#include "host/qt/enlarged_display.h"
#include "host/qt/image_file_dialog.h"
#include "host/qt/key_button.h"
#include "host/qt/key_caption_strip.h"
#include "host/qt/keyboard_map.h"
#include "host/qt/lcd_view.h"
#include "host/qt/movie_badge.h"
#include "host/qt/panel_pictures.h"
#include "host/qt/panel_stage.h"
#include "host/qt/panel_widget.h"
#include "host/qt/qt_host.h"
#include "platform/device.h"

namespace {

constexpr const char* kWindowTitle = "VELKARO  Demo";
constexpr const char* kStartHint = "Click ON/OFF or press F12 to switch the instrument on.";
constexpr int kNoticeMs = 8000;
// Each value is added to COMMAND_END_PAUSE to form its command number, and RunCommand accepts
// offsets up to 60.
constexpr int kEndPauseChoices[] = {0, 1, 3, 5, 10};  // seconds

// The window whose panel shows the keys that the panel and the movie report.
FrontPanelWindow* keyWindow = nullptr;

// Folds the two ranges of key events onto one button index: press 3 and KEY_EVENT_HELD + 3 both
// give 3.
int EventIndex(KeyEvent event) { return event >= KEY_EVENT_HELD ? event - KEY_EVENT_HELD : event; }

// The menu bar's style: the menus after a separator go to the bar's right end (one bar, not
// a second one in the corner, which would watch every event of the window).
class RightEndMenuStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == SH_DrawMenuBarSeparator) return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

}  // namespace

FrontPanelWindow::FrontPanelWindow(const DemoOptions& options, QWidget* parent)
    : QMainWindow(parent), secondTimer_(this), tickTimer_(this) {
  setWindowTitle(kWindowTitle);
  setWindowIcon(PanelIcon());
  setFocusPolicy(Qt::StrongFocus);

  // The stage comes first, because the pictures, the captions and the menu marks set below all
  // reach the panel through it.
  stage_ = new PanelStage(options.borderedDisplay, this);
  StartPanelPictures();
  setCentralWidget(stage_);
  BuildMenus(options.borderedDisplay);
  hint_ = new QLabel(kStartHint, this);
  statusBar()->addWidget(hint_);
  gifStatus_ = new QLabel(this);
  gifStatus_->hide();
  statusBar()->addPermanentWidget(gifStatus_);
  // No size grip: the window's frame resizes it, and a grip watches every event of the window.
  statusBar()->setSizeGripEnabled(false);

  const QSettings settings;
  // Stored numbers are bounded, since a settings file can hold anything: a zoom of 9 becomes 3.
  zoom_ = static_cast<PanelZoom>(qBound(0, settings.value("view/zoom", int(ZOOM_1X)).toInt(), 3));
  screenshotScale_ = qBound(1, settings.value("export/screenshotScale", 1).toInt(), GIF_MAXIMUM_SCALE);
  gifScale_ = qBound(1, settings.value("export/gifScale", 2).toInt(), GIF_MAXIMUM_SCALE);
  lastFolder_ = settings.value("export/folder", QDir::currentPath()).toString();
  SetMovieEndPause(settings.value("movie/endPauseMs", DEFAULT_MOVIE_END_PAUSE_MS).toInt());
  stage_->ShowCaptions(settings.value("view/showKeys", false).toBool());
  // Fit has no size of its own, so the window starts with the 1x size until RestoreSize or the
  // user gives it another.
  resize(WindowSizeForZoom(zoom_ == ZOOM_FIT ? ZOOM_1X : zoom_));
  UpdateViewChecks();

  // The observer is a plain function without an object, so the window is noted here before the
  // observer is registered.
  keyWindow = this;
  SetPanelKeyObserver(&FrontPanelWindow::ObservePanelKey);
  gifClock_.start();

  secondTimer_.setTimerType(Qt::PreciseTimer);
  tickTimer_.setTimerType(Qt::PreciseTimer);
  connect(&secondTimer_, &QTimer::timeout, this, [] { HostSecondTimer(); });
  connect(&tickTimer_, &QTimer::timeout, this, [this] {
    HostTickTimer();
    Panel()->RepaintKeysUp();
    // Playback can stop within a tick without any menu command, so the mode is compared with the
    // one last shown.
    if (MovieMode() != shownMovieMode_) UpdateMovieChecks();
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
  const QSize panel = PanelRectInArea(PanelAreaForScale(zoom, captions), captions).size();
  // The window is not shown yet, so the primary screen's pixel ratio is assumed.
  stage_->Panel()->StartPictures(panel, target != nullptr ? target->devicePixelRatio() : 1.0);
}

FrontPanelWindow::~FrontPanelWindow() {
  // The timers stop first, so that no tick reaches a window that is being taken apart.
  secondTimer_.stop();
  tickTimer_.stop();
  // Completes a GIF when the window is destroyed without having been closed; closeEvent has
  // otherwise stopped it already.
  if (gif_.Recording()) gif_.Finish(GifClockMs());
  // Another window may have taken over the keys since; its observer then stays registered.
  if (keyWindow == this) {
    keyWindow = nullptr;
    SetPanelKeyObserver(nullptr);
  }
}

LcdView* FrontPanelWindow::Lcd() const { return stage_->Panel()->Lcd(); }
KeyButton* FrontPanelWindow::Button(int index) const { return stage_->Panel()->Button(index); }
PanelWidget* FrontPanelWindow::Panel() const { return stage_->Panel(); }
KeyCaptionStrip* FrontPanelWindow::Captions() const { return stage_->Captions(); }
MovieBadge* FrontPanelWindow::Badge() const { return stage_->Panel()->Badge(); }
bool FrontPanelWindow::CaptionsShown() const { return stage_->CaptionsShown(); }
// Empty once the instrument has been on, because the label keeps its text when it is hidden.
QString FrontPanelWindow::StartHint() const { return everSwitchedOn_ ? QString() : hint_->text(); }

// The command number is stored as the action's data, which is how Action finds it again. The
// parent is a plain widget because &Copy is added to the menu bar itself.
QAction* FrontPanelWindow::AddCommand(QWidget* menu, const QString& text, int command,
                                      bool checkable) {
  auto* action = new QAction(text, menu);
  action->setData(command);
  action->setCheckable(checkable);
  connect(action, &QAction::triggered, this, [this, command] { RunCommand(command); });
  menu->addAction(action);
  return action;
}

void FrontPanelWindow::BuildMenus(bool withCopy) {
  QMenu* file = menuBar()->addMenu("&File");
  AddCommand(file, "&Display", COMMAND_DISPLAY, true);
  QMenu* movie = file->addMenu("&Movie");
  AddCommand(movie, "&Play", COMMAND_MOVIE_PLAY, true);
  AddCommand(movie, "&Record", COMMAND_MOVIE_RECORD, true);
  AddCommand(movie, "&Delete", COMMAND_MOVIE_DELETE);
  movie->addSeparator();
  AddCommand(movie, "&Open...", COMMAND_MOVIE_OPEN);
  AddCommand(movie, "Save &As...", COMMAND_MOVIE_SAVE_AS);
  movie->addSeparator();
  QMenu* pause = movie->addMenu("Pause at &End");
  auto* pauses = new QActionGroup(this);
  for (int seconds : kEndPauseChoices) {
    QAction* choice = AddCommand(pause, seconds == 0 ? QString("&No Pause") : QString("&%1 s").arg(seconds),
                                 COMMAND_END_PAUSE + seconds, true);
    pauses->addAction(choice);
  }
  file->addSeparator();
  AddCommand(file, "Save &Screenshot...", COMMAND_SAVE_SCREENSHOT);
  AddCommand(file, "Record &GIF...", COMMAND_RECORD_GIF, true);
  file->addSeparator();
  AddCommand(file, "E&xit", COMMAND_EXIT);

  QMenu* edit = menuBar()->addMenu("&Edit");
  AddCommand(edit, "&Copy Display", COMMAND_COPY_DISPLAY)->setShortcut(QKeySequence::Copy);

  QMenu* view = menuBar()->addMenu("&View");
  auto* zooms = new QActionGroup(this);
  const struct {
    const char* text;
    PanelZoom zoom;
    const char* shortcut;
  } zoomChoices[] = {{"Zoom &1x", ZOOM_1X, "Ctrl+1"}, {"Zoom &2x", ZOOM_2X, "Ctrl+2"},
                     {"Zoom &3x", ZOOM_3X, "Ctrl+3"}, {"Zoom &Fit", ZOOM_FIT, "Ctrl+0"}};
  for (const auto& choice : zoomChoices) {
    // RunCommand gets the zoom back by subtracting COMMAND_ZOOM_FIT, so the command numbers over
    // that range must not be used for anything else.
    QAction* action = AddCommand(view, choice.text, COMMAND_ZOOM_FIT + choice.zoom, true);
    action->setShortcut(QKeySequence(choice.shortcut));
    zooms->addAction(action);
  }
  view->addSeparator();
  AddCommand(view, "&Full Screen", COMMAND_FULL_SCREEN, true)->setShortcut(QKeySequence(Qt::Key_F11));
  view->addSeparator();
  AddCommand(view, "Show &Keys", COMMAND_SHOW_KEYS, true);

  if (withCopy) AddCommand(menuBar(), "&Copy", COMMAND_COPY);
  // "&Help" sits at the right end of the bar, as on the instrument's original host: after
  // a separator, which the bar's style takes as the start of its right end.
  auto* style = new RightEndMenuStyle;
  // setStyle does not take ownership; as a child of the menu bar the style is deleted with it.
  style->setParent(menuBar());
  menuBar()->setStyle(style);
  menuBar()->addSeparator();
  QMenu* help = menuBar()->addMenu("&Help");
  AddCommand(help, "&Keyboard", COMMAND_KEYBOARD);
  AddCommand(help, "&About", COMMAND_ABOUT);

  // The shortcuts work in full screen too, where the menu bar is hidden.
  for (QAction* action : findChildren<QAction*>()) {
    // An action in a hidden menu bar no longer gets its shortcut; added to the window as well, it
    // does.
    if (!action->shortcut().isEmpty()) addAction(action);
  }
}

// Searches the window's actions on each call, leaving out the entries that only open a submenu.
// The result is null for a command that was not built, such as COMMAND_COPY without -d, so callers
// test it.
QAction* FrontPanelWindow::Action(int command) const {
  for (QAction* action : findChildren<QAction*>()) {
    if (action->data().toInt() == command && !action->menu()) return action;
  }
  return nullptr;
}

void FrontPanelWindow::RunCommand(int command) {
  switch (command) {
    case COMMAND_COPY: CopyToClipboard(); break;
    case COMMAND_MOVIE_DELETE: MovieDelete(); break;
    case COMMAND_MOVIE_PLAY: MoviePlay(); break;
    case COMMAND_MOVIE_RECORD: MovieRecord(); break;
    case COMMAND_DISPLAY: ToggleEnlargedDisplay(); break;
    case COMMAND_ABOUT: ShowAbout(); break;
    case COMMAND_EXIT: close(); break;
    case COMMAND_MOVIE_OPEN: OpenMovie(); break;
    case COMMAND_MOVIE_SAVE_AS: SaveMovieAs(); break;
    case COMMAND_SAVE_SCREENSHOT: AskScreenshot(); break;
    case COMMAND_RECORD_GIF: ToggleGif(); break;
    case COMMAND_COPY_DISPLAY: CopyDisplay(); break;
    case COMMAND_FULL_SCREEN: ToggleFullScreen(); break;
    case COMMAND_SHOW_KEYS: ShowKeys(!CaptionsShown()); break;
    case COMMAND_KEYBOARD: ShowKeyboardMap(); break;
    default:
      // Zooms and pauses carry their value as an offset: COMMAND_END_PAUSE + 5 sets a pause of
      // five seconds.
      if (command >= COMMAND_ZOOM_FIT && command <= COMMAND_ZOOM_FIT + ZOOM_3X) {
        SetZoom(static_cast<PanelZoom>(command - COMMAND_ZOOM_FIT));
      } else if (command >= COMMAND_END_PAUSE && command <= COMMAND_END_PAUSE + 60) {
        SetEndPause(command - COMMAND_END_PAUSE);
      }
      break;
  }
  // Qt has already flipped the mark of a checkable action that was clicked, even if the command
  // was refused or its dialog cancelled, so the marks are set again from the real state.
  UpdateMovieChecks();
  UpdateViewChecks();
}

void FrontPanelWindow::UpdateMovieChecks() {
  // Remembered so that the tick handler leaves the menu and the badge alone until the mode changes
  // again.
  shownMovieMode_ = MovieMode();
  if (QAction* play = Action(COMMAND_MOVIE_PLAY)) play->setChecked(MovieMode() == MOVIE_PLAYING);
  if (QAction* record = Action(COMMAND_MOVIE_RECORD)) {
    record->setChecked(MovieMode() == MOVIE_RECORDING);
  }
  Badge()->ShowMode(MovieMode());
}

void FrontPanelWindow::UpdateViewChecks() {
  for (int zoom = ZOOM_FIT; zoom <= ZOOM_3X; ++zoom) {
    if (QAction* action = Action(COMMAND_ZOOM_FIT + zoom)) action->setChecked(zoom == zoom_);
  }
  if (QAction* full = Action(COMMAND_FULL_SCREEN)) full->setChecked(fullScreen_);
  if (QAction* keys = Action(COMMAND_SHOW_KEYS)) keys->setChecked(CaptionsShown());
  if (QAction* display = Action(COMMAND_DISPLAY)) display->setChecked(enlarged_ != nullptr);
  if (QAction* gif = Action(COMMAND_RECORD_GIF)) gif->setChecked(gif_.Recording());
  // Compared in whole seconds: 3000 ms marks the 3 s entry, while 2000 ms matches none of the
  // choices.
  const int pause = MovieEndPause() / 1000;
  for (int seconds : kEndPauseChoices) {
    if (QAction* action = Action(COMMAND_END_PAUSE + seconds)) action->setChecked(seconds == pause);
  }
}

std::uint32_t FrontPanelWindow::GifClockMs() const {
  return static_cast<std::uint32_t>(gifClock_.elapsed());
}

void FrontPanelWindow::Present(const DisplayArea& changed, const DisplayRows* rows) {
  PresentAt(GifClockMs(), changed, rows);
}

// The path of every display change. The time is a parameter so that a caller can give GIF frames
// times from a clock of its own; Present uses gifClock_.
void FrontPanelWindow::PresentAt(std::uint32_t timeMs, const DisplayArea& changed, const DisplayRows* rows) {
  LcdView* lcd = Lcd();
  const QRect rect = lcd->Present(changed, rows);
  if (rect.isEmpty()) return;  // nothing differs from what is shown
  Panel()->RepaintKeysUp();  // in the same repaint as the display
  if (enlarged_ != nullptr) {
    // The changed area is in display pixels and is converted to the enlarged window's scale, so
    // only that part is painted again.
    enlarged_->update(ViewRectOfImageRect(enlarged_->rect(), enlarged_->devicePixelRatioF(), false, rect));
  }
  // The first picture that comes from the frame buffer means the instrument is on, and the hint
  // has done its work.
  if (!everSwitchedOn_ && lcd->ShowsFrameBuffer()) {
    everSwitchedOn_ = true;
    UpdateStartHint();
  }
  if (gif_.Recording() &&
      !gif_.AddFrame(lcd->ShowsFrameBuffer() ? lcd->Indices() : nullptr, timeMs)) {
    // The label and the mark are put right before the warning, because the message box runs an
    // event loop in which the timers go on and this method can be entered again.
    gifStatus_->hide();
    UpdateViewChecks();
    Warn("Record GIF", QString("The GIF cannot be written: %1").arg(QString::fromStdString(gif_.Error())));
  }
}

void FrontPanelWindow::UpdateStartHint() { hint_->setVisible(!everSwitchedOn_); }

void FrontPanelWindow::ShowNotice(const QString& text) {
  statusBar()->showMessage(text, kNoticeMs);
}

void FrontPanelWindow::Warn(const QString& title, const QString& text) {
  QMessageBox::warning(this, title, text, QMessageBox::Ok);
}

// --- Size and place ------------------------------------------------------------------

// The menu bar and the status line around the panel's stage.
QSize FrontPanelWindow::ChromeSize() const {
  // isHidden instead of isVisible: before the window is first shown its bars are not visible yet,
  // but they are not hidden either, and their height has to count.
  int height = 0;
  if (!menuBar()->isHidden()) height += menuBar()->sizeHint().height();
  if (!statusBar()->isHidden()) height += statusBar()->sizeHint().height();
  return QSize(0, height);
}

QSize FrontPanelWindow::WindowSizeForZoom(PanelZoom zoom) const {
  const qreal scale = zoom == ZOOM_FIT ? 1 : zoom;
  return PanelAreaForScale(scale, CaptionsShown()) + ChromeSize();
}

void FrontPanelWindow::SetZoom(PanelZoom zoom) {
  // While this is set, resizeEvent and changeEvent do not take the size changes below for the
  // user's and switch to Fit.
  applyingZoom_ = true;
  // Leaving full screen puts back the zoom from before it; the new one is stored further down and
  // wins.
  if (fullScreen_) ToggleFullScreen();
  if (isMaximized()) showNormal();
  const QScreen* target = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
  const QRect available = target != nullptr ? target->availableGeometry() : QRect(0, 0, 1920, 1080);
  // The width and height of the window manager's frame, which the screen must hold in addition to
  // the window itself.
  const QSize frame = frameGeometry().size() - geometry().size();
  const QSize room = available.size() - frame;
  QSize wanted;
  if (zoom == ZOOM_FIT) {
    // Finds the largest scale that the room allows, then the exact area for that scale, so that
    // Fit leaves no empty border around the panel.
    wanted = PanelAreaForScale(PanelScaleForArea(room - ChromeSize(), CaptionsShown()), CaptionsShown()) +
             ChromeSize();
  } else {
    wanted = WindowSizeForZoom(zoom);
  }
  // A zoom larger than the screen gives the largest size that fits.
  if (wanted.width() > room.width() || wanted.height() > room.height()) {
    wanted = PanelAreaForScale(PanelScaleForArea(room - ChromeSize(), CaptionsShown()), CaptionsShown()) +
             ChromeSize();
  }
  zoom_ = zoom;
  resize(wanted);
  // Keep the whole window on the screen.
  QRect placed(frameGeometry().topLeft(), wanted + frame);
  // Right and bottom are corrected before left and top. If the window is larger than the screen,
  // the last two win and the title bar and menus stay in reach.
  if (placed.right() > available.right()) placed.moveRight(available.right());
  if (placed.bottom() > available.bottom()) placed.moveBottom(available.bottom());
  if (placed.left() < available.left()) placed.moveLeft(available.left());
  if (placed.top() < available.top()) placed.moveTop(available.top());
  move(placed.topLeft());
  applyingZoom_ = false;
  UpdateViewChecks();
}

void FrontPanelWindow::resizeEvent(QResizeEvent* event) {
  // The base class lays out the stage first; its size is compared below.
  QMainWindow::resizeEvent(event);
  // A size the user chose (dragging the edge, maximising) is Fit: the panel follows it.
  if (applyingZoom_ || zoom_ == ZOOM_FIT || !isVisible()) return;
  // The stage is compared, not the window, so the height of the bars plays no part. At exactly the
  // zoom's area the zoom is kept.
  if (stage_->size() != PanelAreaForScale(zoom_, CaptionsShown())) {
    zoom_ = ZOOM_FIT;
    UpdateViewChecks();
  }
}

void FrontPanelWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange) {
    // Maximised or full screen, the panel follows the window, which is what Fit means. SetZoom and
    // ToggleFullScreen set zoom_ themselves.
    if ((isMaximized() || fullScreen_) && !applyingZoom_) zoom_ = ZOOM_FIT;
    UpdateViewChecks();
  } else if (event->type() == QEvent::ActivationChange && !isActiveWindow()) {
    // An inactive window no longer receives key releases, so a key held at this moment would stay
    // down on the panel.
    ReleaseKeyboardKeys();
  }
}

// The window's own record of full screen: without a window manager the window system
// never confirms the state.
void FrontPanelWindow::ToggleFullScreen() {
  // SetZoom calls this with the flag already set. Putting the old value back, not false, keeps the
  // rest of SetZoom covered.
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
      // The window was given the screen's geometry by hand, so its old place has to be set by hand
      // as well.
      setGeometry(normalBeforeFullScreen_);
    }
    zoom_ = zoomBeforeFullScreen_;
  } else {
    // The zoom, the state and the geometry are noted before anything changes; once the bars are
    // hidden and the window fills the screen they could no longer be read.
    zoomBeforeFullScreen_ = zoom_;
    zoom_ = ZOOM_FIT;
    wasMaximisedBeforeFullScreen_ = isMaximized();
    // Kept in two forms: these bytes are what SaveSettings stores, and the rectangle below is what
    // leaving full screen restores.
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
  // Changed before SetZoom runs, because the window sizes computed there depend on whether the
  // captions are shown.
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

void FrontPanelWindow::RestoreSize() {
  const QSettings settings;
  const QByteArray geometry = settings.value("window/geometry").toByteArray();
  const bool maximised = settings.value("window/maximised", false).toBool();
  // Only Fit takes the stored size as it is. With a fixed zoom the size follows from the zoom, and
  // just the position is taken from the stored geometry further down.
  if (zoom_ == ZOOM_FIT && !geometry.isEmpty() && restoreGeometry(geometry)) {
    if (maximised) setWindowState(windowState() | Qt::WindowMaximized);
    return;
  }
  resize(WindowSizeForZoom(zoom_ == ZOOM_FIT ? ZOOM_1X : zoom_));
  CentreOnScreen();
  if (zoom_ != ZOOM_FIT && !geometry.isEmpty()) {
    // The zoomed size where the window was last.
    QMainWindow probe;
    // restoreGeometry would set the size too, so a window that is never shown takes it and only
    // its position is used.
    if (probe.restoreGeometry(geometry)) move(probe.pos());
  }
  if (maximised) setWindowState(windowState() | Qt::WindowMaximized);
}

// In full screen the values from before it are stored, so the next start opens an ordinary window
// with the earlier zoom.
void FrontPanelWindow::SaveSettings() const {
  QSettings settings;
  settings.setValue("view/zoom", int(fullScreen_ ? zoomBeforeFullScreen_ : zoom_));
  settings.setValue("view/showKeys", CaptionsShown());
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
  // The left and top edges win when the window is larger than the screen: 2000 pixels on a 1920
  // wide screen give 959 - 1000 = -41, which becomes 0.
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
  // Both callbacks lead back to this window. Keys typed there take the same way as those typed
  // here and share the list of held keys.
  enlarged_ = new EnlargedDisplay(
      *Lcd(), this, [this] { EnlargedDisplayClosed(); },
      [this](QKeyEvent* event) { return HandleKey(event); });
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
    // A screen that cannot hold the display at its own size is passed over, as the window cannot
    // be made smaller than that.
    if (room.width() < SCREEN_WIDTH || room.height() < SCREEN_HEIGHT) continue;
    const QSize size = wanted.boundedTo(room.size());
    enlarged_->resize(size);
    enlarged_->move(room.center() - QPoint(size.width() / 2, size.height() / 2));
    return;
  }
  const QRect available = own != nullptr ? own->availableGeometry() : QRect(0, 0, 1920, 1080);
  // Its frame is not known before it shows: the panel's frame stands in for it.
  const QSize frame = frameGeometry().size() - geometry().size();
  // Sizes are passed with the frame included, the wanted one and the smallest acceptable one; the
  // frame is taken off again before the resize.
  QRect place = PlaceBeside(panel, wanted + frame, QSize(SCREEN_WIDTH, SCREEN_HEIGHT) + frame, available);
  if (place.isNull()) {
    // No room on any side: the panel moves to the top left corner to make some.
    move(available.topLeft());
    place = PlaceBeside(frameGeometry(), wanted + frame, QSize(SCREEN_WIDTH, SCREEN_HEIGHT) + frame,
                        available);
  }
  // Still no room: the window opens at its full size in the corner, where it may cover the panel.
  if (place.isNull()) place = QRect(available.topLeft(), wanted + frame);
  enlarged_->resize(place.size() - frame);
  enlarged_->move(place.topLeft());
}

void FrontPanelWindow::EnlargedDisplayClosed() {
  if (enlarged_ == nullptr) return;
  // This is called from the window's own closeEvent, so the window may only be deleted after that
  // has returned.
  enlarged_->deleteLater();
  // Cleared at once: PresentAt then stops updating the window, a second call returns early, and
  // the next menu command opens a new one.
  enlarged_ = nullptr;
  UpdateViewChecks();
}

// --- Pictures of the display -------------------------------------------------------------

QImage FrontPanelWindow::LcdPicture() const {
  QImage picture = Lcd()->grab().toImage();
  // The grabbed picture has one pixel per device pixel. With a ratio of 1 its size is counted in
  // those pixels, so it is not taken for a smaller picture at high density.
  picture.setDevicePixelRatio(1);
  return picture;
}

void FrontPanelWindow::CopyToClipboard() {
  QGuiApplication::clipboard()->setImage(LcdPicture());
}

void FrontPanelWindow::CopyDisplay() {
  // Unlike CopyToClipboard, which copies the view as it is drawn on the screen, this takes the
  // display's own picture at the export scale, whatever the zoom.
  QGuiApplication::clipboard()->setImage(Lcd()->DisplayPicture(screenshotScale_));
  ShowNotice(QString("The display (%1x) is on the clipboard.").arg(screenshotScale_));
}

bool FrontPanelWindow::SaveScreenshot(const QString& path, int scale) {
  QImageWriter writer(path, "png");
  // The scale is bounded here as well, since it can come from a caller that did not ask through
  // the dialog.
  if (!writer.write(Lcd()->DisplayPicture(qBound(1, scale, GIF_MAXIMUM_SCALE)))) {
    Warn("Save Screenshot", QString("The screenshot cannot be saved as %1: %2.")
                                .arg(QDir::toNativeSeparators(path), writer.errorString()));
    return false;
  }
  ShowNotice(QString("Screenshot saved: %1").arg(QDir::toNativeSeparators(path)));
  return true;
}

void FrontPanelWindow::AskScreenshot() {
  // Proposes the folder and scale used last; they are replaced only when the dialog is accepted.
  ImageFileChoice choice{QDir(lastFolder_).filePath("velkaro.png"), screenshotScale_};
  if (!AskImageFile(this, "Save Screenshot", "PNG pictures (*.png)", "png", &choice)) return;
  screenshotScale_ = choice.scale;
  lastFolder_ = QFileInfo(choice.path).absolutePath();
  SaveScreenshot(choice.path, choice.scale);
}

bool FrontPanelWindow::StartGif(const QString& path, int scale) {
  return StartGifAt(path, scale, GifClockMs());
}

bool FrontPanelWindow::StopGif() { return StopGifAt(GifClockMs()); }

bool FrontPanelWindow::StartGifAt(const QString& path, int scale, std::uint32_t timeMs) {
  if (!gif_.Start(QFile::encodeName(path).toStdString(), scale, Palette)) {
    Warn("Record GIF", QString("The GIF cannot be recorded: %1").arg(QString::fromStdString(gif_.Error())));
    UpdateViewChecks();
    return false;
  }
  // The picture shown now becomes the first frame. PresentAt adds frames only when something
  // changes, so the start of the recording would otherwise be missing.
  gif_.AddFrame(Lcd()->ShowsFrameBuffer() ? Lcd()->Indices() : nullptr, timeMs);
  gifStatus_->setText(QString("Recording GIF: %1").arg(QFileInfo(path).fileName()));
  gifStatus_->show();
  UpdateViewChecks();
  return true;
}

bool FrontPanelWindow::StopGifAt(std::uint32_t timeMs) {
  if (!gif_.Recording()) return false;
  // Read before Finish and again after it, and the larger count is reported, so the number holds
  // whether or not Finish changes it.
  const int frames = gif_.FramesWritten();
  const bool finished = gif_.Finish(timeMs);
  // The label and the mark go before either message, as in PresentAt, so they are right while a
  // warning is open.
  gifStatus_->hide();
  UpdateViewChecks();
  const QString path = QDir::toNativeSeparators(QString::fromStdString(gif_.Path()));
  if (!finished) {
    Warn("Record GIF", QString("The GIF cannot be written: %1").arg(QString::fromStdString(gif_.Error())));
    return false;
  }
  ShowNotice(QString("GIF saved: %1 (%2 frames)").arg(path).arg(qMax(frames, gif_.FramesWritten())));
  return true;
}

void FrontPanelWindow::ToggleGif() {
  // The same menu entry starts and stops, so a running recording is ended without asking for a
  // file.
  if (gif_.Recording()) {
    StopGif();
    return;
  }
  ImageFileChoice choice{QDir(lastFolder_).filePath("velkaro.gif"), gifScale_};
  if (!AskImageFile(this, "Record GIF", "GIF pictures (*.gif)", "gif", &choice)) {
    UpdateViewChecks();
    return;
  }
  gifScale_ = choice.scale;
  lastFolder_ = QFileInfo(choice.path).absolutePath();
  StartGif(choice.path, choice.scale);
}

// --- Movies --------------------------------------------------------------------------------

void FrontPanelWindow::OpenMovie() {
  // MoviePlayFile does nothing while recording, so no file is asked for either.
  if (MovieMode() == MOVIE_RECORDING) return;
  const QString path = QFileDialog::getOpenFileName(this, "Open Movie", lastFolder_,
                                                    "Movies (*.dat);;All files (*)", nullptr,
                                                    QFileDialog::DontUseNativeDialog);
  if (path.isEmpty()) return;
  lastFolder_ = QFileInfo(path).absolutePath();
  MoviePlayFile(QFile::encodeName(path).toStdString());
}

void FrontPanelWindow::SaveMovieAs() {
  const QString path = QFileDialog::getSaveFileName(this, "Save Movie As",
                                                    QDir(lastFolder_).filePath("demonstration.dat"),
                                                    "Movies (*.dat);;All files (*)", nullptr,
                                                    QFileDialog::DontUseNativeDialog);
  if (path.isEmpty()) return;
  lastFolder_ = QFileInfo(path).absolutePath();
  std::string message;
  if (MovieSaveAs(QFile::encodeName(path).toStdString(), &message) == 0) {
    Warn("Warning", QString::fromStdString(message));
  } else {
    ShowNotice(QString("Movie saved: %1").arg(QDir::toNativeSeparators(path)));
  }
}

// --- Keys ------------------------------------------------------------------------------------

void FrontPanelWindow::ObservePanelKey(KeyEvent event, PanelKeySource source) {
  if (keyWindow != nullptr) keyWindow->PanelKeySeen(event, source);
}

void FrontPanelWindow::PanelKeySeen(KeyEvent event, PanelKeySource source) {
  const int index = EventIndex(event);
  // Events outside the panel's keys have no button and no caption; the index must be valid before
  // Button uses it.
  if (index < 0 || index >= PANEL_KEY_COUNT) return;
  // An ignored key only flashes the badge and gets no caption. A played key is shown as a tap
  // because nobody holds its button, while a pressed one already shows its own state.
  switch (source) {
    case PANEL_KEY_IGNORED:
      Badge()->Flash();
      return;
    case PANEL_KEY_PLAYED:
      Button(index)->ShowTapped();
      break;
    case PANEL_KEY_PRESSED:
      break;
  }
  if (CaptionsShown()) Captions()->AddCaption(QString::fromStdString(PanelEventCaption(event)));
}

// Returns true when the key belongs to the panel, which keeps it from Qt's default handling. A
// press sends the key events and notes which buttons the PC key holds; its release lifts exactly
// those buttons.
bool FrontPanelWindow::HandleKey(QKeyEvent* event) {
  const int qtKey = event->key();
  if (event->type() == QEvent::KeyRelease) {
    bool held = false;
    // One PC key can hold more than one panel key, so the search goes on after a match. Erasing
    // yields the next entry, which is why only the other branch advances.
    for (auto key = keyboardHeld_.begin(); key != keyboardHeld_.end();) {
      if (key->qtKey != qtKey) {
        ++key;
        continue;
      }
      held = true;
      // Auto-repeat can send a release before each repeated press; acting on it would make the
      // button flicker.
      if (event->isAutoRepeat()) break;  // the key is still held
      Button(key->panelKey)->HoldFromKeyboard(false);
      key = keyboardHeld_.erase(key);
    }
    return held;
  }
  // A key typed as a character also arrives as a key; both are offered to the table, as
  // key down and character messages are, and only unmatched keys go on.
  const int count = qMax(1, event->count());
  QVarLengthArray<int, 4> pressed;
  const int byKey = PanelKeyOfVirtualKey(VirtualKeyOfQtKey(qtKey, event->modifiers()));
  if (byKey >= 0) pressed.append(byKey);
  for (const QChar character : event->text()) {
    // Only ASCII characters are looked up; letters with accents and other scripts are left out.
    if (character.unicode() >= 0x80) continue;
    const int byCharacter = PanelKeyOfCharacter(character.unicode());
    if (byCharacter >= 0) pressed.append(byCharacter);
  }
  for (int index : pressed) KeyPress(index, count);
  if (pressed.isEmpty()) return false;
  for (int index : pressed) {
    // A repeated press finds its entry here. Without the test the list would gain another copy
    // with every repeat.
    const bool known = std::any_of(keyboardHeld_.begin(), keyboardHeld_.end(), [&](const HeldKey& key) {
      return key.qtKey == qtKey && key.panelKey == index;
    });
    if (!known) keyboardHeld_.push_back(HeldKey{qtKey, index});
    Button(index)->HoldFromKeyboard(true);
  }
  return true;
}

// Lifts the buttons first and then empties the list, so a release that still arrives later finds
// nothing to do.
void FrontPanelWindow::ReleaseKeyboardKeys() {
  for (const HeldKey& key : keyboardHeld_) Button(key.panelKey)->HoldFromKeyboard(false);
  keyboardHeld_.clear();
}

void FrontPanelWindow::keyPressEvent(QKeyEvent* event) {
  if (!HandleKey(event)) QMainWindow::keyPressEvent(event);
}

void FrontPanelWindow::keyReleaseEvent(QKeyEvent* event) {
  if (!HandleKey(event)) QMainWindow::keyReleaseEvent(event);
}

// --- Help ------------------------------------------------------------------------------------

void FrontPanelWindow::ShowKeyboardMap() {
  QString rows;
  for (int index = 0; index < PANEL_KEY_COUNT; ++index) {
    const std::string binding = PanelKeyboardBinding(index);
    // Labels and bindings go into rich text, where < or & would be read as markup. Both are put in
    // by a single arg call, so a percent sign in a label is not taken for a placeholder.
    rows += QString("<tr><td><b>%1</b></td><td>%2</td></tr>")
                .arg(QString(PanelKeys[index].label).toHtmlEscaped(),
                     binding.empty() ? QString("(mouse only)")
                                     : QString::fromStdString(binding).toHtmlEscaped());
  }
  QMessageBox box(QMessageBox::NoIcon, "Keyboard",
                  QString("<p>Click the keys, or use the PC keyboard:</p>"
                          "<table cellspacing=\"2\" cellpadding=\"2\">"
                          "<tr><th align=\"left\">Panel key</th><th align=\"left\">PC keyboard</th></tr>"
                          "%1</table>"
                          "<p>Window: F11 full screen, Ctrl+1, Ctrl+2, Ctrl+3 zoom, Ctrl+0 fit, "
                          "Ctrl+C copy the display.</p>")
                      .arg(rows),
                  QMessageBox::Ok, this);
  box.setTextFormat(Qt::RichText);
  box.exec();
}

void FrontPanelWindow::ShowAbout() {
  QMessageBox about(QMessageBox::Information, "About VELKARO Demo",
                    QString("<b>VELKARO Demo</b><br>Version %1<br><br>"
                            "Demonstration software. The measurement is simulated.")
                        .arg(VELKARO_VERSION),
                    QMessageBox::Ok, this);
  about.setIconPixmap(PanelIcon().pixmap(64, 64));
  about.exec();
}

void FrontPanelWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  // Stopped before the GIF is finished, as a warning from StopGif runs an event loop in which
  // ticks would still arrive.
  secondTimer_.stop();
  tickTimer_.stop();
  if (gif_.Recording()) StopGif();
  // Must come while the window still has its size, state and captions, which are read from it
  // here.
  SaveSettings();
  QtHostRequestQuit();
}
