#pragma once

// The front-panel window "VELKARO  Demo": the panel picture, the LCD view, the 28 key
// buttons, the keyboard, the menu bar with the movie commands, the two periodic timers,
// the enlarged display and the clipboard copy.

#include <QMainWindow>
#include <QPixmap>
#include <QTimer>
#include <array>

#include "host/display_image.h"
#include "host/front_panel.h"
#include "host/qt/command_line.h"

class EnlargedDisplay;
class KeyButton;
class LcdView;
class QAction;
class QMenuBar;

// Screen position of the front panel while the enlarged display is open.
constexpr int PANEL_POSITION_WITH_DISPLAY_X = 220;
constexpr int PANEL_POSITION_WITH_DISPLAY_Y = 180;

class FrontPanelWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit FrontPanelWindow(const DemoOptions& options, QWidget* parent = nullptr);
  ~FrontPanelWindow() override;

  // Shows the frame buffer in the LCD view and the enlarged display.
  void Present(const DisplayArea& changed = WHOLE_DISPLAY);
  // Puts the client area in the middle of the screen, keeping it on the desktop.
  void CentreOnScreen();

  // The menu commands, as the menu bar runs them.
  void RunCommand(int command);

  LcdView* Lcd() const { return lcd_; }
  KeyButton* Button(int index) const { return buttons_[index]; }
  EnlargedDisplay* Enlarged() const { return enlarged_; }
  QMenuBar* HelpBar() const { return helpBar_; }
  QAction* Action(int command) const;
  // The LCD view as shown (border included with -d), as the clipboard receives it.
  QImage LcdPicture() const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMenus(bool withCopy);
  QAction* AddCommand(QWidget* menu, const QString& text, int command, bool checkable = false);
  void ToggleEnlargedDisplay();
  void EnlargedDisplayClosed();
  void CopyToClipboard();
  void ShowAbout();
  void UpdateMovieChecks();

  QWidget* panel_ = nullptr;
  LcdView* lcd_ = nullptr;
  std::array<KeyButton*, PANEL_KEY_COUNT> buttons_{};
  EnlargedDisplay* enlarged_ = nullptr;
  QMenuBar* helpBar_ = nullptr;
  QTimer secondTimer_;
  QTimer tickTimer_;
};
