#include "host/qt/panel_pictures.h"

#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include "host/front_panel.h"
#include "host/panel_design.h"

namespace {

QColor ToQColor(DesignColour colour) { return QColor(colour.red, colour.green, colour.blue); }

QRectF ToQRectF(const DesignRect& rect) { return QRectF(rect.x, rect.y, rect.width, rect.height); }

// Colours of the panel and its keys (host/panel_design.h).
const QColor kPanelLight = ToQColor(DESIGN_PANEL_LIGHT);
const QColor kPanelDark = ToQColor(DESIGN_PANEL_DARK);
const QColor kBezel = ToQColor(DESIGN_BEZEL);
const QColor kStrip = ToQColor(DESIGN_STRIP);
const QColor kStripText = ToQColor(DESIGN_STRIP_TEXT);
const QColor kIndicatorGreen = ToQColor(DESIGN_INDICATOR_GREEN);
const QColor kPrintedText = ToQColor(DESIGN_PRINTED_TEXT);
const QColor kKeyYellow = ToQColor(DESIGN_KEY_YELLOW);
const QColor kLettering = ToQColor(DESIGN_LETTERING);
const QColor kLetteringPressed = ToQColor(DESIGN_LETTERING_PRESSED);
const QColor kPowerLettering = ToQColor(DESIGN_POWER_LETTERING);
const QColor kPowerLetteringPressed = ToQColor(DESIGN_POWER_LETTERING_PRESSED);
const QColor kLogoTrace = ToQColor(DESIGN_LOGO_TRACE);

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
  const qreal size = box.width();
  painter.setPen(Qt::NoPen);
  QLinearGradient background(box.topLeft(), box.bottomLeft());
  background.setColorAt(0, ToQColor(DESIGN_LOGO_TOP));
  background.setColorAt(1, ToQColor(DESIGN_LOGO_BOTTOM));
  painter.setBrush(background);
  painter.drawRoundedRect(box, size * 0.2, size * 0.2);
  const auto at = [&](qreal fx, qreal fy) {
    return QPointF(box.left() + fx * size, box.top() + fy * size);
  };
  QPainterPath trace;
  bool first = true;
  for (const auto& point : DESIGN_LOGO_TRACE_POINTS) {
    if (first) {
      trace.moveTo(at(point[0], point[1]));
    } else {
      trace.lineTo(at(point[0], point[1]));
    }
    first = false;
  }
  QPen pen(kLogoTrace, qMax<qreal>(1.2, size * 0.075));
  pen.setJoinStyle(Qt::RoundJoin);
  pen.setCapStyle(Qt::RoundCap);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(trace);
}

void DrawIndicator(QPainter& painter, QPointF centre, const QString& label) {
  QRadialGradient glow(centre - QPointF(1.5, 1.5), 6);
  glow.setColorAt(0, kIndicatorGreen.lighter(150));
  glow.setColorAt(1, kIndicatorGreen.darker(120));
  painter.setPen(QPen(ToQColor(DESIGN_INDICATOR_EDGE), 1));
  painter.setBrush(glow);
  painter.drawEllipse(centre, DESIGN_LIGHT_RADIUS, DESIGN_LIGHT_RADIUS);
  DrawText(painter, QRectF(centre.x() - 30, centre.y() + 8, 60, 12), label,
           LabelFont(DESIGN_LIGHT_LABEL_SIZE), kPrintedText);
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
  painter.setPen(QPen(ToQColor(DESIGN_BEZEL_EDGE), 1));
  painter.setBrush(kBezel);
  painter.drawRoundedRect(ToQRectF(DESIGN_BEZEL_RECT), DESIGN_BEZEL_RECT.radius, DESIGN_BEZEL_RECT.radius);
  painter.setPen(Qt::NoPen);
  painter.setBrush(ToQColor(DESIGN_DISPLAY_SURROUND));
  painter.drawRect(QRectF(LCD_X - 3, LCD_Y - 3, 326, 246));
}

void DrawKeypadField(QPainter& painter) {
  painter.setPen(QPen(ToQColor(DESIGN_KEYPAD_EDGE), 1));
  painter.setBrush(ToQColor(DESIGN_KEYPAD_FIELD));
  for (const DesignRect& field : {DESIGN_KEYPAD_RECT, DESIGN_POWER_FIELD_RECT}) {
    painter.drawRoundedRect(ToQRectF(field), field.radius, field.radius);
  }
  DrawText(painter, ToQRectF(DESIGN_POWER_CAPTION_RECT), DESIGN_POWER_CAPTION,
           LabelFont(DESIGN_POWER_CAPTION_SIZE), kPrintedText);
}

