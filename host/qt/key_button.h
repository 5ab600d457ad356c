#pragma once

// One of the 28 key buttons: its two pictures, the press on mouse button down, the repeat
// timer while it is held (500 ms, then 100 ms) and the release. Nothing is sent on release.

#include <QPixmap>
#include <QTimer>
#include <QWidget>

class KeyButton : public QWidget {
  Q_OBJECT

 public:
  KeyButton(int index, QWidget* parent);

  int Index() const { return index_; }
  bool IsDown() const;
  const QTimer& RepeatTimer() const { return repeatTimer_; }
  // The key's picture in that state, drawn on first use (the pressed one at the first press).
  const QPixmap& Picture(bool pressed);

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

  int index_;
  QPixmap normal_;
  QPixmap pressed_;
  qreal picturesRatio_ = 0;
  QTimer repeatTimer_;
};
