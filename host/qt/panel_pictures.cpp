/*
 * Paints the front panel, its keys and the window icon as vector drawings. The panel and the keys
 * are laid out in fixed design units; ScaleDesign stretches these to the wanted logical size, and
 * the picture's own pixel ratio takes them on to device pixels. DrawPanelDesign builds the panel
 * from back to front, for a finished picture as well as for a direct repaint. DrawKeyOver paints a
 * key, body first and lettering second, over a transparent picture or a piece of the panel. The
 * key index alone selects colour and lettering, so both selections must follow the same numbering.
 */
#include "host/qt/panel_pictures.h"

#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include "host/front_panel.h"

namespace {

// Colours of the panel and its keys.
const QColor kPanelLight(0xdc, 0xdc, 0xd8);
const QColor kPanelDark(0xbc, 0xbd, 0xb8);
const QColor kBezel(0x3b, 0x3e, 0x44);
const QColor kStrip(0x26, 0x29, 0x2e);
const QColor kStripText(0xc9, 0xcc, 0xd1);
const QColor kIndicatorGreen(0x2f, 0xc1, 0x4b);
const QColor kPrintedText(0x3a, 0x3c, 0x40);
const QColor kKeyRed(0xd3, 0x3b, 0x30);
const QColor kKeyYellow(0xf3, 0xcf, 0x2c);
const QColor kKeyCyan(0x45, 0xc2, 0xd9);
const QColor kKeyGreen(0x4f, 0xb3, 0x4c);
const QColor kLettering(0x16, 0x16, 0x18);
const QColor kLetteringPressed(0x8c, 0x8c, 0x8c);
const QColor kPowerLettering(0xff, 0xff, 0xff);
const QColor kPowerLetteringPressed(0xb4, 0xa0, 0x9e);
const QColor kLogoTrace(0xf3, 0xcf, 0x2c);

// Positions in the panel's key order. Indices 1 to 6 have no name here and carry F1 to F6. The
// digits 1 to 9 must stay without a gap from 10 to 18, because the range tests and the
// subtractions below depend on it.
constexpr int KEY_POWER_INDEX = 0;
constexpr int KEY_LIGHT_INDEX = 7;
constexpr int KEY_PRINT_INDEX = 8;
constexpr int KEY_HELP_INDEX = 9;
constexpr int KEY_DIGIT_1_INDEX = 10;
constexpr int KEY_DIGIT_9_INDEX = 18;
constexpr int KEY_SMOOTH_INDEX = 19;
constexpr int KEY_UP_INDEX = 20;
constexpr int KEY_MARKER_INDEX = 21;
constexpr int KEY_LEFT_INDEX = 22;
constexpr int KEY_ENTER_INDEX = 23;
constexpr int KEY_RIGHT_INDEX = 24;
constexpr int KEY_ESC_INDEX = 25;
constexpr int KEY_DOWN_INDEX = 26;
constexpr int KEY_START_INDEX = 27;

// The size is in the painter's units, so the label grows with the scaled design; a point size
// would also depend on the device's resolution. Without hinting the letters keep their proportions
// at fractional scales.
QFont LabelFont(int pixelSize) {
  QFont font("DejaVu Sans");
  font.setPixelSize(pixelSize);
  font.setBold(true);
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

// Whether the painter's device and clip show any of a label's box (the painter's
// coordinates). A key's picture is drawn over the panel's design where the key sits, and a
// repaint of the panel is clipped to what it repaints: the labels elsewhere are left out,
// which would otherwise each load their size of the label font and lay out their text for
// nothing. A label's letters stay within the height of its box and may reach a little past
// its ends.
bool ShowsLabel(const QPainter& painter, const QRectF& box) {
  constexpr qreal kOverhang = 1;  // design units
  const QRectF reach = box.adjusted(-kOverhang, 0, kOverhang, 0);
  if (painter.hasClipping() && !painter.clipBoundingRect().intersects(reach)) return false;
  const QPaintDevice* device = painter.device();
  // Only an image or a pixmap is tested against its own edges, in device pixels. On another
  // device, such as a widget, the clip alone decides.
  if (device->devType() != QInternal::Image && device->devType() != QInternal::Pixmap) return true;
  const QRectF pixels(0, 0, device->width(), device->height());
  // The transform includes the painter's shift, so a label that lands beside the small picture of
  // one key is rejected here even when no clip is set.
  return painter.deviceTransform().mapRect(reach).intersects(pixels);
}

void DrawText(QPainter& painter, const QRectF& box, const QString& text, const QFont& font,
              const QColor& colour, int alignment = Qt::AlignCenter) {
  if (!ShowsLabel(painter, box)) return;
  painter.setFont(font);
  painter.setPen(colour);
  painter.drawText(box, alignment, text);
}

// The longer key labels, narrowed about their centre: the label font's own letters drawn
// 88 % wide, so that no second font is loaded for them.
void DrawNarrowText(QPainter& painter, const QRectF& box, const QString& text, int pixelSize,
                    const QColor& colour) {
  constexpr qreal kNarrow = 0.88;
  painter.save();
  painter.translate(box.center().x(), 0);
  painter.scale(kNarrow, 1);
  // Dividing by the scale gives the text its full width back: a box 33 wide becomes 37.5, from
  // -18.75 to 18.75, and comes out 33 wide around the same centre. Only x is shifted and scaled,
  // so the top and height stay as given.
  const QRectF wide(-box.width() / kNarrow / 2, box.top(), box.width() / kNarrow, box.height());
  DrawText(painter, wide, text, LabelFont(pixelSize), colour);
  painter.restore();
}

// A picture designed in units x units, drawn for a view of the given logical size: the
// pixmap has the view's device pixels, and the painter maps the design onto them.
QPixmap NewPixmap(QSize logicalSize, qreal devicePixelRatio) {
  // Rounded to whole pixels: 36 at a ratio of 1.1 is 39.6 and becomes 40.
  QPixmap pixmap(QSize(qRound(logicalSize.width() * devicePixelRatio),
                       qRound(logicalSize.height() * devicePixelRatio)));
  // Set before a painter is opened on the pixmap; otherwise the painter would work in raw pixels
  // and, at a ratio of 2, fill only a quarter of it.
  pixmap.setDevicePixelRatio(devicePixelRatio);
  // A new pixmap has undefined contents, and a key leaves its corners and margin unpainted.
  pixmap.fill(Qt::transparent);
  return pixmap;
}

void ScaleDesign(QPainter& painter, QSize logicalSize, QSizeF designSize) {
  // Width and height are scaled independently, so a size of another shape stretches the design
  // instead of leaving a margin. A panel 1150 wide gets 1150 / 575 = 2 across.
  painter.scale(logicalSize.width() / designSize.width(), logicalSize.height() / designSize.height());
}

// The maker's mark: a reflectogram in a rounded square, the launch pulse and an echo.
void DrawLogoMark(QPainter& painter, const QRectF& box) {
  // The box is taken as square: its width alone sizes the corners, the pen and, through the
  // fractions below, both coordinates of the trace.
  const qreal size = box.width();
  painter.setPen(Qt::NoPen);
  QLinearGradient background(box.topLeft(), box.bottomLeft());
  background.setColorAt(0, QColor(0x3d, 0x5a, 0x80));
  background.setColorAt(1, QColor(0x1d, 0x2d, 0x45));
  painter.setBrush(background);
  painter.drawRoundedRect(box, size * 0.2, size * 0.2);
  const auto at = [&](qreal fx, qreal fy) {
    return QPointF(box.left() + fx * size, box.top() + fy * size);
  };
  QPainterPath trace;
  trace.moveTo(at(0.12, 0.62));
  trace.lineTo(at(0.24, 0.62));
  trace.lineTo(at(0.30, 0.20));
  trace.lineTo(at(0.37, 0.62));
  trace.lineTo(at(0.58, 0.62));
  trace.lineTo(at(0.64, 0.80));
  trace.lineTo(at(0.70, 0.50));
  trace.lineTo(at(0.75, 0.62));
  trace.lineTo(at(0.88, 0.62));
  // The pen follows the size, 1.65 for the 22-unit mark on the strip and 4.8 for a 64-pixel icon.
  // Below a size of 16 the floor of 1.2 keeps the trace visible.
  QPen pen(kLogoTrace, qMax<qreal>(1.2, size * 0.075));
  pen.setJoinStyle(Qt::RoundJoin);
  pen.setCapStyle(Qt::RoundCap);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(trace);
}

void DrawIndicator(QPainter& painter, QPointF centre, const QString& label) {
  // The glow's centre lies up and left of the lamp's, so the lamp seems lit from there. Past the
  // radius of 6 the gradient holds its darker end colour, which shades the opposite rim.
  QRadialGradient glow(centre - QPointF(1.5, 1.5), 6);
  glow.setColorAt(0, kIndicatorGreen.lighter(150));
  glow.setColorAt(1, kIndicatorGreen.darker(120));
  painter.setPen(QPen(QColor(0x30, 0x40, 0x30), 1));
  painter.setBrush(glow);
  painter.drawEllipse(centre, 5.5, 5.5);
  // The caption is centred under the lamp: for a lamp at (34, 56) its box runs from 4 to 64 across
  // and from 64 to 76 down.
  DrawText(painter, QRectF(centre.x() - 30, centre.y() + 8, 60, 12), label, LabelFont(8),
           kPrintedText);
}

void DrawPanelBody(QPainter& painter) {
  QLinearGradient body(0, 0, 0, PANEL_HEIGHT);
  body.setColorAt(0, kPanelLight);
  body.setColorAt(1, kPanelDark);
  painter.fillRect(QRectF(0, 0, PANEL_WIDTH, PANEL_HEIGHT), body);
  painter.setPen(QPen(QColor(255, 255, 255, 150), 1));
  // A line one unit wide extends half a unit to each side, so at 0.5 it fills exactly the first
  // row at scale 1. The half units in the outlines below serve the same end.
  painter.drawLine(QPointF(0, 0.5), QPointF(PANEL_WIDTH, 0.5));
}

void DrawDisplayBezel(QPainter& painter) {
  painter.setPen(QPen(QColor(0x20, 0x22, 0x26), 1));
  painter.setBrush(kBezel);
  painter.drawRoundedRect(QRectF(67.5, 25.5, 345, 259), 8, 8);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0x12, 0x13, 0x15));
  // Leaves a dark margin of 3 units on each side of a 320 x 240 area that starts at LCD_X, LCD_Y.
  painter.drawRect(QRectF(LCD_X - 3, LCD_Y - 3, 326, 246));
}