void DrawBottomStrip(QPainter& painter) {
  const QRectF strip(0, DESIGN_STRIP_TOP, PANEL_WIDTH, PANEL_HEIGHT - DESIGN_STRIP_TOP);
  painter.fillRect(strip, kStrip);
  painter.setPen(QPen(ToQColor(DESIGN_STRIP_EDGE), 1));
  painter.drawLine(QPointF(0, DESIGN_STRIP_TOP + 0.5), QPointF(PANEL_WIDTH, DESIGN_STRIP_TOP + 0.5));
  DrawLogoMark(painter, ToQRectF(DESIGN_LOGO_RECT));
  QFont name = LabelFont(DESIGN_NAME_SIZE);
  name.setLetterSpacing(QFont::AbsoluteSpacing, DESIGN_NAME_SPACING);
  DrawText(painter, ToQRectF(DESIGN_NAME_RECT), DESIGN_NAME, name, Qt::white, Qt::AlignLeft | Qt::AlignVCenter);
  DrawText(painter, ToQRectF(DESIGN_TITLE_RECT), DESIGN_TITLE, LabelFont(DESIGN_TITLE_SIZE), kStripText,
           Qt::AlignRight | Qt::AlignVCenter);
  DrawText(painter, ToQRectF(DESIGN_SUBTITLE_RECT), DESIGN_SUBTITLE, LabelFont(DESIGN_SUBTITLE_SIZE),
           kStripText.darker(125), Qt::AlignRight | Qt::AlignVCenter);
}

void DrawKeyBody(QPainter& painter, int index, bool pressed) {
  const QRectF outline = pressed ? QRectF(1.5, 2.0, 33, 33) : QRectF(1.0, 1.0, 33, 33);
  if (!pressed) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 70));
    painter.drawRoundedRect(QRectF(2.0, 3.0, 33, 33), 5, 5);
  }
  QPainterPath shape;
  shape.addRoundedRect(outline, 5, 5);
  const KeyFace& design = PanelKeyFace(index);
  const QColor base = ToQColor(design.colour);
  QLinearGradient face(outline.topLeft(), outline.bottomLeft());
  face.setColorAt(0, pressed ? base.darker(108) : base.lighter(118));
  face.setColorAt(1, pressed ? base.darker(125) : base.darker(108));
  painter.setPen(Qt::NoPen);
  painter.setBrush(face);
  painter.drawPath(shape);
  if (design.yellowUpperHalf) {
    painter.save();
    painter.setClipPath(shape);
    QLinearGradient upper(outline.topLeft(), outline.bottomLeft());
    upper.setColorAt(0, pressed ? kKeyYellow.darker(108) : kKeyYellow.lighter(115));
    upper.setColorAt(1, pressed ? kKeyYellow.darker(125) : kKeyYellow.darker(105));
    painter.fillRect(QRectF(outline.left(), outline.top(), outline.width(), outline.height() / 2),
                     upper);
    painter.restore();
  }
  painter.setPen(QPen(ToQColor(DESIGN_KEY_EDGE), 1));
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

void DrawKeyLettering(QPainter& painter, int index, bool pressed) {
  const KeyFace& design = PanelKeyFace(index);
  const QColor ink = pressed ? kLetteringPressed : kLettering;
  const qreal shift = pressed ? 1.0 : 0.0;
  const QRectF face(1.0 + shift * 0.5, 1.0 + shift, 33, 33);
  const QPointF centre = face.center();
  switch (design.symbol) {
    case KEY_SYMBOL_POWER:
      DrawPowerSymbol(painter, centre, pressed ? kPowerLetteringPressed : kPowerLettering);
      break;
    case KEY_SYMBOL_SUN: DrawSunSymbol(painter, centre, ink); break;
    case KEY_SYMBOL_ARROW: DrawArrow(painter, centre, design.arrowDegrees, ink); break;
    case KEY_SYMBOL_MINUS: painter.fillRect(QRectF(centre.x() - 6, face.top() + 24, 12, 3), ink); break;
    case KEY_SYMBOL_NONE: break;
  }
  for (const KeyLettering& line : design.lines) {
    if (line.text == nullptr) continue;
    const QRectF box = face.adjusted(0, line.insetTop, 0, -line.insetBottom);
    if (line.narrow) {
      DrawNarrowText(painter, box, line.text, line.pixelSize, ink);
    } else {
      DrawText(painter, box, line.text, LabelFont(line.pixelSize), ink);
    }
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
