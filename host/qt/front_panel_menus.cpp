/*
 * Builds the menu bar and carries out its commands. Each entry holds a command number;
 * AddCommand() wires it to RunCommand(), which calls the method for it and then refreshes the
 * check marks from the program's real state. Choices such as zoom, scaling, end pause and
 * demonstrations use a base number plus an offset, which RunCommand() takes apart and the update
 * methods put together again to find the entry.
 */
#include "host/qt/front_panel_window.h"

#include <QActionGroup>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenuBar>
#include <QMessageBox>
#include <QProxyStyle>

#include "host/movie.h"
#include "host/qt/cable_menu.h"
#include "host/qt/exercise_dialog.h"
#include "host/qt/movie_badge.h"
#include "host/qt/panel_pictures.h"

// The menu bar, its commands and their check marks, and the commands' dialogs for movies
// and help.

namespace {

// Each value is also the offset from COMMAND_END_PAUSE, so it must stay within the 60 that
// RunCommand() accepts.
constexpr int kEndPauseChoices[] = {0, 1, 3, 5, 10};  // seconds


// The menu bar's style: the menus after a separator go to the bar's right end (one bar, not
// a second one in the corner, which would watch every event of the window).
class RightEndMenuStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == SH_DrawMenuBarSeparator) return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

}  // namespace

// The number is stored twice: in the action's data, where Action() looks it up, and in the lambda
// that runs it. The menu owns the action, so clearing or deleting the menu removes it.
QAction* FrontPanelWindow::AddCommand(QWidget* menu, const QString& text, int command,
                                      bool checkable) {
  auto* action = new QAction(text, menu);
  action->setData(command);
  action->setCheckable(checkable);
  // Qt has already flipped a checkable entry when this signal comes; the updates at the end of
  // RunCommand() set the mark back if the command was refused or cancelled.
  connect(action, &QAction::triggered, this, [this, command] { RunCommand(command); });
  menu->addAction(action);
  return action;
}

