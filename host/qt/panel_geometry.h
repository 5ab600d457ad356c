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

// The bezel's dark border around the display, in panel units: black the display leaves
// inside the LCD view must stay within it.
constexpr int BEZEL_BORDER = 3;

// View > Zoom: 1x, 2x, 3x, or Fit (the panel follows the window's size).
enum PanelZoom {
  ZOOM_FIT = 0,
  ZOOM_1X = 1,
  ZOOM_2X = 2,
  ZOOM_3X = 3,
};

// View > Scaling. Whole pixels: the panel is laid out around the display at the largest
// whole number of device pixels per display pixel that fits, so the display fills its
// bezel with hard square pixels, and the room left over is surround. Fill: the panel
// takes the largest size that fits and the display fills its bezel, sharp (nearest
// neighbour to the next whole factor, then a smooth step down).
enum PanelScaling {
  SCALING_WHOLE_PIXELS = 0,
  SCALING_FILL = 1,
};

// The room the panel (and the strip) takes at a scale, rounded to whole pixels.
QSize PanelAreaForScale(qreal scale, bool withCaptions);
// The largest scale at which the panel (and the strip) fits the room; with whole pixels,
// the largest at which a display pixel is a whole number of device pixels at the ratio
// (in a room too small for one device pixel a pixel, the largest that fits).
qreal PanelScaleForArea(QSize area, bool withCaptions, qreal devicePixelRatio = 1,
                        PanelScaling scaling = SCALING_FILL);
// The panel's rectangle in the room at that scale, centred.
QRect PanelRectInArea(QSize area, bool withCaptions, qreal devicePixelRatio = 1,
                      PanelScaling scaling = SCALING_FILL);
// The panel's rectangle in the room at a given scale, centred (the strip under it).
QRect PanelRectAtScale(QSize area, bool withCaptions, qreal scale);
// Device pixels per display pixel of a zoom step at the ratio: the whole number nearest
// to the zoom's own, at least 1, so that each step shows the display larger than the last.
int ZoomDisplayFactor(PanelZoom zoom, qreal devicePixelRatio);
// The panel's scale for a zoom step in a room (the screen's, less the window's frame and
// its menu bar and status line): the zoom's whole factor, or the largest that fits when
// the room is short for it; Fit, the largest that fits.
qreal ZoomedPanelScale(PanelZoom zoom, QSize room, bool withCaptions, qreal devicePixelRatio,
                       PanelScaling scaling);
// The LCD's rectangle (without border) in a panel laid out at a scale: the display's
// panel units scaled, rounded outward to whole logical pixels so that the display's whole
// factor fits inside.
QRect LcdRectAtScale(qreal scale);
// A rectangle given in panel units at a scale, its edges on whole pixels.
QRect ScaledPanelRect(const QRect& units, qreal scale);

// The whole number of device pixels per display pixel that fits a box of device pixels
// (at least 1).
int LcdPixelFactor(QSize devicePixels);
// Where the 320 x 240 image goes in a view of the given logical size at the device pixel
// ratio: scaled by LcdPixelFactor, centred, its edges on device pixels; with fill, the
// whole view. In logical units.
QRectF LcdImageRect(QSize logicalSize, qreal devicePixelRatio, bool fill = false);

// Where a window goes beside the panel's window without covering it, inside the available
// screen area: right, left, below or above it, on the side with the most room; as large
// as wanted, or smaller down to minimum, keeping the wanted shape. Sizes and rectangles
// include the window frame. An empty rectangle when no side has room for the minimum.
QRect PlaceBeside(const QRect& panel, QSize wanted, QSize minimum, const QRect& available);
