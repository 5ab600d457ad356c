#pragma once

// The LCD view: a 320 x 240 image mirroring the frame buffer in palette colours, updated
// from the frame buffer where it changed when the host presents it, and painted scaled by
// a whole factor with hard pixel edges, centred in the view (or black while the display
// page is the off page). With a border (-d) a one-pixel frame surrounds the image.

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

  // Copies the cells of changed (in the rows given, all without) that differ from the image,
  // or the whole frame buffer when the display page changed, and repaints them at the next
  // event pass. Returns the rectangle of the image that changed (empty when nothing did).
  QRect Present(const DisplayArea& changed = WHOLE_DISPLAY, const DisplayRows* rows = nullptr);

  const QImage& Image() const { return image_; }  // 32-bit colours of the frame buffer
  const std::uint8_t* Indices() const { return shown_; }  // the colour indices in Image()
  bool ShowsFrameBuffer() const;
  bool Bordered() const { return bordered_; }
  // View > Scaling Fill: the image fills the view, sharp (nearest neighbour to the next
  // whole factor, then a smooth step down); else a whole factor, centred.
  void SetFill(bool fill);
  bool Fill() const { return fill_; }
  // The image enlarged by a whole factor with hard edges, brought up to date where the
  // display changed since it was last asked for at that factor.
  const QImage& SharpImage(int factor) const;
  // The display as shown, without border, scaled by a whole factor (nearest neighbour);
  // black while the page is off.
  QImage DisplayPicture(int scale) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage image_;
  std::uint8_t shown_[SCREEN_WIDTH * SCREEN_HEIGHT] = {};
  int displayPage_;
  bool bordered_;
  bool fill_ = false;
  struct Enlarged {
    QImage image;
    QRect stale;  // of the 320 x 240 image
  };
  mutable Enlarged sharp_[2];  // the panel's view and the enlarged display
};

// Where the image goes in a view of the given logical size (inside the one-pixel frame when
// bordered): a whole factor, centred, on device pixels; with fill, all of it.
QRectF DisplayImageRect(const QRect& area, qreal devicePixelRatio, bool bordered, bool fill = false);
// The part of a view that shows the image rectangle changed (image pixels), rounded out
// (by a pixel more with fill, where the smooth step reaches the neighbours).
QRect ViewRectOfImageRect(const QRect& area, qreal devicePixelRatio, bool bordered,
                          const QRect& changed, bool fill = false);

// Paints the display into a view of the given size: black around the image, the image at
// a whole factor with hard edges, and with bordered a one-pixel frame around the image;
// only what lies in `needed` (the paint event's rectangle) is copied.
void PaintDisplay(QPainter& painter, const QRect& area, qreal devicePixelRatio,
                  const LcdView& view, bool bordered, const QRect& needed);