void FrontPanelWindow::BuildMenus(bool withCopy) {
  QMenu* file = menuBar()->addMenu("&File");
  AddCommand(file, "&Display", COMMAND_DISPLAY, true);
  QMenu* movie = file->addMenu("&Movie");
  AddCommand(movie, "&Play", COMMAND_MOVIE_PLAY, true);
  AddCommand(movie, "&Record", COMMAND_MOVIE_RECORD, true);
  AddCommand(movie, "&Delete", COMMAND_MOVIE_DELETE);
  movie->addSeparator();
  AddCommand(movie, "&Open...", COMMAND_MOVIE_OPEN);
  AddCommand(movie, "Save &As...", COMMAND_MOVIE_SAVE_AS);
  movie->addSeparator();
  BuildDemonstrationsMenu(movie);
  movie->addSeparator();
  QMenu* pause = movie->addMenu("Pause at &End");
  // The group makes its entries exclusive, so choosing one pause unchecks the others.
  auto* pauses = new QActionGroup(this);
  for (int seconds : kEndPauseChoices) {
    // For 3 seconds the entry reads "&3 s" and carries COMMAND_END_PAUSE + 3; 0 gets words of its
    // own.
    QAction* choice = AddCommand(pause, seconds == 0 ? QString("&No Pause") : QString("&%1 s").arg(seconds),
                                 COMMAND_END_PAUSE + seconds, true);
    pauses->addAction(choice);
  }
  file->addSeparator();
  AddCommand(file, "&USB Stick...", COMMAND_USB_STICK);
  AddCommand(file, "E&ject USB Stick", COMMAND_EJECT_STICK);
  file->addSeparator();
  AddCommand(file, "Save &Screenshot...", COMMAND_SAVE_SCREENSHOT);
  AddCommand(file, "Record &GIF...", COMMAND_RECORD_GIF, true);
  AddCommand(file, "Record &Video...", COMMAND_RECORD_VIDEO, true);
  file->addSeparator();
  AddCommand(file, "&Exercise...", COMMAND_EXERCISE);
  file->addSeparator();
  AddCommand(file, "E&xit", COMMAND_EXIT);

  QMenu* edit = menuBar()->addMenu("&Edit");
  AddCommand(edit, "&Copy Display", COMMAND_COPY_DISPLAY)->setShortcut(QKeySequence::Copy);

  QMenu* view = menuBar()->addMenu("&View");
  auto* zooms = new QActionGroup(this);
  const struct {
    const char* text;
    PanelZoom zoom;
    const char* shortcut;
  } zoomChoices[] = {{"Zoom &1x", ZOOM_1X, "Ctrl+1"}, {"Zoom &2x", ZOOM_2X, "Ctrl+2"},
                     {"Zoom &3x", ZOOM_3X, "Ctrl+3"}, {"Zoom &Fit", ZOOM_FIT, "Ctrl+0"}};
  for (const auto& choice : zoomChoices) {
    // The zoom's own value is the offset, so "Zoom &2x" carries COMMAND_ZOOM_FIT + ZOOM_2X.
    QAction* action = AddCommand(view, choice.text, COMMAND_ZOOM_FIT + choice.zoom, true);
    action->setShortcut(QKeySequence(choice.shortcut));
    zooms->addAction(action);
  }
  QMenu* scaling = view->addMenu("&Scaling");
  auto* scalings = new QActionGroup(this);
  scalings->addAction(AddCommand(scaling, "&Whole pixels", COMMAND_SCALING_WHOLE_PIXELS + SCALING_WHOLE_PIXELS, true));
  scalings->addAction(AddCommand(scaling, "&Fill", COMMAND_SCALING_WHOLE_PIXELS + SCALING_FILL, true));
  view->addSeparator();
  AddCommand(view, "&Full Screen", COMMAND_FULL_SCREEN, true)->setShortcut(QKeySequence(Qt::Key_F11));
  view->addSeparator();
  AddCommand(view, "Show &Keys", COMMAND_SHOW_KEYS, true);

  new CableMenu(this, nullptr);

  // Sits on the bar itself as a command, not as a menu, and only when the bordered display was
  // asked for.
  if (withCopy) AddCommand(menuBar(), "&Copy", COMMAND_COPY);
  // "&Help" sits at the right end of the bar, as on the instrument's original host: after
  // a separator, which the bar's style takes as the start of its right end.
  auto* style = new RightEndMenuStyle;
  // A widget does not take ownership of a style set on it; with the menu bar as parent the style
  // is deleted along with the bar.
  style->setParent(menuBar());
  menuBar()->setStyle(style);
  menuBar()->addSeparator();
  QMenu* help = menuBar()->addMenu("&Help");
  AddCommand(help, "&Keyboard", COMMAND_KEYBOARD);
  AddCommand(help, "&About", COMMAND_ABOUT);

  // The shortcuts work in full screen too, where the menu bar is hidden.
  for (QAction* action : findChildren<QAction*>()) {
    // Kept at the end because the search sees only actions that exist by now: one created later
    // with a shortcut would not answer it while the bar is hidden.
    if (!action->shortcut().isEmpty()) addAction(action);
  }
}

// Searches all the window's actions for the number and returns the first match, or null, which the
// callers test. Submenu titles are passed over, since they carry no command and their empty data
// would read as 0.
QAction* FrontPanelWindow::Action(int command) const {
  for (QAction* action : findChildren<QAction*>()) {
    if (action->data().toInt() == command && !action->menu()) return action;
  }
  return nullptr;
}

