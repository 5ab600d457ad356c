#pragma once

// The arithmetic of a front panel drawn at any size: the panel's scale for the room it
// has, the rectangles of its parts at that scale, and the whole factor by which the LCD
// shows the frame buffer so that every display pixel is a square of whole screen pixels.

#include <QRect>
#include <QRectF>
#include <QSize>

// The caption strip under the panel while View > Show Keys is on, in panel units (the
// panel is 575 x 370 units).
constexpr int CAPTION_STRIP_HEIGHT = 30;

// View > Zoom: 1x, 2x, 3x, or Fit (the panel follows the window's size).
enum PanelZoom {
  ZOOM_FIT = 0,
  ZOOM_1X = 1,
  ZOOM_2X = 2,
  ZOOM_3X = 3,
};

// The room the panel (and the strip) takes at a scale, rounded to whole pixels.
QSize PanelAreaForScale(qreal scale, bool withCaptions);
// The largest scale at which the panel (and the strip) fits the room.
qreal PanelScaleForArea(QSize area, bool withCaptions);
// The panel's rectangle in the room: as large as fits, centred.
QRect PanelRectInArea(QSize area, bool withCaptions);
// A rectangle given in panel units at a scale, its edges on whole pixels.
QRect ScaledPanelRect(const QRect& units, qreal scale);

// The whole number of device pixels per display pixel that fits a box of device pixels
// (at least 1).
int LcdPixelFactor(QSize devicePixels);
// Where the 320 x 240 image goes in a view of the given logical size at the device pixel
// ratio: scaled by LcdPixelFactor, centred, its edges on device pixels. In logical units.
QRectF LcdImageRect(QSize logicalSize, qreal devicePixelRatio);

// Where a window goes beside the panel's window without covering it, inside the available
// screen area: right, left, below or above it, on the side with the most room; as large
// as wanted, or smaller down to minimum, keeping the wanted shape. Sizes and rectangles
// include the window frame. An empty rectangle when no side has room for the minimum.
QRect PlaceBeside(const QRect& panel, QSize wanted, QSize minimum, const QRect& available);
