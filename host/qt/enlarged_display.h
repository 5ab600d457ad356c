#pragma once

// "Demo Display": the LCD image in a window of its own, owned by the front panel, opening
// at twice the display's size and resizable, always at a whole factor with hard pixel
// edges. Keys typed into it act on the instrument as on the panel. Closing it by its
// caption button tells the owner, as the menu command would.

#include <QWidget>
#include <functional>

class LcdView;
class QKeyEvent;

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

 private:
  const LcdView& view_;
  std::function<void()> closed_;
  std::function<bool(QKeyEvent*)> keys_;
};
