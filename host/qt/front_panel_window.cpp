#include "host/qt/front_panel_window.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>

#include "host/host_timers.h"
#include "host/movie.h"
#include "host/qt/enlarged_display.h"
#include "host/qt/key_button.h"
#include "host/qt/keyboard_map.h"
#include "host/qt/lcd_view.h"
#include "host/qt/panel_pictures.h"
#include "host/qt/qt_host.h"

namespace {

// The panel picture behind the LCD view and the buttons.
class PanelWidget : public QWidget {
 public:
  explicit PanelWidget(QWidget* parent) : QWidget(parent) {
    setFixedSize(PANEL_WIDTH, PANEL_HEIGHT);
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 public:
  // Draws the panel picture for the screen's pixel ratio, unless it is there already.
  void PreparePicture() {
    const qreal ratio = devicePixelRatioF();
    if (background_.isNull() || background_.devicePixelRatio() != ratio) {
      background_ = PanelBackgroundPixmap(ratio);
    }
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    PreparePicture();
    const qreal ratio = background_.devicePixelRatio();
    QPainter painter(this);
    const QRect damaged = event->rect();
    painter.drawPixmap(damaged, background_,
                       QRectF(QPointF(damaged.topLeft()) * ratio, QSizeF(damaged.size()) * ratio));
  }

 private:
  QPixmap background_;
};

constexpr const char* kWindowTitle = "VELKARO  Demo";

}  // namespace

FrontPanelWindow::FrontPanelWindow(const DemoOptions& options, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint),
      secondTimer_(this),
      tickTimer_(this) {
  setWindowTitle(kWindowTitle);
  setWindowIcon(PanelIcon());
  setFocusPolicy(Qt::StrongFocus);

  auto* panel = new PanelWidget(this);
  panel_ = panel;
  setCentralWidget(panel_);
  lcd_ = new LcdView(options.borderedDisplay, panel_);
  lcd_->move(options.borderedDisplay ? QPoint(LCD_X - 1, LCD_Y - 1) : QPoint(LCD_X, LCD_Y));
  for (int index = 0; index < PANEL_KEY_COUNT; ++index) {
    buttons_[index] = new KeyButton(index, panel_);
  }
  BuildMenus(options.borderedDisplay);
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  // The pictures are drawn before the window is shown, so that its first paint, as soon as
  // it appears, is a copy of them.
  panel->PreparePicture();
  for (KeyButton* button : buttons_) button->Picture(false);

  secondTimer_.setTimerType(Qt::PreciseTimer);
  tickTimer_.setTimerType(Qt::PreciseTimer);
  connect(&secondTimer_, &QTimer::timeout, this, [] { HostSecondTimer(); });
  connect(&tickTimer_, &QTimer::timeout, this, [] { HostTickTimer(); });
  secondTimer_.start(SECOND_TIMER_MS);
  tickTimer_.start(TICK_TIMER_MS);
}

FrontPanelWindow::~FrontPanelWindow() {
  secondTimer_.stop();
  tickTimer_.stop();
}

QAction* FrontPanelWindow::AddCommand(QWidget* menu, const QString& text, int command,
                                      bool checkable) {
  auto* action = new QAction(text, menu);
  action->setData(command);
  action->setCheckable(checkable);
  connect(action, &QAction::triggered, this, [this, command] { RunCommand(command); });
  menu->addAction(action);
  return action;
}

void FrontPanelWindow::BuildMenus(bool withCopy) {
  QMenu* file = menuBar()->addMenu("&File");
  AddCommand(file, "&Display", COMMAND_DISPLAY);
  QMenu* movie = file->addMenu("&Movie");
  AddCommand(movie, "&Play", COMMAND_MOVIE_PLAY, true);
  AddCommand(movie, "&Record", COMMAND_MOVIE_RECORD, true);
  AddCommand(movie, "&Delete", COMMAND_MOVIE_DELETE);
  file->addSeparator();
  AddCommand(file, "E&xit", COMMAND_EXIT);
  if (withCopy) AddCommand(menuBar(), "&Copy", COMMAND_COPY);
  // "&Help" sits at the right end of the bar, as on the instrument's original host.
  helpBar_ = new QMenuBar(menuBar());
  QMenu* help = helpBar_->addMenu("&Help");
  AddCommand(help, "&About", COMMAND_ABOUT);
  menuBar()->setCornerWidget(helpBar_, Qt::TopRightCorner);
}

QAction* FrontPanelWindow::Action(int command) const {
  for (QAction* action : findChildren<QAction*>()) {
    if (action->data().toInt() == command && !action->menu()) return action;
  }
  return nullptr;
}

void FrontPanelWindow::RunCommand(int command) {
  switch (command) {
    case COMMAND_COPY: CopyToClipboard(); break;
    case COMMAND_MOVIE_DELETE: MovieDelete(); break;
    case COMMAND_MOVIE_PLAY: MoviePlay(); break;
    case COMMAND_MOVIE_RECORD: MovieRecord(); break;
    case COMMAND_DISPLAY: ToggleEnlargedDisplay(); break;
    case COMMAND_ABOUT: ShowAbout(); break;
    case COMMAND_EXIT: close(); break;
    default: break;
  }
  UpdateMovieChecks();
}

void FrontPanelWindow::UpdateMovieChecks() {
  if (QAction* play = Action(COMMAND_MOVIE_PLAY)) play->setChecked(MovieMode() == MOVIE_PLAYING);
  if (QAction* record = Action(COMMAND_MOVIE_RECORD)) {
    record->setChecked(MovieMode() == MOVIE_RECORDING);
  }
}

void FrontPanelWindow::Present(const DisplayArea& changed) {
  const QRect rect = lcd_->Present(changed);
  if (enlarged_ != nullptr && !rect.isEmpty()) {
    enlarged_->update(QRect(rect.topLeft() * 2, rect.size() * 2));
  }
}

void FrontPanelWindow::CentreOnScreen() {
  const QScreen* target = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
  if (target == nullptr) return;
  const QRect desktop = target->availableGeometry();
  const QSize size = sizeHint();
  const QPoint topLeft(qMax(desktop.left(), desktop.center().x() - size.width() / 2),
                       qMax(desktop.top(), desktop.center().y() - size.height() / 2));
  move(topLeft);
}

void FrontPanelWindow::ToggleEnlargedDisplay() {
  if (enlarged_ != nullptr) {
    enlarged_->close();  // its close tells EnlargedDisplayClosed
    return;
  }
  move(PANEL_POSITION_WITH_DISPLAY_X, PANEL_POSITION_WITH_DISPLAY_Y);
  enlarged_ = new EnlargedDisplay(*lcd_, this, [this] { EnlargedDisplayClosed(); });
  enlarged_->move(0, 0);
  enlarged_->show();
}

void FrontPanelWindow::EnlargedDisplayClosed() {
  if (enlarged_ == nullptr) return;
  enlarged_->deleteLater();
  enlarged_ = nullptr;
}

QImage FrontPanelWindow::LcdPicture() const {
  QImage picture = lcd_->grab().toImage();
  picture.setDevicePixelRatio(1);
  return picture;
}

void FrontPanelWindow::CopyToClipboard() {
  QGuiApplication::clipboard()->setImage(LcdPicture());
}

void FrontPanelWindow::ShowAbout() {
  QMessageBox about(QMessageBox::Information, "About VELKARO Demo",
                    QString("<b>VELKARO Demo</b><br>Version %1<br><br>"
                            "Demonstration software. The measurement is simulated.")
                        .arg(VELKARO_VERSION),
                    QMessageBox::Ok, this);
  about.setIconPixmap(PanelIcon().pixmap(64, 64));
  about.exec();
}

void FrontPanelWindow::keyPressEvent(QKeyEvent* event) {
  // A key typed as a character also arrives as a key; both are offered to the table, as
  // key down and character messages are, and only unmatched keys go on.
  const int count = qMax(1, event->count());
  int matched = PanelKeyDown(VirtualKeyOfQtKey(event->key(), event->modifiers()), count);
  for (const QChar character : event->text()) {
    if (character.unicode() < 0x80) matched |= PanelCharacter(character.unicode(), count);
  }
  if (matched == 0) QMainWindow::keyPressEvent(event);
}

void FrontPanelWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  secondTimer_.stop();
  tickTimer_.stop();
  QtHostRequestQuit();
}
