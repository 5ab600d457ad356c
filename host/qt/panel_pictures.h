#pragma once

// The front panel's pictures, drawn here with vector graphics at the screen's device pixel
// ratio so that they stay sharp on high-density screens and at any size: the panel BKGND
// (575 x 370 units), the 28 key pictures in their normal and pressed state (36 x 36 units)
// and the window icon ICON1.

#include <QIcon>
#include <QPixmap>

QPixmap PanelBackgroundPixmap(qreal devicePixelRatio);
QPixmap KeyPixmap(int index, bool pressed, qreal devicePixelRatio);
// The same pictures drawn for a panel of any size (logical pixels): the design scaled onto
// the view's own device pixels, never a bitmap scaled afterwards.
QPixmap PanelBackgroundPixmap(QSize logicalSize, qreal devicePixelRatio);
QPixmap KeyPixmap(int index, bool pressed, QSize logicalSize, qreal devicePixelRatio);
QIcon PanelIcon();
