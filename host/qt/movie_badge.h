#pragma once

// The badge on the panel while a movie records ("REC") or plays ("PLAY"). A key pressed
// while a movie plays is ignored; the badge flashes to say so.

#include <QTimer>
#include <QWidget>

class MovieBadge : public QWidget {
  Q_OBJECT

 public:
  explicit MovieBadge(QWidget* parent);

  // MOVIE_IDLE hides the badge.
  void ShowMode(int movieMode);
  void Flash();
  bool Flashing() const { return flashSteps_ > 0; }
  QString Text() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int mode_ = 0;
  int flashSteps_ = 0;  // inverted while odd
  QTimer flashTimer_;
};
