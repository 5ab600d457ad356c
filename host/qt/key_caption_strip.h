#pragma once

// View > Show Keys: a strip under the panel that names the last keys for the audience by
// their front-panel names ("F1", "ENTER", "5", "START STOP"). Each caption stays for
// CAPTION_SHOWN_MS, then fades out; a key pressed again at once counts up ("UP x3").

#include <QElapsedTimer>
#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <deque>

constexpr int CAPTION_SHOWN_MS = 2000;
constexpr int CAPTION_FADE_MS = 500;

class KeyCaptionStrip : public QWidget {
  Q_OBJECT

 public:
  explicit KeyCaptionStrip(QWidget* parent);

  void AddCaption(const QString& caption);
  // The captions on show, oldest first, as they read ("F1", "UP x3").
  QStringList Captions() const;
  void Clear();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  struct Caption {
    QString text;
    int count;
    qint64 shownAtMs;
  };
  QString TextOf(const Caption& caption) const;
  void Age();
  // The caption's box with its text, drawn once for the strip's height and pixel ratio:
  // a repaint while keys are typed only copies the pictures.
  const QPixmap& Picture(const QString& text);
  // The part of the strip the captions on show take (the rest is the strip's colour).
  QRect CaptionsArea();

  std::deque<Caption> captions_;
  QElapsedTimer clock_;
  QTimer ageTimer_;  // runs only while captions are on show
  QHash<QString, QPixmap> pictures_;
  int picturesHeight_ = 0;
  qreal picturesRatio_ = 0;
  QFont font_;
};
