#pragma once

// Kiosk mode of the front-panel window: the demonstrations one after another in a loop, each
// played once with its captions, the window full screen without menus. The user's keys and
// clicks reach nothing: each one flashes the PLAY badge and shows how to leave, which is
// holding Esc for two seconds, or Ctrl+Alt+Q.

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <vector>

class FrontPanelWindow;
class QLabel;

constexpr int KIOSK_ESC_HOLD_MS = 2000;
constexpr const char* KIOSK_LEAVE_HINT = "Hold Esc for 2 seconds (or press Ctrl+Alt+Q) to leave the demonstration";

class Kiosk : public QObject {
  Q_OBJECT

 public:
  // The demonstrations by their index in the window's list, played in this order.
  Kiosk(FrontPanelWindow* window, std::vector<int> demonstrations);
  ~Kiosk() override;

  void Start();
  // The demonstration playing now (its index in the window's list), and how many have
  // started since the kiosk began.
  int Playing() const { return playing_; }
  int Started() const { return started_; }
  bool HintShown() const;

 signals:
  // Esc was held or Ctrl+Alt+Q pressed: the window leaves kiosk mode.
  void LeaveAsked();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Step();
  void Refused();
  bool InWindow(QObject* watched) const;

  FrontPanelWindow* window_;
  std::vector<int> demonstrations_;
  std::size_t next_ = 0;
  int playing_ = -1;
  int started_ = 0;
  QTimer timer_;
  QElapsedTimer escHeld_;  // valid while Esc is down
  QPointer<QLabel> hint_;  // on the window's stage, which may go first
  QTimer hintTimer_;
  bool leaving_ = false;
};
