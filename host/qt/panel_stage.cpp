#include "host/qt/panel_stage.h"

#include <QPaintEvent>
#include <QPainter>

#include "host/qt/key_caption_strip.h"
#include "host/qt/lcd_view.h"
#include "host/qt/panel_widget.h"

namespace {
const QColor kSurround(0x1b, 0x1d, 0x21);
}

PanelStage::PanelStage(bool borderedDisplay, QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  panel_ = new PanelWidget(borderedDisplay, this);
  captions_ = new KeyCaptionStrip(this);
  captions_->hide();
  setMinimumSize(PanelAreaForScale(0.5, false));
  resize(PanelAreaForScale(1, false));
  PlacePanel();
}

void PanelStage::ShowCaptions(bool shown) {
  captionsShown_ = shown;
  captions_->setVisible(shown);
  if (!shown) captions_->Clear();
  PlacePanel();
}

void PanelStage::SetScaling(PanelScaling scaling) {
  scaling_ = scaling;
  panel_->Lcd()->SetFill(scaling == SCALING_FILL);
  PlacePanel();
  update();
}

void PanelStage::PlacePanel() {
  placedRatio_ = devicePixelRatioF();
  const qreal scale = PanelScaleForArea(size(), captionsShown_, placedRatio_, scaling_);
  const QRect panel = PanelRectAtScale(size(), captionsShown_, scale);
  panel_->SetScale(scale);
  panel_->setGeometry(panel);
  captions_->setGeometry(panel.left(), panel.bottom() + 1, panel.width(),
                         qRound(CAPTION_STRIP_HEIGHT * scale));
}

void PanelStage::resizeEvent(QResizeEvent*) { PlacePanel(); }

// Moved to a screen of another pixel ratio: another whole factor may fit.
void PanelStage::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (devicePixelRatioF() != placedRatio_ && event->type() != QEvent::ParentChange) PlacePanel();
}

void PanelStage::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  // Only the surround: the panel and the strip paint themselves.
  QRegion surround = QRegion(event->rect()) - QRegion(panel_->geometry());
  if (captions_->isVisible()) surround -= QRegion(captions_->geometry());
  for (const QRect& part : surround) painter.fillRect(part, kSurround);
}
