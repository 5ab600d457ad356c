/*
 * Holds a short queue of key names and paints it from the right edge leftwards, fading each name
 * by its age. AddCaption feeds the queue and starts a timer; the timer's Age drops what has faded
 * out and stops the timer once the queue is empty. Both take the captions' area before and after
 * their change and repaint the union, so nothing old is left on the strip. Picture supplies the
 * drawn boxes for measuring and for painting, so CaptionsArea and paintEvent must keep stepping by
 * the same widths and gap.
 */
#include "host/qt/key_caption_strip.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

namespace {

constexpr std::size_t kMostCaptions = 8;
constexpr int kAgeStepMs = 50;  // fading steps: 10 in half a second
const QColor kStripColour(0x1b, 0x1d, 0x21);
const QColor kCaptionColour(0xf3, 0xcf, 0x2c);
const QColor kCaptionText(0x16, 0x16, 0x18);

}  // namespace

KeyCaptionStrip::KeyCaptionStrip(QWidget* parent) : QWidget(parent) {
  // Qt does not clear the background of such a widget, so paintEvent has to fill every rectangle
  // it is asked for.
  setAttribute(Qt::WA_OpaquePaintEvent);
  clock_.start();
  ageTimer_.setInterval(kAgeStepMs);
  connect(&ageTimer_, &QTimer::timeout, this, &KeyCaptionStrip::Age);
}

void KeyCaptionStrip::AddCaption(const QString& caption) {
  if (caption.isEmpty()) return;
  const QRect before = CaptionsArea();
  const qint64 now = clock_.elapsed();
  // Only the newest caption can count up, and only before it starts to fade. "UP" at 0 ms and
  // again at 1500 ms reads "UP x2" and stays in full until 3500 ms; a second "UP" at 2000 ms or
  // later becomes a caption of its own.
  if (!captions_.empty() && captions_.back().text == caption &&
      now - captions_.back().shownAtMs < CAPTION_SHOWN_MS) {
    ++captions_.back().count;
    captions_.back().shownAtMs = now;
  } else {
    captions_.push_back({caption, 1, now});
    while (captions_.size() > kMostCaptions) captions_.pop_front();
  }
  if (!ageTimer_.isActive()) ageTimer_.start();
  // Only where captions were or are now: the strip is as wide as the panel, the captions
  // take some of its right end.
  update(before | CaptionsArea());
}

QRect KeyCaptionStrip::CaptionsArea() {
  if (captions_.empty()) return QRect();
  const int gap = std::max(4, height() / 4);
  int right = width() - gap;
  int left = right;
  for (auto it = captions_.rbegin(); it != captions_.rend() && right > 0; ++it) {
    // The pixmap's width is in device pixels, the layout in logical ones: a box 60 pixels wide at
    // ratio 1.5 takes 40 here.
    left = right - qRound(Picture(TextOf(*it)).deviceIndependentSize().width());
    right = left - gap;
  }
  // An empty queue has returned a null rectangle above, which adds nothing to a union. Otherwise
  // the area reaches the right edge at full height, with one spare pixel on the left.
  return QRect(QPoint(std::max(0, left - 1), 0), QPoint(width() - 1, height() - 1));
}

QString KeyCaptionStrip::TextOf(const Caption& caption) const {
  return caption.count > 1 ? QString("%1 x%2").arg(caption.text).arg(caption.count) : caption.text;
}

QStringList KeyCaptionStrip::Captions() const {
  QStringList texts;
  for (const Caption& caption : captions_) texts << TextOf(caption);
  return texts;
}

void KeyCaptionStrip::Clear() {
  captions_.clear();
  ageTimer_.stop();
  update();
}

// A caption goes at 2500 ms, shown time plus fade. Since the layout starts at the right, removing
// the oldest ones does not move those that stay.
void KeyCaptionStrip::Age() {
  const QRect before = CaptionsArea();
  const qint64 now = clock_.elapsed();
  const auto gone = [now](const Caption& caption) {
    return now - caption.shownAtMs >= CAPTION_SHOWN_MS + CAPTION_FADE_MS;
  };
  captions_.erase(std::remove_if(captions_.begin(), captions_.end(), gone), captions_.end());
  const bool fading = std::any_of(captions_.begin(), captions_.end(), [now](const Caption& c) {
    return now - c.shownAtMs >= CAPTION_SHOWN_MS;
  });
  if (captions_.empty()) ageTimer_.stop();
  // Nothing moves until a caption starts to fade.
  if (fading || captions_.empty()) update(before | CaptionsArea());
}

// The reference points into the cache, so it holds only until the next call, which may clear or
// grow the hash. Callers finish with one picture before asking for another.
const QPixmap& KeyCaptionStrip::Picture(const QString& text) {
  const qreal ratio = devicePixelRatioF();
  // Cached boxes fit one height and one pixel ratio; a change of either drops them all and sets
  // the font anew. A strip 40 high gets 22 pixel text.
  if (height() != picturesHeight_ || ratio != picturesRatio_) {
    pictures_.clear();
    picturesHeight_ = height();
    picturesRatio_ = ratio;
    font_ = QFont("DejaVu Sans");
    font_.setBold(true);
    font_.setPixelSize(std::max(8, height() * 11 / 20));
  }
  // Typing yields only a handful of different captions, but a counted one ("UP x37") is
  // new text each time: keep the cache small.
  if (pictures_.size() > 64) pictures_.clear();
  auto found = pictures_.find(text);
  if (found != pictures_.end()) return *found;

  const int gap = std::max(4, height() / 4);
  const int boxHeight = height() - std::max(4, height() / 5);
  const int boxWidth = QFontMetrics(font_).horizontalAdvance(text) + 2 * gap;
  QPixmap picture(QSize(boxWidth, boxHeight) * ratio);
  picture.setDevicePixelRatio(ratio);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setFont(font_);
  const QRectF box(0, 0, boxWidth, boxHeight);
  painter.setPen(Qt::NoPen);
  painter.setBrush(kCaptionColour);
  painter.drawRoundedRect(box, boxHeight * 0.2, boxHeight * 0.2);
  painter.setPen(kCaptionText);
  painter.drawText(box, Qt::AlignCenter, text);
  painter.end();
  return *pictures_.insert(text, picture);
}

void KeyCaptionStrip::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.fillRect(event->rect(), kStripColour);
  if (captions_.empty()) return;
  const int gap = std::max(4, height() / 4);
  const int boxHeight = height() - std::max(4, height() / 5);
  const int top = (height() - boxHeight) / 2;
  const qint64 now = clock_.elapsed();
  // Newest on the right, the older ones to their left.
  int right = width() - gap;
  for (auto it = captions_.rbegin(); it != captions_.rend() && right > 0; ++it) {
    const QPixmap& picture = Picture(TextOf(*it));
    const int boxWidth = qRound(picture.deviceIndependentSize().width());
    const qint64 age = now - it->shownAtMs;
    // At an age of 2250 ms this gives 0.5. The lower bound of 0 covers a repaint that comes after
    // 2500 ms, before Age has removed the caption.
    const qreal opacity =
        age <= CAPTION_SHOWN_MS ? 1.0
                                : std::max<qreal>(0, 1.0 - qreal(age - CAPTION_SHOWN_MS) / CAPTION_FADE_MS);
    painter.setOpacity(opacity);
    painter.drawPixmap(right - boxWidth, top, picture);
    right -= boxWidth + gap;
  }
  painter.setOpacity(1);
}
