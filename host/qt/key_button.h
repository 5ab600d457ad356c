#pragma once

// One of the 28 key buttons: its two pictures, the press on mouse button down, the repeat
// timer while it is held (500 ms, then 100 ms) and the release. Nothing is sent on release.
// The button also shows pressed while its key is held on the PC keyboard, and for a moment
// when a movie plays it, so that an audience sees every key: at least KEY_SHOWN_MS for a
// tap, whatever pressed it.

#include <QDeadlineTimer>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <vector>

constexpr int KEY_SHOWN_MS = 150;

class KeyButton : public QWidget {
  Q_OBJECT

 public:
  KeyButton(int index, QWidget* parent);
  ~KeyButton() override;

  int Index() const { return index_; }
  bool IsDown() const;  // held by the mouse
  // Drawn pressed: held by the mouse or the keyboard, or within its shown time.
  bool LooksPressed() const;
  const QTimer& RepeatTimer() const { return repeatTimer_; }
  bool DrawnPressed() const { return lookedPressed_; }  // as it was last painted
  // Asks RepaintIfUp of every key last painted pressed (only those can come up).
  static void RepaintAllUp();
  // The key's picture in that state at the button's size, drawn on first use (the pressed
  // one at the first press) over the panel's picture where the key sits, which `under`
  // gives (the logical rectangle in the parent, the device pixel ratio): the button is
  // opaque.
  using PictureUnder = std::function<QPixmap(const QRect& area, qreal devicePixelRatio)>;
  void SetPictureUnder(PictureUnder under) { under_ = std::move(under); }
  const QPixmap& Picture(bool pressed);
  // The normal picture, drawn elsewhere for the button's present size and pixel ratio.
  void TakePicture(QPixmap normal);

  // The PC keyboard holds the key, or lets it go (it stays pressed to KEY_SHOWN_MS).
  void HoldFromKeyboard(bool held);
  // A movie put the key: pressed for KEY_SHOWN_MS from now.
  void ShowTapped();
  // Repaints the key now if it has come up since it was last drawn. The window asks with
  // the display's next change, so that the key comes up in the same repaint, and at its
  // 50 ms tick without one (a tap shows 150 to 200 ms); no timer of the key's own runs.
  void RepaintIfUp();

 public slots:
  // The repeat timer's expiry; public so that tests step the hold without waiting.
  void RepeatTimerExpired();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void Release();
  void StartShown();

  int index_;
  PictureUnder under_;
  QPixmap normal_;
  QPixmap pressed_;
  qreal picturesRatio_ = 0;
  QSize picturesSize_;
  QTimer repeatTimer_;
  bool keyboardHeld_ = false;
  QDeadlineTimer shownUntil_;  // the end of the last press's shown time
  bool lookedPressed_ = false;
  static std::vector<KeyButton*> drawnPressed_;
};
