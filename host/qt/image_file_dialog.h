#pragma once

// The file dialog for pictures of the display (File > Save Screenshot..., File > Record
// GIF...): a file name and the scale, 1x to 4x.

#include <QString>

class QWidget;

struct ImageFileChoice {
  QString path;
  int scale = 1;
};

// Returns false when the user cancels. choice holds the suggestion on entry.
bool AskImageFile(QWidget* parent, const QString& title, const QString& filter,
                  const QString& suffix, ImageFileChoice* choice);
