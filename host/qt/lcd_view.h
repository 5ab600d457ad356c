#pragma once

// The LCD view: a 320 x 240 image mirroring the frame buffer in palette colours, copied
// from the frame buffer when the host presents it and painted 1:1 (or black while the
// display page is the off page). With a border it is 322 x 242 and the image sits at (1, 1).

#include <QImage>
#include <QWidget>

class LcdView : public QWidget {
  Q_OBJECT

 public:
  LcdView(bool bordered, QWidget* parent);

  // Copies the frame buffer and the display page; repaints at the next event pass.
  void Present();

  const QImage& Image() const { return image_; }
  bool ShowsFrameBuffer() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage image_;
  int displayPage_;
  bool bordered_;
};

// Paints the image into target with hard pixel edges, or black while the page is off.
void PaintLcdImage(QPainter& painter, const QRect& target, const LcdView& view);
