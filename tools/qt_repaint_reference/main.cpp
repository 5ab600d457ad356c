// A bare Qt window that repaints a 320 x 240 picture 20 times a second: a waveform that
// moves by one column per frame, drawn into an image and painted 1:1. It is the yardstick
// the desktop program's CPU load while measuring is compared with.

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <cmath>

namespace {

constexpr int WIDTH = 320;
constexpr int HEIGHT = 240;
constexpr int FRAME_MS = 50;

class RepaintWindow : public QWidget {
 public:
  RepaintWindow() : image_(WIDTH, HEIGHT, QImage::Format_RGB32) {
    setFixedSize(WIDTH, HEIGHT);
    setWindowTitle("Repaint reference");
    connect(&timer_, &QTimer::timeout, this, [this] { NextFrame(); });
    timer_.start(FRAME_MS);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.drawImage(0, 0, image_);
  }

 private:
  void NextFrame() {
    image_.fill(Qt::white);
    ++frame_;
    for (int x = 0; x < WIDTH; ++x) {
      const double phase = (x + frame_) * 0.05;
      const int y = HEIGHT / 2 + static_cast<int>(40.0 * std::sin(phase));
      image_.setPixel(x, y, qRgb(0, 0, 0));
    }
    update();
  }

  QImage image_;
  QTimer timer_;
  int frame_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  RepaintWindow window;
  window.show();
  return app.exec();
}
