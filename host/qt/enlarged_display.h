#pragma once

// "Demo Display": the LCD image in a window of its own, owned by the front panel, opening
// at the size the owner gives (the panel's own factor), always at a whole factor with hard
// pixel edges (or filling it, sharp, with View > Scaling Fill). It is resizable by its
// frame, and by dragging its bottom right corner, which works without a window manager
// too (the window comes to the largest whole factor when the drag ends). Keys typed into
// it act on the instrument as on the panel. Closing it by its caption button tells the
// owner, as the menu command would.

#include <QWidget>
#include <functional>

class LcdView;
class QKeyEvent;
class QMouseEvent;

class EnlargedDisplay : public QWidget {
  Q_OBJECT

 public:
  // keys gets the window's key presses and releases; it returns true for a key it took.
  EnlargedDisplay(const LcdView& view, QWidget* owner, std::function<void()> closed,
                  std::function<bool(QKeyEvent*)> keys);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool InResizeCorner(QPointF position) const;

  const LcdView& view_;
  std::function<void()> closed_;
  std::function<bool(QKeyEvent*)> keys_;
  bool resizing_ = false;
  QPointF resizeStart_;  // on the screen
  QSize sizeAtStart_;
};
