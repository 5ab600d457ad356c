#pragma once

// "Demo Display": the LCD image scaled by two in a window of its own, owned by the front
// panel. Closing it by its caption button tells the owner, as the menu command would.

#include <QWidget>
#include <functional>

class LcdView;

class EnlargedDisplay : public QWidget {
  Q_OBJECT

 public:
  EnlargedDisplay(const LcdView& view, QWidget* owner, std::function<void()> closed);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  const LcdView& view_;
  std::function<void()> closed_;
};
