#pragma once

// The front panel at any size: the panel picture drawn for the widget's own size, and its
// children (the LCD view, the 28 key buttons, the movie badge) placed at their panel
// positions scaled by the widget's width / 575.

#include <QPixmap>
#include <QWidget>
#include <array>
#include <future>

#include "host/front_panel.h"

class KeyButton;
class LcdView;
class MovieBadge;

// The badge's place on the panel, in panel units: left of the display, under CHARGE.
constexpr int MOVIE_BADGE_X = 10;
constexpr int MOVIE_BADGE_Y = 132;
constexpr int MOVIE_BADGE_WIDTH = 52;
constexpr int MOVIE_BADGE_HEIGHT = 18;

class PanelWidget : public QWidget {
  Q_OBJECT

 public:
  PanelWidget(bool borderedDisplay, QWidget* parent);
  ~PanelWidget() override;

  LcdView* Lcd() const { return lcd_; }
  KeyButton* Button(int index) const { return buttons_[index]; }
  MovieBadge* Badge() const { return badge_; }
  // Logical pixels per panel unit: the scale the stage laid the panel out at, else the
  // widget's width / 575.
  qreal Scale() const;
  void SetScale(qreal scale);
  // Draws the panel picture and the keys' pictures for the present size and pixel ratio,
  // unless they are there already; done before the window shows, so that its first paint
  // is a copy of them. The panel picture is let go after that paint: the keys are opaque,
  // and what is painted later (under the movie badge, after an expose) is drawn afresh.
  void PreparePictures();
  // Starts drawing those pictures for a panel of `size` at `ratio` on Qt's pool thread, while
  // the window is still being built; PreparePictures takes them if the panel has that size
  // and ratio, and draws its own otherwise.
  void StartPictures(QSize size, qreal ratio);
  // The keys that have come up since they were drawn are repainted: with the display's
  // change, and at the window's tick.
  void RepaintKeysUp();
  // The panel's picture in `area` (logical pixels of this widget) at the pixel ratio.
  QPixmap PictureOf(const QRect& area, qreal devicePixelRatio) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void PlaceChildren();

  bool borderedDisplay_;
  qreal scale_ = 0;
  LcdView* lcd_ = nullptr;
  std::array<KeyButton*, PANEL_KEY_COUNT> buttons_{};
  MovieBadge* badge_ = nullptr;
  struct Pictures {
    QImage background;
    std::array<QImage, PANEL_KEY_COUNT> keys;
  };
  static Pictures DrawPictures(QSize size, qreal ratio);
  std::future<Pictures> started_;
  QSize startedSize_;
  qreal startedRatio_ = 0;
  QPixmap background_;  // between PreparePictures and the paint that follows
  QSize picturesSize_;
  qreal picturesRatio_ = 0;
};
