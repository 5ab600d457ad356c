/*
 * Finds the installed demonstrations when they are first needed, lists them in a menu, and plays
 * one of them or a kiosk loop of several. DemonstrationCount() triggers the search, so the lookups
 * that check an index against it work on a filled list. StartKiosk() disables the window's actions
 * and goes full screen, and StopKiosk() undoes both after ending the movie that plays.
 */
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>

#include "host/demonstrations.h"
#include "host/movie.h"
#include "host/qt/front_panel_window.h"
#include "host/qt/kiosk.h"
#include "host/qt/movie_caption_band.h"
#include "host/qt/panel_stage.h"
#include "platform/device.h"

// File > Movie > Demonstrations and the kiosk mode: the demonstrations that ship, listed in
// the instrument's language, played as Play plays a movie.

void FrontPanelWindow::FindDemonstrationFiles() {
  if (demonstrationsFound_) return;
  // Set before the search, so a search that finds nothing is not repeated either; demonstrations
  // added later are not seen by this window.
  demonstrationsFound_ = true;
  std::string scripts, movies;
  FindDemonstrations(QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString(), scripts, movies);
  if (!scripts.empty()) demonstrations_ = ListDemonstrations(scripts, movies);
}

int FrontPanelWindow::DemonstrationCount() const {
  // Fills the list on first use from a const method, which holds as long as the window itself is
  // not created const.
  const_cast<FrontPanelWindow*>(this)->FindDemonstrationFiles();
  return static_cast<int>(demonstrations_.size());
}

QString FrontPanelWindow::DemonstrationTitle(int index) const {
  if (index < 0 || index >= DemonstrationCount()) return {};
  return QString::fromStdString(::DemonstrationTitle(demonstrations_[index], ShownLanguage()));
}

QString FrontPanelWindow::DemonstrationAbout(int index) const {
  if (index < 0 || index >= DemonstrationCount()) return {};
  return QString::fromStdString(::DemonstrationAbout(demonstrations_[index], ShownLanguage()));
}

QString FrontPanelWindow::DemonstrationMovie(int index) const {
  if (index < 0 || index >= DemonstrationCount()) return {};
  return QFile::decodeName(demonstrations_[index].moviePath.c_str());
}

// The name has to match exactly, capitals included; -1 means that there is none.
int FrontPanelWindow::DemonstrationIndex(const QString& name) const {
  for (int i = 0; i < DemonstrationCount(); ++i) {
    if (QString::fromStdString(demonstrations_[i].name) == name) return i;
  }
  return -1;
}

MovieCaptionBand* FrontPanelWindow::MovieCaptions() const { return stage_->MovieCaptions(); }

void FrontPanelWindow::BuildDemonstrationsMenu(QMenu* movie) {
  demonstrationsMenu_ = movie->addMenu("De&monstrations");
  // Filled each time it opens: the titles follow the instrument's language, and the
  // demonstrations' files are not read at every start.
  connect(demonstrationsMenu_, &QMenu::aboutToShow, this, &FrontPanelWindow::FillDemonstrationsMenu);
  AddCommand(movie, "&Kiosk Mode", COMMAND_KIOSK);
}

void FrontPanelWindow::FillDemonstrationsMenu() {
  // Also deletes the old entries, since AddCommand() makes the menu their owner.
  demonstrationsMenu_->clear();
  if (DemonstrationCount() == 0) {
    demonstrationsMenu_->addAction("(none installed)")->setEnabled(false);
    return;
  }
  for (int i = 0; i < DemonstrationCount(); ++i) {
    const QString about = DemonstrationAbout(i);
    // The first entry reads "&1  Title" and carries COMMAND_DEMONSTRATION + 0; RunCommand()
    // subtracts the base again to get the index.
    QAction* action = AddCommand(demonstrationsMenu_,
                                 QString("&%1  %2").arg(i + 1).arg(DemonstrationTitle(i)) +
                                     (about.isEmpty() ? QString() : QString::fromUtf8(" \u2014 ") + about),
                                 COMMAND_DEMONSTRATION + i);
    action->setStatusTip(about);
  }
}

void FrontPanelWindow::PlayDemonstration(int index) {
  // A recording is not interrupted; the request is dropped without a message.
  if (index < 0 || index >= DemonstrationCount() || MovieMode() == MOVIE_RECORDING) return;
  MoviePlayFile(DemonstrationMovie(index).toStdString());
  UpdateMovieChecks();
}

bool FrontPanelWindow::StartKiosk(const QStringList& names) {
  if (kiosk_ != nullptr || MovieMode() == MOVIE_RECORDING) return false;
  std::vector<int> chosen;
  // All names are resolved before anything changes, so one unknown name leaves movie, menus and
  // screen untouched. A name given twice is listed twice.
  for (const QString& name : names) {
    const int index = DemonstrationIndex(name);
    if (index < 0) {
      Warn("Kiosk Mode", QString("There is no demonstration named %1.").arg(name));
      return false;
    }
    chosen.push_back(index);
  }
  if (names.isEmpty()) {
    for (int i = 0; i < DemonstrationCount(); ++i) chosen.push_back(i);
  }
  if (chosen.empty()) {
    Warn("Kiosk Mode", "No demonstrations are installed.");
    return false;
  }
  // The Play command works as a toggle, so calling it during playback ends the movie.
  if (MovieMode() == MOVIE_PLAYING) MoviePlay();  // the movie that plays stops
  // No menu command acts meanwhile, not even by its shortcut.
  for (QAction* action : findChildren<QAction*>()) action->setEnabled(false);
  if (!fullScreen_) ToggleFullScreen();
  kiosk_ = new Kiosk(this, chosen);
  // Queued because StopKiosk() deletes the kiosk: the signal's sender must have returned to the
  // event loop before that happens.
  connect(kiosk_, &Kiosk::LeaveAsked, this, &FrontPanelWindow::StopKiosk, Qt::QueuedConnection);
  kiosk_->Start();
  return true;
}

void FrontPanelWindow::StopKiosk() {
  if (kiosk_ == nullptr) return;
  delete kiosk_;
  // Cleared so that StartKiosk() can run again and a second leave request returns at the top.
  kiosk_ = nullptr;
  if (MovieMode() == MOVIE_PLAYING) {
    MoviePlay();  // powers off: the user's own memory and cable come back
  } else if (MovieHoldsMemory() && FirmwareState == FW_RUNNING) {
    KeyPut(KEY_EVENT_POWER);  // between two demonstrations: the same power-off
  }
  for (QAction* action : findChildren<QAction*>()) action->setEnabled(true);
  if (fullScreen_) ToggleFullScreen();
  // The toggles above bypass RunCommand(), which otherwise refreshes the check marks.
  UpdateMovieChecks();
  UpdateViewChecks();
}