// Single commands have a case of their own; those made of a base and an offset are sorted out by
// range in the default branch, where a number outside every range does nothing.
void FrontPanelWindow::RunCommand(int command) {
  switch (command) {
    case COMMAND_COPY: CopyToClipboard(); break;
    case COMMAND_MOVIE_DELETE: MovieDelete(); break;
    case COMMAND_MOVIE_PLAY: MoviePlay(); break;
    case COMMAND_MOVIE_RECORD: MovieRecord(); break;
    case COMMAND_DISPLAY: ToggleEnlargedDisplay(); break;
    case COMMAND_ABOUT: ShowAbout(); break;
    case COMMAND_EXIT: close(); break;
    case COMMAND_MOVIE_OPEN: OpenMovie(); break;
    case COMMAND_MOVIE_SAVE_AS: SaveMovieAs(); break;
    case COMMAND_SAVE_SCREENSHOT: AskScreenshot(); break;
    case COMMAND_RECORD_GIF: ToggleGif(); break;
    case COMMAND_COPY_DISPLAY: CopyDisplay(); break;
    case COMMAND_FULL_SCREEN: ToggleFullScreen(); break;
    case COMMAND_SHOW_KEYS: ShowKeys(!CaptionsShown()); break;
    case COMMAND_KEYBOARD: ShowKeyboardMap(); break;
    case COMMAND_EXERCISE: OpenExerciseDialog(this); break;
    case COMMAND_USB_STICK: ChooseStick(); break;
    case COMMAND_EJECT_STICK: EjectStick(); break;
    case COMMAND_KIOSK: StartKiosk(); break;
    case COMMAND_RECORD_VIDEO: ToggleVideo(); break;
    default:
      // Tested ahead of the other ranges. The count is asked for only when the number reaches the
      // base, so other commands do not set off the search for demonstration files.
      if (command >= COMMAND_DEMONSTRATION && command < COMMAND_DEMONSTRATION + DemonstrationCount()) {
        PlayDemonstration(command - COMMAND_DEMONSTRATION);
        break;
      }
      if (command == COMMAND_SCALING_WHOLE_PIXELS + SCALING_WHOLE_PIXELS ||
          command == COMMAND_SCALING_WHOLE_PIXELS + SCALING_FILL) {
        SetScaling(static_cast<PanelScaling>(command - COMMAND_SCALING_WHOLE_PIXELS));
      } else if (command >= COMMAND_ZOOM_FIT && command <= COMMAND_ZOOM_FIT + ZOOM_3X) {
        // Undoes the sum made in BuildMenus(): COMMAND_ZOOM_FIT + ZOOM_2X gives ZOOM_2X. The range
        // test relies on ZOOM_FIT being the lowest value and ZOOM_3X the highest.
        SetZoom(static_cast<PanelZoom>(command - COMMAND_ZOOM_FIT));
      } else if (command >= COMMAND_END_PAUSE && command <= COMMAND_END_PAUSE + 60) {
        // Takes any whole number of seconds from 0 to 60, although the menu offers only five of
        // them.
        SetEndPause(command - COMMAND_END_PAUSE);
      }
      break;
  }
  // Runs after each command, including refused ones, so that the marks show what is really active
  // and not what was clicked.
  UpdateMovieChecks();
  UpdateViewChecks();
}

// Brings the Play and Record marks and the badge in line with the movie mode, and notes in
// shownMovieMode_ which mode they show. setChecked() does not emit triggered(), so no command is
// run by it.
void FrontPanelWindow::UpdateMovieChecks() {
  shownMovieMode_ = MovieMode();
  if (QAction* play = Action(COMMAND_MOVIE_PLAY)) play->setChecked(MovieMode() == MOVIE_PLAYING);
  if (QAction* record = Action(COMMAND_MOVIE_RECORD)) {
    record->setChecked(MovieMode() == MOVIE_RECORDING);
  }
  Badge()->ShowMode(MovieMode());
}

void FrontPanelWindow::UpdateViewChecks() {
  // Walks the zooms by number, so they must follow one another without gaps from ZOOM_FIT to
  // ZOOM_3X.
  for (int zoom = ZOOM_FIT; zoom <= ZOOM_3X; ++zoom) {
    if (QAction* action = Action(COMMAND_ZOOM_FIT + zoom)) action->setChecked(zoom == zoom_);
  }
  for (int scaling : {SCALING_WHOLE_PIXELS, SCALING_FILL}) {
    if (QAction* action = Action(COMMAND_SCALING_WHOLE_PIXELS + scaling)) action->setChecked(scaling == Scaling());
  }
  if (QAction* full = Action(COMMAND_FULL_SCREEN)) full->setChecked(fullScreen_);
  if (QAction* keys = Action(COMMAND_SHOW_KEYS)) keys->setChecked(CaptionsShown());
  // The Display entry is checked for as long as the enlarged window exists.
  if (QAction* display = Action(COMMAND_DISPLAY)) display->setChecked(enlarged_ != nullptr);
  if (QAction* gif = Action(COMMAND_RECORD_GIF)) gif->setChecked(gif_.Recording());
  if (QAction* video = Action(COMMAND_RECORD_VIDEO)) video->setChecked(RecordingVideo());
  // Whole seconds from milliseconds: 3000 gives 3 and marks "&3 s", while 2500 gives 2, which
  // matches no entry.
  const int pause = MovieEndPause() / 1000;
  for (int seconds : kEndPauseChoices) {
    if (QAction* action = Action(COMMAND_END_PAUSE + seconds)) action->setChecked(seconds == pause);
  }
}