void DrawKeypadField(QPainter& painter) {
  painter.setPen(QPen(QColor(0xa8, 0xa9, 0xa4), 1));
  painter.setBrush(QColor(0xcb, 0xcc, 0xc7));
  // The large field lies to the right of the display. The small one at the lower left has the ON /
  // OFF caption inside its bottom edge.
  painter.drawRoundedRect(QRectF(421.5, 11.5, 143, 323), 7, 7);
  painter.drawRoundedRect(QRectF(11.5, 281.5, 53, 53), 7, 7);
  DrawText(painter, QRectF(12, 326, 52, 9), "ON / OFF", LabelFont(7), kPrintedText);
}

void DrawBottomStrip(QPainter& painter) {
  const QRectF strip(0, 338, PANEL_WIDTH, PANEL_HEIGHT - 338);
  painter.fillRect(strip, kStrip);
  painter.setPen(QPen(QColor(0x55, 0x59, 0x60), 1));
  painter.drawLine(QPointF(0, 338.5), QPointF(PANEL_WIDTH, 338.5));
  // With a panel height of 370 the strip is 32 units high, and the mark, from 343 to 365, is
  // centred in it at 354.
  DrawLogoMark(painter, QRectF(14, 343, 22, 22));
  QFont name = LabelFont(19);
  name.setLetterSpacing(QFont::AbsoluteSpacing, 2);
  DrawText(painter, QRectF(44, 340, 140, 28), "VELKARO", name, Qt::white,
           Qt::AlignLeft | Qt::AlignVCenter);
  DrawText(painter, QRectF(190, 342, 370, 13), "TIME DOMAIN REFLECTOMETER", LabelFont(11),
           kStripText, Qt::AlignRight | Qt::AlignVCenter);
  // Both captions share the right edge at 560, and their boxes meet at 355, so a larger font in
  // one would run into the other.
  DrawText(painter, QRectF(190, 355, 370, 11), "Cable fault locator with arcing mode",
           LabelFont(9), kStripText.darker(125), Qt::AlignRight | Qt::AlignVCenter);
}

