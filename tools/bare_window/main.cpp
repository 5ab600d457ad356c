// velkaro-bare-window: the yardstick for the desktop program's costs. A fixed 575 x 370
// window titled "Bare Qt window" with a File and a Help menu, a 320 x 240 view at (80, 38)
// and the same two timers (50 ms and 1000 ms). Up and Down move a highlighted row in the
// view and repaint the two rows that changed, as a menu step of the instrument does.

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QTimer>

namespace {

constexpr int kRowHeight = 12;
constexpr int kRows = 15;

class View : public QWidget {
 public:
  explicit View(QWidget* parent) : QWidget(parent), image_(320, 240, QImage::Format_RGB32) {
    setFixedSize(320, 240);
    setAttribute(Qt::WA_OpaquePaintEvent);
    image_.fill(Qt::white);
    Highlight(0);
  }

  void Step(int delta) {
    const int old = row_;
    row_ = (row_ + delta + kRows) % kRows;
    Highlight(old);
    Highlight(row_);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.drawImage(0, 0, image_);
  }

 private:
  void Highlight(int row) {
    const QRect band(120, 26 + row * kRowHeight, 120, kRowHeight);
    QPainter painter(&image_);
    painter.fillRect(band, row == row_ ? Qt::black : Qt::white);
    update(band);
  }

  QImage image_;
  int row_ = 0;
};

class Window : public QMainWindow {
 public:
  Window() {
    setWindowTitle("Bare Qt window");
    menuBar()->addMenu("&File")->addAction("E&xit", this, &QWidget::close);
    menuBar()->addMenu("&Help")->addAction("&About");
    auto* panel = new QWidget(this);
    panel->setFixedSize(575, 370);
    view_ = new View(panel);
    view_->move(80, 38);
    setCentralWidget(panel);
    setFixedSize(sizeHint());
    connect(&tick_, &QTimer::timeout, [this] { ++ticks_; });
    connect(&second_, &QTimer::timeout, [this] { ++seconds_; });
    tick_.start(50);
    second_.start(1000);
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Down) view_->Step(1);
    if (event->key() == Qt::Key_Up) view_->Step(-1);
  }

 private:
  View* view_ = nullptr;
  QTimer tick_;
  QTimer second_;
  unsigned ticks_ = 0;
  unsigned seconds_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  Window window;
  window.show();
  return application.exec();
}