void FrontPanelWindow::OpenMovie() {
  // Playing would clash with the recording in progress, so no file is even asked for.
  if (MovieMode() == MOVIE_RECORDING) return;
  const QString path = QFileDialog::getOpenFileName(this, "Open Movie", lastFolder_,
                                                    "Movies (*.dat);;All files (*)", nullptr,
                                                    QFileDialog::DontUseNativeDialog);
  if (path.isEmpty()) return;
  // Remembered for the next file dialog, and only after a real choice; cancelling returns above
  // and keeps the old folder.
  lastFolder_ = QFileInfo(path).absolutePath();
  MoviePlayFile(QFile::encodeName(path).toStdString());
}

void FrontPanelWindow::SaveMovieAs() {
  const QString path = QFileDialog::getSaveFileName(this, "Save Movie As",
                                                    QDir(lastFolder_).filePath("demonstration.dat"),
                                                    "Movies (*.dat);;All files (*)", nullptr,
                                                    QFileDialog::DontUseNativeDialog);
  if (path.isEmpty()) return;
  lastFolder_ = QFileInfo(path).absolutePath();
  std::string message;
  // Here 0 means failure, with the reason in message; any other result counts as saved.
  if (MovieSaveAs(QFile::encodeName(path).toStdString(), &message) == 0) {
    Warn("Warning", QString::fromStdString(message));
  } else {
    ShowNotice(QString("Movie saved: %1").arg(QDir::toNativeSeparators(path)));
  }
}

void FrontPanelWindow::ShowKeyboardMap() {
  QString rows;
  for (int index = 0; index < PANEL_KEY_COUNT; ++index) {
    // An empty binding means that no PC key reaches this panel key, and the table then says so.
    const std::string binding = PanelKeyboardBinding(index);
    // Labels and bindings are escaped because the box shows rich text, where a key labelled "<"
    // would otherwise be read as the start of a tag.
    rows += QString("<tr><td><b>%1</b></td><td>%2</td></tr>")
                .arg(QString(PanelKeys[index].label).toHtmlEscaped(),
                     binding.empty() ? QString("(mouse only)")
                                     : QString::fromStdString(binding).toHtmlEscaped());
  }
  QMessageBox box(QMessageBox::NoIcon, "Keyboard",
                  QString("<p>Click the keys, or use the PC keyboard:</p>"
                          "<table cellspacing=\"2\" cellpadding=\"2\">"
                          "<tr><th align=\"left\">Panel key</th><th align=\"left\">PC keyboard</th></tr>"
                          "%1</table>"
                          "<p>Window: F11 full screen, Ctrl+1, Ctrl+2, Ctrl+3 zoom, Ctrl+0 fit, "
                          "Ctrl+C copy the display.</p>")
                      .arg(rows),
                  QMessageBox::Ok, this);
  box.setTextFormat(Qt::RichText);
  // Waits until the box is closed, which is why it can live on the stack.
  box.exec();
}

void FrontPanelWindow::ShowAbout() {
  QMessageBox about(QMessageBox::Information, "About VELKARO Demo",
                    QString("<b>VELKARO Demo</b><br>Version %1<br><br>"
                            "Demonstration software. The measurement is simulated.")
                        .arg(VELKARO_VERSION),
                    QMessageBox::Ok, this);
  // Replaces the information symbol that the constructor asked for.
  about.setIconPixmap(PanelIcon().pixmap(64, 64));
  about.exec();
}