// Tests the exceptions first and lets the remaining keys (function keys, arrows, ENTER and the
// like) fall through to yellow. The two-coloured keys count as cyan here, since DrawKeyBody lays
// the yellow half over this base.
QColor KeyColour(int index) {
  if (index == KEY_POWER_INDEX) return kKeyRed;
  if (index == KEY_LIGHT_INDEX) return kKeyGreen;
  if (index >= KEY_DIGIT_1_INDEX && index <= KEY_DIGIT_9_INDEX) return kKeyCyan;
  if (index == KEY_SMOOTH_INDEX || index == KEY_MARKER_INDEX) return kKeyCyan;
  return kKeyYellow;
}

// Keys whose upper half carries a second function in yellow over the cyan digit half.
bool HasYellowUpperHalf(int index) {
  return index == KEY_SMOOTH_INDEX || index == KEY_MARKER_INDEX;
}

void DrawKeyBody(QPainter& painter, int index, bool pressed) {
  // Within the 36-unit square the resting key spans 1 to 34 and leaves room for its shadow, which
  // reaches 35 across and 36 down. A pressed key moves half a unit right and one down and drops
  // the shadow.
  const QRectF outline = pressed ? QRectF(1.5, 2.0, 33, 33) : QRectF(1.0, 1.0, 33, 33);
  if (!pressed) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 70));
    painter.drawRoundedRect(QRectF(2.0, 3.0, 33, 33), 5, 5);
  }
  QPainterPath shape;
  shape.addRoundedRect(outline, 5, 5);
  const QColor base = KeyColour(index);
  QLinearGradient face(outline.topLeft(), outline.bottomLeft());
  // A resting face runs from lighter to slightly darker than its colour. A pressed one starts
  // where the resting one ends, at darker(108), so the whole face looks sunk.
  face.setColorAt(0, pressed ? base.darker(108) : base.lighter(118));
  face.setColorAt(1, pressed ? base.darker(125) : base.darker(108));
  painter.setPen(Qt::NoPen);
  painter.setBrush(face);
  painter.drawPath(shape);
  if (HasYellowUpperHalf(index)) {
    painter.save();
    // The clip keeps the square corners of the yellow rectangle inside the rounded key. It must be
    // undone before the outline is drawn, or the outer half of that line would be cut off.
    painter.setClipPath(shape);
    // This gradient spans the whole key although only the upper half is filled, so the yellow
    // stops midway through its range and follows the shading of the face.
    QLinearGradient upper(outline.topLeft(), outline.bottomLeft());
    upper.setColorAt(0, pressed ? kKeyYellow.darker(108) : kKeyYellow.lighter(115));
    upper.setColorAt(1, pressed ? kKeyYellow.darker(125) : kKeyYellow.darker(105));
    painter.fillRect(QRectF(outline.left(), outline.top(), outline.width(), outline.height() / 2),
                     upper);
    painter.restore();
  }
  // Drawn last, so that the outline covers the edges of both the face and the yellow half.
  painter.setPen(QPen(QColor(0x2a, 0x2a, 0x2c), 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(shape);
}

void DrawPowerSymbol(QPainter& painter, QPointF centre, const QColor& colour) {
  QPen pen(colour, 2.6);
  pen.setCapStyle(Qt::RoundCap);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  const QRectF ring(centre.x() - 8, centre.y() - 7, 16, 16);
  // Angles are in sixteenths of a degree, counterclockwise from three o'clock. From 120 degrees a
  // span of 300 ends at 420, which is 60, leaving a gap of 60 degrees centred on the top for the
  // bar.
  painter.drawArc(ring, 120 * 16, 300 * 16);  // open at the top
  painter.drawLine(QPointF(centre.x(), centre.y() - 10), QPointF(centre.x(), centre.y() - 1));
}

void DrawSunSymbol(QPainter& painter, QPointF centre, const QColor& colour) {
  QPen pen(colour, 1.8);
  pen.setCapStyle(Qt::RoundCap);
  painter.setPen(pen);
  painter.setBrush(colour);
  painter.drawEllipse(centre, 4.0, 4.0);
  painter.setBrush(Qt::NoBrush);
  for (int ray = 0; ray < 8; ++ray) {
    // Each ray starts again from the saved transform; otherwise the shifts and turns would add up.
    // A ray runs from 6.5 to 10 units out, clear of the disc, which with its pen reaches 4.9.
    painter.save();
    painter.translate(centre);
    painter.rotate(45.0 * ray);
    painter.drawLine(QPointF(0, -6.5), QPointF(0, -10));
    painter.restore();
  }
}

// An arrow pointing up, rotated into place: 0 up, 90 right, 180 down, 270 left.
void DrawArrow(QPainter& painter, QPointF centre, qreal degrees, const QColor& colour) {
  painter.save();
  painter.translate(centre);
  // With y pointing down, a positive angle turns clockwise: at 90 degrees the tip at (0, -9) lands
  // at (9, 0), to the right.
  painter.rotate(degrees);
  QPainterPath arrow;
  arrow.moveTo(0, -9);
  arrow.lineTo(8, 1);
  arrow.lineTo(3, 1);
  arrow.lineTo(3, 8);
  arrow.lineTo(-3, 8);
  arrow.lineTo(-3, 1);
  arrow.lineTo(-8, 1);
  arrow.closeSubpath();
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  painter.drawPath(arrow);
  painter.restore();
}

QString MultiTapLetters(int index) {
  static const char* const kLetters[] = {"", "ABC", "DEF", "GHI", "JKL",
                                         "MNO", "PQRS", "TUV", "WXYZ"};
  // Valid only for the digit keys 1 to 9, because the index is not checked here: 11 gives ABC and
  // 18 gives WXYZ. The caller's range test ensures this.
  return kLetters[index - KEY_DIGIT_1_INDEX];
}

void DrawKeyLettering(QPainter& painter, int index, bool pressed) {
  const QColor ink = pressed ? kLetteringPressed : kLettering;
  const qreal shift = pressed ? 1.0 : 0.0;
  // Repeats the outline of DrawKeyBody, at (1, 1) at rest and (1.5, 2) when pressed, so that the
  // lettering sinks with the key. Both places have to change together.
  const QRectF face(1.0 + shift * 0.5, 1.0 + shift, 33, 33);
  const QPointF centre = face.center();
  if (index == KEY_POWER_INDEX) {
    DrawPowerSymbol(painter, centre, pressed ? kPowerLetteringPressed : kPowerLettering);
  } else if (index >= 1 && index <= 6) {
    DrawText(painter, face, QString("F%1").arg(index), LabelFont(14), ink);
  } else if (index == KEY_LIGHT_INDEX) {
    DrawSunSymbol(painter, centre, ink);
  } else if (index == KEY_PRINT_INDEX) {
    // The insets cut two lines out of the 33-unit face: 4 to 16 for the upper word and 15 to 28
    // for the lower.
    DrawNarrowText(painter, face.adjusted(0, 4, 0, -17), "PRINT", 8, ink);
    DrawNarrowText(painter, face.adjusted(0, 15, 0, -5), "SCREEN", 8, ink);
  } else if (index == KEY_HELP_INDEX) {
    DrawText(painter, face, "?", LabelFont(20), ink);
  } else if (index >= KEY_DIGIT_1_INDEX && index <= KEY_DIGIT_9_INDEX) {
    // Index 10 gives 1 and index 18 gives 9. The key for 0 lies outside this range and is handled
    // with SMOOTH below.
    const QString digit = QString::number(index - KEY_DIGIT_1_INDEX + 1);
    DrawNarrowText(painter, face.adjusted(0, 2, 0, -20), MultiTapLetters(index), 9, ink);
    DrawText(painter, face.adjusted(0, 12, 0, -1), digit, LabelFont(16), ink);
  } else if (index == KEY_SMOOTH_INDEX) {
    // The word ends 15 units down, within the yellow half of 16.5 units, and the digit below it
    // starts at 16.
    DrawNarrowText(painter, face.adjusted(0, 1, 0, -18), "SMOOTH", 7, ink);
    DrawText(painter, face.adjusted(0, 16, 0, 0), "0", LabelFont(15), ink);
  } else if (index == KEY_MARKER_INDEX) {
    DrawNarrowText(painter, face.adjusted(0, 1, 0, -18), "MARKER", 7, ink);
    // The bar, 12 units wide and 3 high, is a filled rectangle rather than a character, so its
    // place in the cyan half does not depend on a font.
    painter.fillRect(QRectF(centre.x() - 6, face.top() + 24, 12, 3), ink);
  } else if (index == KEY_UP_INDEX) {
    DrawArrow(painter, centre, 0, ink);
  } else if (index == KEY_RIGHT_INDEX) {
    DrawArrow(painter, centre, 90, ink);
  } else if (index == KEY_DOWN_INDEX) {
    DrawArrow(painter, centre, 180, ink);
  } else if (index == KEY_LEFT_INDEX) {
    DrawArrow(painter, centre, 270, ink);
  } else if (index == KEY_ENTER_INDEX) {
    DrawNarrowText(painter, face, "ENTER", 9, ink);
  } else if (index == KEY_ESC_INDEX) {
    DrawText(painter, face, "ESC", LabelFont(12), ink);
  } else if (index == KEY_START_INDEX) {
    DrawNarrowText(painter, face.adjusted(0, 4, 0, -16), "START", 8, ink);
    DrawNarrowText(painter, face.adjusted(0, 15, 0, -5), "STOP", 8, ink);
  }
}

// A picture that was painted on keeps Qt's raster engine for it (a few kilobytes) while it
// lives; the keys and the icon hold many small pictures for the whole run, so they keep
// copies, which have none.
template <typename Picture>
Picture WithoutPaintEngine(const Picture& painted) {
  // A copy without a rectangle takes the whole picture into pixels of its own, instead of sharing
  // those that carry the engine.
  return painted.copy();
}

QPixmap IconPixmap(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  DrawLogoMark(painter, QRectF(0, 0, size, size));
  // Painting has to be finished before the copy is taken.
  painter.end();
  return WithoutPaintEngine(pixmap);
}

}  // namespace

