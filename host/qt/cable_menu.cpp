/*
 * Puts the cable choices in the window's menu bar and keeps their tick marks and a label in the
 * status line in step with the cable connected. A choice ends in Choose, which has ChooseCable
 * connect the cable, saves the result in QSettings and calls Update. Update reads the state back
 * from ChosenScenario and ChosenCable instead of trusting the entry clicked, so it also serves
 * changes made elsewhere, which reach it through the observer set in the constructor. The scenario
 * rows are made at the first opening and paint their own ticks.
 */
#include "host/qt/cable_menu.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QSettings>
#include <QStatusBar>
#include <QWidgetAction>

#include "host/cable_choice.h"
#include "host/media_module/media_module.h"
#include "platform/host_boundary.h"

namespace {

constexpr const char* kSettingsKey = "cable/choice";
constexpr int kPictureWidth = 240;  // of the menu's pictures, px
constexpr int kTextWidth = 440;
constexpr int kMargin = 6;

// None without the media module: the row then shows its texts only.
QImage PictureOf(const Scenario& scenario) {
  const MediaFunctions* media = MediaModule();
  if (media == nullptr) return QImage();
  const ScenarioPicture drawn = media->drawScenarioPicture(scenario, 2);
  // This QImage only borrows the pixels held by `drawn`, which is gone when the function returns,
  // so it must not be returned or kept itself.
  const QImage image(reinterpret_cast<const uchar*>(drawn.pixels.data()), drawn.width, drawn.height,
                     drawn.width * 4, QImage::Format_ARGB32_Premultiplied);
  return image.scaledToWidth(kPictureWidth, Qt::SmoothTransformation);
}

// One scenario of the menu: its picture, its description and name; highlighted under the
// mouse, marked when it is the one connected; a click chooses it.
class ScenarioRow : public QWidget {
 public:
  ScenarioRow(QAction* action, const Scenario& scenario, QWidget* parent)
      : QWidget(parent), action_(action), scenario_(scenario) {
    const int language = HostUserLanguage() - 245;
    description_ = QString::fromStdString(ScenarioDescription(scenario, language));
    const std::string settings = ScenarioSettingsText(scenario.settings);
    name_ = QString::fromStdString(scenario.name + (settings.empty() ? "" : "  \u2013  " + settings));
    setMouseTracking(true);
    // The picture is drawn when the menu first shows, not while the window starts.
    const int pairs = scenario.twoPairs ? 2 : 1;
    // The layout needs the height before the picture exists, so it is worked out from the
    // picture's proportions; two pairs double it. Adding half the divisor makes the integer
    // division round to the nearest pixel.
    pictureHeight_ = (SCENARIO_PICTURE_PAIR_HEIGHT * pairs * kPictureWidth + SCENARIO_PICTURE_WIDTH / 2) / SCENARIO_PICTURE_WIDTH;
    // Across the row: tick from 6 to 22, picture from 28 to 268, text from 274 to 714, the full
    // minimum width. paintEvent repeats these sums and must change with them.
    setMinimumSize(kMargin * 3 + 16 + kPictureWidth + kTextWidth, pictureHeight_ + 2 * kMargin);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const bool hovered = underMouse();
    if (hovered) p.fillRect(rect(), palette().highlight());
    p.setPen(hovered ? palette().highlightedText().color() : palette().text().color());
    if (action_->isChecked()) p.drawText(QRect(kMargin, 0, 16, height()), Qt::AlignCenter, QString::fromUtf8("\u2713"));
    if (picture_.isNull()) picture_ = PictureOf(scenario_);
    p.drawImage(QRect(kMargin + 16 + kMargin, kMargin, kPictureWidth, pictureHeight_), picture_);
    const QRect text(2 * kMargin + 16 + kPictureWidth + kMargin, kMargin, kTextWidth, height() - 2 * kMargin);
    p.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, description_);
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    p.setFont(small);
    p.drawText(text, Qt::AlignLeft | Qt::AlignBottom, name_);
  }
  void enterEvent(QEnterEvent*) override { update(); }
  void leaveEvent(QEvent*) override { update(); }
  // The row takes the mouse events in place of the menu, so it has to trigger the action and close
  // the menus above it itself. A release outside the row, after dragging off it, chooses nothing.
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
    action_->trigger();
    for (QWidget* w = parentWidget(); w != nullptr; w = w->parentWidget()) {
      if (auto* menu = qobject_cast<QMenu*>(w)) menu->close();
    }
  }

 private:
  QAction* action_;
  const Scenario& scenario_;  // a built-in one: it stays
  int pictureHeight_ = 0;
  QImage picture_;
  QString description_;
  QString name_;
};

