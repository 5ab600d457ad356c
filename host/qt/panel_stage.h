#pragma once

// The front-panel window's client area: the panel as large as fits, centred on a dark
// surround, and under it the caption strip while View > Show Keys is on.

#include <QWidget>

#include "host/qt/panel_geometry.h"

class KeyCaptionStrip;
class PanelWidget;

class PanelStage : public QWidget {
  Q_OBJECT

 public:
  PanelStage(bool borderedDisplay, QWidget* parent);

  PanelWidget* Panel() const { return panel_; }
  KeyCaptionStrip* Captions() const { return captions_; }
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
  bool captionsShown_ = false;
  PanelScaling scaling_ = SCALING_WHOLE_PIXELS;
  qreal placedRatio_ = 0;
};