QPixmap PanelBackgroundPixmap(qreal devicePixelRatio) {
  return PanelBackgroundPixmap(QSize(PANEL_WIDTH, PANEL_HEIGHT), devicePixelRatio);
}

void DrawPanelDesign(QPainter& painter, QSize logicalSize) {
  painter.save();
  // Filled before scaling, in logical pixels. A new image has undefined contents, and at
  // fractional scales the smoothed edges of the body cover their pixels only in part; they then
  // blend with black instead of leftovers.
  painter.fillRect(QRect(QPoint(0, 0), logicalSize), Qt::black);
  ScaleDesign(painter, logicalSize, QSizeF(PANEL_WIDTH, PANEL_HEIGHT));
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  DrawPanelBody(painter);
  DrawDisplayBezel(painter);
  DrawKeypadField(painter);
  DrawIndicator(painter, QPointF(34, 56), "MAINS");
  DrawIndicator(painter, QPointF(34, 96), "CHARGE");
  DrawBottomStrip(painter);
  painter.restore();
}

QImage PanelBackgroundImage(QSize logicalSize, qreal devicePixelRatio) {
  // The panel is opaque: drawn without an alpha channel, every repaint of it is a plain copy
  // into the window, where a picture with alpha is blended.
  QImage picture(QSize(qRound(logicalSize.width() * devicePixelRatio),
                       qRound(logicalSize.height() * devicePixelRatio)),
                 QImage::Format_RGB32);
  // As in NewPixmap, the ratio comes before the painter, so that logical sizes fill the whole
  // image.
  picture.setDevicePixelRatio(devicePixelRatio);
  QPainter painter(&picture);
  DrawPanelDesign(painter, logicalSize);
  painter.end();
  return picture;
}

