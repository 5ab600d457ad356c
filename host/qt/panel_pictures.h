#pragma once

// The front panel's pictures, drawn here with vector graphics at the screen's device pixel
// ratio so that they stay sharp on high-density screens: the panel BKGND (575 x 370), the
// 28 key pictures in their normal and pressed state (36 x 36) and the window icon ICON1.

#include <QIcon>
#include <QPixmap>

QPixmap PanelBackgroundPixmap(qreal devicePixelRatio);
QPixmap KeyPixmap(int index, bool pressed, qreal devicePixelRatio);
QIcon PanelIcon();
