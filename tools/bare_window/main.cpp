// velkaro-bare-window: the yardstick for the desktop program's costs. A fixed 575 x 370
// window titled "Bare Qt window" with a File and a Help menu, a 320 x 240 view at (80, 38)
// and the same two timers (50 ms and 1000 ms). Up and Down move a highlighted row in the
// view and repaint the two rows that changed, as a menu step of the instrument does.
//
//   velkaro-bare-window --present RATE PIXELS
// also changes PIXELS pixels of the view RATE times a second (a band of whole rows, or part
// of one row, moving down the view, filled black and white in turn) and repaints just that
// band: the same presented work as a program whose screen updates that often over that many
// pixels.

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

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

  // Fills a band of about pixels pixels below the last one with the other colour than the
  // pass before and repaints it.
  void ChangeBand(int pixels) {
    const int width = std::clamp(pixels, 1, 320);
    const int height = std::clamp((pixels + width - 1) / width, 1, 240);
    if (bandTop_ + height > 240) {
      bandTop_ = 0;
      bandBlack_ = !bandBlack_;
    }
    const QRect band(0, bandTop_, width, height);
    QPainter painter(&image_);
    painter.fillRect(band, bandBlack_ ? Qt::black : Qt::white);
    update(band);
    bandTop_ += height;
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
  int bandTop_ = 0;
  bool bandBlack_ = true;
};

class Window : public QMainWindow {
 public:
  Window(double presentRate, int presentPixels) {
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
    if (presentRate > 0 && presentPixels > 0) {
      present_.setTimerType(Qt::PreciseTimer);
      connect(&present_, &QTimer::timeout, [this, presentPixels] { view_->ChangeBand(presentPixels); });
      present_.start(std::max(1, static_cast<int>(std::lround(1000.0 / presentRate))));
    }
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
  QTimer present_;
  unsigned ticks_ = 0;
  unsigned seconds_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  double presentRate = 0;
  int presentPixels = 0;
  for (int i = 1; i + 2 < argc; ++i) {
    if (std::strcmp(argv[i], "--present") == 0) {
      presentRate = std::atof(argv[i + 1]);
      presentPixels = std::atoi(argv[i + 2]);
    }
  }
  Window window(presentRate, presentPixels);
  window.show();
  return application.exec();
}
