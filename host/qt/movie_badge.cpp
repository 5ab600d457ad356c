/*
 * Shows a small label for the movie mode and blinks it on request. ShowMode sets the mode and the
 * visibility; Flash loads a step counter that the timer counts down, with a repaint at each step.
 * paintEvent derives everything from mode_ and flashSteps_, swapping the colours on odd steps.
 */
#include "host/qt/movie_badge.h"

#include <QPainter>
#include <QPainterPath>

#include "host/movie.h"

namespace {

constexpr int kFlashStepMs = 120;
constexpr int kFlashSteps = 4;  // two flashes
const QColor kRecordColour(0xd3, 0x2f, 0x2f);
const QColor kPlayColour(0x2e, 0x8b, 0x3e);

}  // namespace

MovieBadge::MovieBadge(QWidget* parent) : QWidget(parent) {
  // Clicks pass through to whatever lies under the badge.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // An explicit hide keeps Qt from showing the badge along with its parent.
  hide();
  flashTimer_.setInterval(kFlashStepMs);
  connect(&flashTimer_, &QTimer::timeout, this, [this] {
    if (--flashSteps_ <= 0) flashTimer_.stop();
    update();
  });
}

void MovieBadge::ShowMode(int movieMode) {
  if (movieMode == mode_) return;
  mode_ = movieMode;
  setVisible(mode_ != MOVIE_IDLE);
  update();
}

// The steps run 4, 3, 2, 1, 0 and are inverted at 3 and 1, so the first inversion comes after 120
// ms and the badge is back to normal after 480. Another call during a flash starts the count
// again.
void MovieBadge::Flash() {
  if (mode_ == MOVIE_IDLE) return;
  flashSteps_ = kFlashSteps;
  flashTimer_.start();
  update();
}

QString MovieBadge::Text() const {
  switch (mode_) {
    case MOVIE_RECORDING: return "REC";
    case MOVIE_PLAYING: return "PLAY";
    default: return {};
  }
}

void MovieBadge::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor colour = mode_ == MOVIE_RECORDING ? kRecordColour : kPlayColour;
  const bool inverted = flashSteps_ % 2 == 1;
  // The half-pixel inset keeps the outline, one pixel wide and centred on the box edge, inside the
  // widget.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const qreal radius = box.height() * 0.25;
  painter.setPen(QPen(colour.darker(140), 1));
  painter.setBrush(inverted ? QColor(Qt::white) : colour);
  painter.drawRoundedRect(box, radius, radius);
  const QColor ink = inverted ? colour : QColor(Qt::white);
  // A dot for recording, a triangle for playing, then the word.
  const qreal h = box.height();
  // With a box 20 high the mark is centred at 11, the dot reaches from 7 to 15 and the word starts
  // at 18.
  const QPointF mark(box.left() + h * 0.55, box.center().y());
  painter.setPen(Qt::NoPen);
  painter.setBrush(ink);
  if (mode_ == MOVIE_RECORDING) {
    painter.drawEllipse(mark, h * 0.2, h * 0.2);
  } else {
    QPainterPath triangle;
    triangle.moveTo(mark + QPointF(-h * 0.16, -h * 0.22));
    triangle.lineTo(mark + QPointF(h * 0.22, 0));
    triangle.lineTo(mark + QPointF(-h * 0.16, h * 0.22));
    triangle.closeSubpath();
    painter.drawPath(triangle);
  }
  QFont font("DejaVu Sans");
  font.setBold(true);
  font.setPixelSize(qMax(6, qRound(h * 0.55)));
  painter.setFont(font);
  painter.setPen(ink);
  painter.drawText(box.adjusted(h * 0.9, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, Text());
}
