/*
 * Picks the caption language and paints the movie's current caption centred on a dark band.
 * Refresh polls the movie and keeps the result in text_ and wanted_, so only a change causes a
 * repaint or a signal. paintEvent works from the stored text alone.
 */
#include "host/qt/movie_caption_band.h"

#include <QPainter>

#include "host/movie.h"
#include "params/param_ids.h"
#include "params/param_table.h"
#include "platform/device.h"
#include "platform/host_boundary.h"

namespace {

const QColor kBand(0x1b, 0x1d, 0x21);
const QColor kText(0xf4, 0xf4, 0xf0);

}  // namespace

int ShownLanguage() {
  static int last = 0;
  const std::uint32_t setting = GetParam(PARAM_LANGUAGE);
  // A valid setting is remembered, so a stopped firmware or an out-of-range value keeps the last
  // language; 0 means none was seen yet.
  if (FirmwareState == FW_RUNNING && setting >= 245 && setting <= 249) last = static_cast<int>(setting);
  return last != 0 ? last : HostUserLanguage();
}

MovieCaptionBand::MovieCaptionBand(QWidget* parent) : QWidget(parent) {
  // Qt no longer erases behind the widget, so paintEvent must fill the whole rectangle even
  // without text.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void MovieCaptionBand::Refresh() {
  const bool wanted = MovieHasCaptions();
  const std::string* caption = wanted ? MovieCaption(ShownLanguage()) : nullptr;
  const QString text = caption != nullptr ? QString::fromStdString(*caption) : QString();
  if (text != text_) {
    text_ = text;
    update();
  }
  if (wanted != wanted_) {
    wanted_ = wanted;
    emit WantedChanged(wanted);
  }
}

// Two lines fill the band with a little room above, between and below them.
qreal MovieCaptionBand::TextPointSize() const { return qMax(6.0, height() * 0.30); }

void MovieCaptionBand::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), kBand);
  if (text_.isEmpty()) return;
  QFont font = this->font();
  font.setBold(true);
  font.setPointSizeF(TextPointSize());
  // A long caption gets smaller letters rather than a third line.
  const QRect area = rect().adjusted(height() / 4, 0, -height() / 4, 0);
  // A band 64 pixels high starts at 19.2 points; six steps of 0.88 end near 8.9, which is drawn
  // even if still too large.
  for (int step = 0; step < 6; ++step) {
    const QRect needed = QFontMetrics(font).boundingRect(area, Qt::AlignCenter | Qt::TextWordWrap, text_);
    if (needed.height() <= area.height() && needed.width() <= area.width()) break;
    font.setPointSizeF(font.pointSizeF() * 0.88);
  }
  painter.setFont(font);
  painter.setPen(kText);
  painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, text_);
}