QPixmap PanelBackgroundPixmap(QSize logicalSize, qreal devicePixelRatio) {
  // The conversion to a pixmap belongs on the GUI thread; the drawing before it does not need that
  // thread.
  return QPixmap::fromImage(PanelBackgroundImage(logicalSize, devicePixelRatio));
}

QPixmap KeyPixmap(int index, bool pressed, qreal devicePixelRatio) {
  return KeyPixmap(index, pressed, QSize(PANEL_KEY_SIZE, PANEL_KEY_SIZE), devicePixelRatio);
}

QPixmap KeyPixmap(int index, bool pressed, QSize logicalSize, qreal devicePixelRatio) {
  // The transparent picture under the key leaves its rounded corners and the margin see-through.
  return KeyPixmapOver(index, pressed, NewPixmap(logicalSize, devicePixelRatio));
}

namespace {

void DrawKeyOver(QPaintDevice& device, QSize logicalSize, int index, bool pressed) {
  // This painter ends when the function returns, so the callers can copy the picture straight
  // afterwards.
  QPainter painter(&device);
  ScaleDesign(painter, logicalSize, QSizeF(PANEL_KEY_SIZE, PANEL_KEY_SIZE));
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  DrawKeyBody(painter, index, pressed);
  DrawKeyLettering(painter, index, pressed);
}

}  // namespace

QPixmap KeyPixmapOver(int index, bool pressed, QPixmap under) {
  // An index outside the panel's keys gives the picture back unpainted.
  if (index < 0 || index >= PANEL_KEY_COUNT) return under;
  // Painting detaches this parameter from the caller's picture, which stays unchanged. The logical
  // size is rounded back to whole units: 40 pixels at a ratio of 1.1 are 36.36 and count as 36.
  DrawKeyOver(under, under.deviceIndependentSize().toSize(), index, pressed);
  return WithoutPaintEngine(under);
}

// Works on QImage, which unlike QPixmap may be painted outside the GUI thread;
// PanelWidget::DrawPictures relies on that when it runs in the pool.
QImage KeyImageOver(int index, bool pressed, QImage under) {
  if (index < 0 || index >= PANEL_KEY_COUNT) return under;
  DrawKeyOver(under, under.deviceIndependentSize().toSize(), index, pressed);
  return WithoutPaintEngine(under);
}

QIcon PanelIcon() {
  QIcon icon;
  // The window's icon: the desktop's launcher takes the installed one, so the sizes a window
  // shows suffice (each size is converted and kept again for the window system).
  for (int size : {16, 24, 32, 48, 64}) icon.addPixmap(IconPixmap(size));
  return icon;
}
