#pragma once

// The front panel's pictures, drawn here with vector graphics at the screen's device pixel
// ratio so that they stay sharp on high-density screens and at any size: the panel BKGND
// (575 x 370 units), the 28 key pictures in their normal and pressed state (36 x 36 units)
// and the window icon ICON1.

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>

QPixmap PanelBackgroundPixmap(qreal devicePixelRatio);
QPixmap KeyPixmap(int index, bool pressed, qreal devicePixelRatio);
// The same pictures drawn for a panel of any size (logical pixels): the design scaled onto
// the view's own device pixels, never a bitmap scaled afterwards.
QPixmap PanelBackgroundPixmap(QSize logicalSize, qreal devicePixelRatio);
QImage PanelBackgroundImage(QSize logicalSize, qreal devicePixelRatio);  // on any thread
QPixmap KeyPixmap(int index, bool pressed, QSize logicalSize, qreal devicePixelRatio);
// The key drawn over `under`, the panel's picture where the key sits (at the key's size and
// pixel ratio): an opaque picture, so that a key's repaint leaves the panel alone.
QPixmap KeyPixmapOver(int index, bool pressed, QPixmap under);
QImage KeyImageOver(int index, bool pressed, QImage under);  // the same, on any thread
// The panel's design drawn straight into a painter whose device shows a panel of the given
// logical size: black first, then body, bezel, keypad field, indicators and strip.
void DrawPanelDesign(QPainter& painter, QSize logicalSize);
QIcon PanelIcon();
