#pragma once

// The band under the panel that narrates a movie: the caption the playing movie shows now,
// in the instrument's language, white on dark in letters large enough to read across a
// room (their size follows the band's height, which follows the panel's scale). Shown while
// a movie with captions plays; a movie without captions plays without it.

#include <QString>
#include <QWidget>

// The language the instrument shows now (a LANGUAGE value 245..249): its own setting while
// it runs, before its first start the language it will take from the computer.
int ShownLanguage();

// The band's height at the panel's 1x size, in panel pixels.
constexpr int MOVIE_CAPTION_BAND_HEIGHT = 64;

class MovieCaptionBand : public QWidget {
  Q_OBJECT

 public:
  explicit MovieCaptionBand(QWidget* parent);

  // Whether the band is wanted now (a movie with captions plays), and the text it shows.
  bool Wanted() const { return wanted_; }
  QString Text() const { return text_; }
  // Looks at the movie again: the window's 50 ms tick calls it, so the band adds no timer
  // of its own that would wake the idle program.
  void Refresh();
  // The point size of the text at the band's height now.
  qreal TextPointSize() const;

 signals:
  // The band is wanted now, or no longer: the stage places the panel again.
  void WantedChanged(bool wanted);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool wanted_ = false;
  QString text_;
};
