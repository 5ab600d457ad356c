#pragma once

// The front-panel window "VELKARO  Demo": the panel at any size (View > Zoom, Full
// Screen), the LCD view, the 28 key buttons, the keyboard, the menu bar with the movie
// commands, the two periodic timers, the enlarged display, screenshots, GIF recording, the
// clipboard copies, the key captions and the movie badge. The window's size and the view
// settings are kept between runs (QSettings). The window knows nothing of the host that
// runs it: closing it emits Closed(), which the host takes as the request to quit.

#include <QElapsedTimer>
#include <QMainWindow>
#include <QTimer>
#include <cstdint>
#include <memory>
#include <vector>

#include "host/demonstrations.h"
#include "host/display_image.h"
#include "host/front_panel.h"
#include "host/gif/gif_recorder.h"
#include "host/qt/command_line.h"
#include "host/qt/panel_geometry.h"

class EnlargedDisplay;
class KeyButton;
class KeyCaptionStrip;
class VideoRecorder;
class Kiosk;
class MovieCaptionBand;
class LcdView;
class MovieBadge;
class PanelStage;
class PanelWidget;
class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QMenuBar;

// Commands of the desktop program beyond the panel's own (front_panel.h).
constexpr int COMMAND_MOVIE_OPEN = 100;
constexpr int COMMAND_MOVIE_SAVE_AS = 101;
constexpr int COMMAND_SAVE_SCREENSHOT = 102;
constexpr int COMMAND_RECORD_GIF = 103;
constexpr int COMMAND_COPY_DISPLAY = 104;
constexpr int COMMAND_ZOOM_FIT = 110;  // + PanelZoom: 110 Fit, 111 1x, 112 2x, 113 3x
constexpr int COMMAND_FULL_SCREEN = 114;
constexpr int COMMAND_SHOW_KEYS = 115;
constexpr int COMMAND_KEYBOARD = 116;
constexpr int COMMAND_SCALING_WHOLE_PIXELS = 117;  // + PanelScaling: 117 Whole pixels, 118 Fill
constexpr int COMMAND_EXERCISE = 119;
constexpr int COMMAND_END_PAUSE = 120;  // + seconds of the pause at the end of a movie
constexpr int COMMAND_USB_STICK = 130;
constexpr int COMMAND_EJECT_STICK = 131;
constexpr int COMMAND_KIOSK = 140;
constexpr int COMMAND_RECORD_VIDEO = 141;
constexpr int COMMAND_DEMONSTRATION = 150;  // + the demonstration's index in the menu

// The movie's pause on its last screen unless the user chose another.
constexpr int DEFAULT_MOVIE_END_PAUSE_MS = 3000;

class FrontPanelWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit FrontPanelWindow(const DemoOptions& options, QWidget* parent = nullptr);
  ~FrontPanelWindow() override;

  // Shows the frame buffer where it changed in the LCD view and the enlarged display, and
  // adds it to a GIF being recorded; only the rows given are looked at (all without).
  void Present(const DisplayArea& changed = WHOLE_DISPLAY, const DisplayRows* rows = nullptr);
  // The same at a given time of the GIF clock (milliseconds); for tests.
  void PresentAt(std::uint32_t timeMs, const DisplayArea& changed = WHOLE_DISPLAY,
                 const DisplayRows* rows = nullptr);
  // Sizes and places the window as the last run left it, else centred at 1x.
  void RestoreWindow();
  // Puts the client area in the middle of the screen, keeping it on the desktop.
  void CentreOnScreen();

  // The menu commands, as the menu bar runs them.
  void RunCommand(int command);

  // Offers a key press or release of this window or of the enlarged display to the panel's
  // keyboard table; true when a panel key took it.
  bool HandleKey(QKeyEvent* event);

  LcdView* Lcd() const;
  KeyButton* Button(int index) const;
  PanelWidget* Panel() const;
  KeyCaptionStrip* Captions() const;
  MovieBadge* Badge() const;
  EnlargedDisplay* Enlarged() const { return enlarged_; }
  QAction* Action(int command) const;
  PanelZoom Zoom() const { return zoom_; }
  PanelScaling Scaling() const;
  bool FullScreen() const { return fullScreen_; }
  bool CaptionsShown() const;
  QString StartHint() const;  // the status line's hint, empty once the instrument was on
  // The LCD view as shown (border included with -d), as the -d Copy puts it on the clipboard.
  QImage LcdPicture() const;

  // File > Save Screenshot... and File > Record GIF... without their dialogs. Each returns
  // true, or false with a message shown.
  bool SaveScreenshot(const QString& path, int scale);
  bool StartGif(const QString& path, int scale);
  bool StopGif();
  // The same at given times of the GIF clock; for tests.
  bool StartGifAt(const QString& path, int scale, std::uint32_t timeMs);
  bool StopGifAt(std::uint32_t timeMs);
  bool RecordingGif() const { return gif_.Recording(); }
  // File > Record Video... without its dialog (front_panel_video.cpp): path ends in .webm or
  // .mp4; a playing movie's captions go into a band under the display.
  bool StartVideo(const QString& path, int scale);
  bool StopVideo();
  bool RecordingVideo() const;

  // File > USB Stick... without its dialog: the folder becomes the instrument's USB stick
  // (kept for the next run); Eject takes it out. The status line says which.
  void InsertStick(const QString& folder);
  void EjectStick();
  QString StickStatus() const;

  // Shown in the status line for a while (memory file notices and the like).
  void ShowNotice(const QString& text);

  // File > Movie > Demonstrations: the demonstrations found (front_panel_demonstrations.cpp),
  // their titles and descriptions in the instrument's language, and playing one as Play does.
  int DemonstrationCount() const;
  QString DemonstrationTitle(int index) const;
  QString DemonstrationAbout(int index) const;
  QString DemonstrationMovie(int index) const;
  int DemonstrationIndex(const QString& name) const;  // by its name ("01-open"), or -1
  void PlayDemonstration(int index);
  MovieCaptionBand* MovieCaptions() const;
  // Kiosk mode: the demonstrations given (every one when empty) one after another in a loop,
  // full screen, menus hidden, captions on, until Esc is held for 2 s or Ctrl+Alt+Q. Returns
  // false with a message when there is nothing to play.
  bool StartKiosk(const QStringList& names = {});
  void StopKiosk();
  Kiosk* KioskMode() const { return kiosk_; }

 signals:
  // The window was closed (its close button, File > Exit).
  void Closed();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void StartPanelPictures();
  void ChooseStick();
  void RestoreStick();
  void UpdateStickStatus();
  void BuildMenus(bool withCopy);
  void BuildDemonstrationsMenu(QMenu* movie);
  void FillDemonstrationsMenu();
  void FindDemonstrationFiles();
  QAction* AddCommand(QWidget* menu, const QString& text, int command, bool checkable = false);
  void ToggleEnlargedDisplay();
  void PlaceEnlargedDisplay();
  void EnlargedDisplayClosed();
  void CopyToClipboard();
  void CopyDisplay();
  void ShowAbout();
  void ShowKeyboardMap();
  void OpenMovie();
  void SaveMovieAs();
  void AskScreenshot();
  void ToggleGif();
  void ToggleVideo();
  void AddVideoFrame(bool captionOnly);
  void SetZoom(PanelZoom zoom);
  void SetScaling(PanelScaling scaling);
  void ToggleFullScreen();
  void ShowKeys(bool shown);
  void SetEndPause(int seconds);
  void UpdateMovieChecks();
  void UpdateViewChecks();
  void UpdateStartHint();
  void ReleaseKeyboardKeys();
  void SaveSettings() const;
  void RestoreSize();
  void Warn(const QString& title, const QString& text);
  QSize ChromeSize() const;
  QRect AvailableArea() const;
  QSize FrameSize() const;
  QSize WindowSizeForZoom(PanelZoom zoom);
  void KeepOnScreen(QSize size);
  std::uint32_t GifClockMs() const;

  void StartObservingPanelKeys();
  void StopObservingPanelKeys();
  static void ObservePanelKey(KeyEvent event, PanelKeySource source);
  void PanelKeySeen(KeyEvent event, PanelKeySource source);

  PanelStage* stage_ = nullptr;
  EnlargedDisplay* enlarged_ = nullptr;
  QLabel* hint_ = nullptr;
  QLabel* gifStatus_ = nullptr;
  QLabel* stickStatus_ = nullptr;
  QTimer secondTimer_;
  QTimer tickTimer_;
  PanelZoom zoom_ = ZOOM_1X;
  QSize zoomedStageSize_;  // the stage's size at the zoom (smaller when the screen is)
  bool applyingZoom_ = false;
  bool fullScreen_ = false;
  PanelZoom zoomBeforeFullScreen_ = ZOOM_1X;
  bool wasMaximisedBeforeFullScreen_ = false;
  QByteArray geometryBeforeFullScreen_;
  QRect normalBeforeFullScreen_;
  bool everSwitchedOn_ = false;
  int shownMovieMode_ = 0;
  int screenshotScale_ = 1;
  int gifScale_ = 2;
  QString lastFolder_;
  struct HeldKey {
    int qtKey;
    int panelKey;
  };
  std::vector<HeldKey> keyboardHeld_;  // the PC keys held now, each with a panel key it holds
  GifRecorder gif_;
  std::vector<Demonstration> demonstrations_;  // found at the first look
  bool demonstrationsFound_ = false;
  QMenu* demonstrationsMenu_ = nullptr;
  Kiosk* kiosk_ = nullptr;
  std::unique_ptr<VideoRecorder> video_;
  int videoBandTop_ = 0;
  QString videoCaption_;
  QElapsedTimer gifClock_;
};
