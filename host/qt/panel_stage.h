#pragma once

// The front-panel window's client area: the panel as large as fits, centred on a dark
// surround, under it the caption strip while View > Show Keys is on, and under that the
// movie's caption band while a movie with captions plays.

#include <QWidget>

#include "host/qt/panel_geometry.h"

class KeyCaptionStrip;
class MovieCaptionBand;
class PanelWidget;

class PanelStage : public QWidget {
  Q_OBJECT

 public:
  PanelStage(bool borderedDisplay, QWidget* parent);

  PanelWidget* Panel() const { return panel_; }
  KeyCaptionStrip* Captions() const { return captions_; }
  MovieCaptionBand* MovieCaptions() const { return movieCaptions_; }
  void ShowCaptions(bool shown);
  bool CaptionsShown() const { return captionsShown_; }
  void SetScaling(PanelScaling scaling);
  PanelScaling Scaling() const { return scaling_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void PlacePanel();

  PanelWidget* panel_ = nullptr;
  KeyCaptionStrip* captions_ = nullptr;
  MovieCaptionBand* movieCaptions_ = nullptr;  // under the panel (and the key captions)
  bool captionsShown_ = false;
  PanelScaling scaling_ = SCALING_WHOLE_PIXELS;
  qreal placedRatio_ = 0;
};
