#pragma once

// The LCD view: a 320 x 240 image mirroring the frame buffer in palette colours, updated
// from the frame buffer where it changed when the host presents it and painted 1:1 (or
// black while the display page is the off page). With a border it is 322 x 242 and the
// image sits at (1, 1).

#include <QImage>
#include <QRect>
#include <QWidget>
#include <cstdint>

#include "gfx/frame_buffer.h"
#include "host/display_image.h"

class LcdView : public QWidget {
  Q_OBJECT

 public:
  LcdView(bool bordered, QWidget* parent);

  // Copies the cells of changed that differ from the image, or the whole frame buffer when
  // the display page changed, and repaints them at the next event pass. Returns the
  // rectangle of the image that changed (empty when nothing did).
  QRect Present(const DisplayArea& changed = WHOLE_DISPLAY);

  const QImage& Image() const { return image_; }
  bool ShowsFrameBuffer() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage image_;
  std::uint8_t shown_[SCREEN_WIDTH * SCREEN_HEIGHT] = {};  // the colour indices in image_
  int displayPage_;
  bool bordered_;
};

// Paints the image into target with hard pixel edges, or black while the page is off.
void PaintLcdImage(QPainter& painter, const QRect& target, const LcdView& view);
