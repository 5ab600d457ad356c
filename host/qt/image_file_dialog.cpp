/*
 * Runs a modal save dialog with an added row for the scale, starting from the caller's choice and
 * writing path and scale back only once the user accepts.
 */
#include "host/qt/image_file_dialog.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>

#include "host/gif/gif_recorder.h"

bool AskImageFile(QWidget* parent, const QString& title, const QString& filter,
                  const QString& suffix, ImageFileChoice* choice) {
  QFileDialog dialog(parent, title, choice->path, filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(suffix);
  // The scale sits in the dialog itself, which only Qt's own file dialog allows.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  auto* scales = new QComboBox(&dialog);
  for (int scale = 1; scale <= GIF_MAXIMUM_SCALE; ++scale) {
    // Scale 2 reads "2x (640 x 480)"; the number itself is kept as item data, so the result needs
    // no text parsing.
    scales->addItem(QString("%1x (%2 x %3)").arg(scale).arg(320 * scale).arg(240 * scale), scale);
  }
  // Index 0 is 1x, hence the minus 1; a suggested scale of 0 is clamped to 1x.
  scales->setCurrentIndex(qBound(1, choice->scale, GIF_MAXIMUM_SCALE) - 1);
  if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
    // Read before adding widgets, so label and box share one new bottom row.
    const int row = grid->rowCount();
    grid->addWidget(new QLabel("&Scale:", &dialog), row, 0);
    grid->addWidget(scales, row, 1);
    static_cast<QLabel*>(grid->itemAtPosition(row, 0)->widget())->setBuddy(scales);
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  choice->path = dialog.selectedFiles().first();
  choice->scale = scales->currentData().toInt();
  return true;
}