// The menu whose status line follows the cable (the window's; one at a time).
CableMenu* shownMenu = nullptr;

}  // namespace

CableMenu::CableMenu(QMainWindow* window, QAction* before)
    : QMenu("&Cable", window), window_(window), status_(new QLabel(window)) {
  recorded_ = addAction(RECORDED_CABLE_LABEL);
  recorded_->setCheckable(true);
  connect(recorded_, &QAction::triggered, this, [this] { Choose(""); });
  addSeparator();
  openSeparator_ = addSeparator();
  connect(this, &QMenu::aboutToShow, this, &CableMenu::AddScenarioRows);
  connect(addAction("&Open Scenario File..."), &QAction::triggered, this, &CableMenu::OpenScenarioFile);
  window->menuBar()->insertMenu(before, this);
  window->statusBar()->addPermanentWidget(status_);
  shownMenu = this;
  SetCableObserver([] {
    if (shownMenu != nullptr) shownMenu->Update();
  });

  // The command line's cable wins over the one kept; a kept file that is gone or broken
  // leaves the recorded cable, with a note in the status line.
  if (ChosenScenario() == nullptr) {
    // Calls ChooseCable and not Choose: no message box holds up the start, and the kept value is
    // not overwritten, so a file that is missing now is tried again next time.
    const QString kept = QSettings().value(kSettingsKey).toString();
    std::string error;
    if (!kept.isEmpty() && ChooseCable(kept.toStdString(), error) == 0) {
      window->statusBar()->showMessage(QString::fromStdString(error), 10000);
    }
  }
  Update();
}

CableMenu::~CableMenu() {
  // A newer menu may have taken over shownMenu and the observer; both are then left to it.
  if (shownMenu != this) return;
  shownMenu = nullptr;
  SetCableObserver(nullptr);
}

void CableMenu::AddScenarioRows() {
  if (!scenarios_.empty()) return;
  for (const Scenario& scenario : BuiltInScenarios()) {
    auto* action = new QWidgetAction(this);
    action->setCheckable(true);
    action->setDefaultWidget(new ScenarioRow(action, scenario, this));
    const QString name = QString::fromStdString(scenario.name);
    connect(action, &QAction::triggered, this, [this, name] { Choose(name); });
    // Each row goes directly before the same separator, so after the rows already there.
    // scenarios_[i] thus belongs to BuiltInScenarios()[i], which Update relies on.
    insertAction(openSeparator_, action);
    scenarios_.push_back(action);
  }
  Update();
}

bool CableMenu::Choose(const QString& nameOrFile) {
  std::string error;
  const bool chosen = ChooseCable(nameOrFile.toStdString(), error) == 1;
  if (chosen) {
    QSettings().setValue(kSettingsKey, QString::fromStdString(ChosenCable()));
  } else {
    QMessageBox::warning(window_, "Scenario file", QString::fromStdString("Not connected: " + error));
  }
  // The click has already flipped the entry's tick, even when the cable was refused or was
  // connected before, so the marks are set again in either case.
  Update();
  return chosen;
}

void CableMenu::OpenScenarioFile() {
  QSettings settings;
  const QString folder = settings.value("cable/folder", QDir::currentPath()).toString();
  const QString path = QFileDialog::getOpenFileName(window_, "Open Scenario File", folder,
                                                    "Cable scenarios (*.toml);;Line files (*)");
  if (path.isEmpty()) return;
  // Stored before the file is tried, so the next dialog opens in this folder even if the file is
  // refused.
  settings.setValue("cable/folder", QFileInfo(path).absolutePath());
  Choose(path);
}

void CableMenu::Update() {
  const Scenario* chosen = ChosenScenario();
  const std::string kept = ChosenCable();
  recorded_->setChecked(chosen == nullptr);
  for (std::size_t i = 0; i < scenarios_.size(); ++i) {
    const std::vector<Scenario>& builtIn = BuiltInScenarios();
    // setChecked does not emit triggered, so this cannot lead back into Choose. The row paints its
    // tick itself and needs the update() below to show the change.
    scenarios_[i]->setChecked(chosen != nullptr && kept == builtIn[i].name);
    if (QWidget* row = static_cast<QWidgetAction*>(scenarios_[i])->defaultWidget()) row->update();
  }
  status_->setText(QString::fromStdString(ChosenCableStatus()));
  if (chosen != nullptr && !ChosenCableHidden()) {
    const std::string settings = ScenarioSettingsText(chosen->settings);
    status_->setToolTip(QString::fromStdString(ScenarioDescription(*chosen, HostUserLanguage() - 245) +
                                               (settings.empty() ? "" : "\nBest seen: " + settings)));
  } else {
    status_->setToolTip(QString());
  }
}
