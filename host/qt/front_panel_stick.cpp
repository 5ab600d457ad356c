/*
 * Keeps the chosen folder in two places: StickFolder(), the state for this run, empty when no
 * stick is in, and the setting stick/folder, which RestoreStick reads at the next start. Each
 * change ends in UpdateStickStatus, which derives the label and the Eject action from
 * StickFolder().
 */
#include "host/qt/front_panel_window.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QSettings>

#include "host/stick_folder.h"

// The USB stick of the desktop program: a folder the user chooses with File > USB Stick...,
// inserted again at the next start while it is there, taken out with Eject.

void FrontPanelWindow::ChooseStick() {
  const QString start = StickFolder().empty() ? lastFolder_ : QString::fromStdString(StickFolder());
  const QString folder = QFileDialog::getExistingDirectory(this, "USB Stick", start);
  // A cancelled dialog gives an empty name, which leaves the present stick in.
  if (!folder.isEmpty()) InsertStick(folder);
}

void FrontPanelWindow::InsertStick(const QString& folder) {
  SetStickFolder(QDir(folder).absolutePath().toStdString());
  QSettings settings;
  // Stored as an absolute path, so it still names the same folder when the program starts in
  // another directory.
  settings.setValue("stick/folder", QDir(folder).absolutePath());
  UpdateStickStatus();
}

void FrontPanelWindow::EjectStick() {
  SetStickFolder("");
  QSettings settings;
  settings.remove("stick/folder");
  UpdateStickStatus();
}

void FrontPanelWindow::RestoreStick() {
  const QSettings settings;
  const QString folder = settings.value("stick/folder").toString();
  // A folder that is gone is not inserted, but its setting stays, so it can come back at a later
  // start.
  if (!folder.isEmpty() && QFileInfo(folder).isDir()) SetStickFolder(folder.toStdString());
  UpdateStickStatus();
}

QString FrontPanelWindow::StickStatus() const { return stickStatus_ != nullptr ? stickStatus_->text() : QString(); }

void FrontPanelWindow::UpdateStickStatus() {
  const bool inserted = !StickFolder().empty();
  if (stickStatus_ != nullptr) {
    stickStatus_->setText(inserted ? QString("USB stick inserted: %1").arg(QFileInfo(QString::fromStdString(StickFolder())).fileName())
                                   : QString("No USB stick"));
    stickStatus_->setToolTip(inserted ? QString::fromStdString(StickFolder()) : QString());
  }
  if (QAction* eject = Action(COMMAND_EJECT_STICK)) eject->setEnabled(inserted);
}
