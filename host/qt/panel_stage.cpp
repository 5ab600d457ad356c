/*
 * Lays the panel, the key caption strip and the movie caption band out as one stack at a common
 * scale and paints the area around them. Changes of size, scaling, pixel ratio, caption visibility
 * or band demand lead to PlacePanel, which computes the scale once and derives the three
 * rectangles from it. paintEvent then relies on those rectangles to leave out what the visible
 * children cover.
 */
#include "host/qt/panel_stage.h"

#include <QPaintEvent>
#include <QPainter>

#include "host/front_panel.h"
#include "host/qt/key_caption_strip.h"
#include "host/qt/lcd_view.h"
#include "host/qt/movie_caption_band.h"
#include "host/qt/panel_widget.h"

namespace {
const QColor kSurround(0x1b, 0x1d, 0x21);
}

PanelStage::PanelStage(bool borderedDisplay, QWidget* parent) : QWidget(parent) {
  // Qt does not erase behind an opaque widget, so paintEvent must fill whatever the visible
  // children leave bare.
  setAttribute(Qt::WA_OpaquePaintEvent);
  panel_ = new PanelWidget(borderedDisplay, this);
  captions_ = new KeyCaptionStrip(this);
  captions_->hide();
  movieCaptions_ = new MovieCaptionBand(this);
  movieCaptions_->hide();
  connect(movieCaptions_, &MovieCaptionBand::WantedChanged, this, [this](bool wanted) {
    movieCaptions_->setVisible(wanted);
    PlacePanel();
    update();
  });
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
  // The movie's caption band takes its share of the height first: the panel and the key
  // captions are placed in the rest, the band under them at the panel's scale.
  const bool band = movieCaptions_->Wanted();
  const int above = PANEL_HEIGHT + (captionsShown_ ? CAPTION_STRIP_HEIGHT : 0);
  QSize area = size();
  // The integer division rounds down; the extra pixel keeps a height that just suits a scale from
  // falling short of it.
  if (band) area.setHeight(area.height() * above / (above + MOVIE_CAPTION_BAND_HEIGHT) + 1);
  const qreal scale = PanelScaleForArea(area, captionsShown_, placedRatio_, scaling_);
  QRect panel = PanelRectAtScale(area, captionsShown_, scale);
  const int bandHeight = band ? qRound(MOVIE_CAPTION_BAND_HEIGHT * scale) : 0;
  const int strip = captionsShown_ ? qRound(CAPTION_STRIP_HEIGHT * scale) : 0;
  // The rectangle was placed within the reduced area, so the whole stack is centred again in the
  // full height, never above the top edge.
  if (band) panel.moveTop(qMax(0, (height() - panel.height() - strip - bandHeight) / 2));
  panel_->SetScale(scale);
  panel_->setGeometry(panel);
  captions_->setGeometry(panel.left(), panel.bottom() + 1, panel.width(), qRound(CAPTION_STRIP_HEIGHT * scale));
  movieCaptions_->setGeometry(panel.left(), panel.bottom() + 1 + strip, panel.width(), bandHeight);
}

void PanelStage::resizeEvent(QResizeEvent*) { PlacePanel(); }

// Moved to a screen of another pixel ratio: another whole factor may fit.
void PanelStage::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The layout is redone only when the ratio differs from the one PlacePanel last recorded.
  if (devicePixelRatioF() != placedRatio_ && event->type() != QEvent::ParentChange) PlacePanel();
}

void PanelStage::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  // Only the surround: the panel and the strip paint themselves.
  QRegion surround = QRegion(event->rect()) - QRegion(panel_->geometry());
  // A hidden strip still has a geometry below the panel, so subtracting it unconditionally would
  // leave that area unpainted.
  if (captions_->isVisible()) surround -= QRegion(captions_->geometry());
  if (movieCaptions_->isVisible()) surround -= QRegion(movieCaptions_->geometry());
  for (const QRect& part : surround) painter.fillRect(part, kSurround);
}
