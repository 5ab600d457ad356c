/*
 * Runs the fault-finding exercise as a dialog of three pages: setup, round and result. Start()
 * builds the Exercise from the seed and the round count, ShowRound() connects the hidden line,
 * Answer() scores and files the distance entered, and Next() returns to ShowRound() until the
 * exercise is finished. The cable chosen beforehand is remembered at the start, and EndExercise()
 * connects it again however the dialog goes away.
 */
#include "host/qt/exercise_dialog.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpressionValidator>
#include <QSettings>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <cmath>
#include <memory>

#include "host/cable_choice.h"
#include "host/exercise.h"
#include "host/line_connection.h"
#include "host/media_module/media_module.h"
#include "line/scenario.h"
#include "params/device_variant.h"

namespace {

// Keys in the user's settings; with another name the values saved so far would no longer be found.
constexpr const char* kCsvSetting = "exercise/attemptsFile";
constexpr const char* kRoundsSetting = "exercise/rounds";

QString DefaultCsvPath() {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // Falls back to the home folder when the system names no documents folder or names one that does
  // not exist.
  if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
  return QDir(folder).filePath("velkaro-exercise.csv");
}

QString Metres(double metres) { return QString::number(metres, 'f', 2) + " m"; }

// The pages are addressed by number, so the order in which the constructor adds them counts: 0
// setup, 1 round, 2 result.
class ExerciseDialog : public QDialog {
 public:
  explicit ExerciseDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("exerciseDialog");
    setWindowTitle("Exercise");
    // Closing destroys the dialog, so the next opening builds a fresh one at the setup page with a
    // new seed proposed.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    pages_ = new QStackedWidget(this);
    layout->addWidget(pages_);
    pages_->addWidget(BuildSetupPage());
    pages_->addWidget(BuildRoundPage());
    // Has to be built after the round page, because it borrows the bold font of roundTitle_.
    pages_->addWidget(BuildResultPage());
  }

  // Covers a dialog destroyed with its parent without having been closed. After a normal close the
  // exercise is already gone and the call does nothing.
  ~ExerciseDialog() override { EndExercise(); }

 protected:
  // Closed in any way (the window's close, Esc, the buttons): the cable before comes back.
  void closeEvent(QCloseEvent* event) override {
    EndExercise();
    QDialog::closeEvent(event);
  }
  // accept() and reject() arrive here, and Esc through reject(), without relying on a close event
  // to follow.
  void done(int result) override {
    EndExercise();
    QDialog::done(result);
  }

 private:
  QWidget* BuildSetupPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* intro = new QLabel(
        "Each round connects a line with a fault whose name stays hidden. Measure it on the "
        "instrument and enter the distance to the fault. The same seed gives the same set of "
        "lines again.");
    intro->setWordWrap(true);
    layout->addWidget(intro);
    auto* form = new QFormLayout;
    // The upper bound is exclusive, so the seeds proposed run from 1 to 999999.
    seed_ = new QLineEdit(QString::number(QRandomGenerator::global()->bounded(1, 1000000)));
    seed_->setObjectName("seed");
    // Eighteen digits fit in the 64 bits that Start() reads, so a seed let through here cannot
    // overflow.
    seed_->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{1,18}"), seed_));
    form->addRow("&Seed:", seed_);
    rounds_ = new QSpinBox;
    rounds_->setObjectName("rounds");
    rounds_->setRange(1, MAX_EXERCISE_ROUNDS);
    const QSettings settings;
    // The spin box brings a stored value into its range, so a saved 0 becomes 1 round.
    rounds_->setValue(settings.value(kRoundsSetting, 3).toInt());
    form->addRow("&Rounds:", rounds_);
    auto* fileRow = new QHBoxLayout;
    csvPath_ = new QLineEdit(settings.value(kCsvSetting, DefaultCsvPath()).toString());
    csvPath_->setObjectName("attemptsFile");
    csvPath_->setMinimumWidth(280);
    auto* choose = new QPushButton("C&hoose...");
    connect(choose, &QPushButton::clicked, this, [this] { ChooseCsvFile(); });
    fileRow->addWidget(csvPath_);
    fileRow->addWidget(choose);
    auto* fileLabel = new QLabel("&Attempts file:");
    // The row's field is a layout, for which the form sets no buddy, so the label's Alt key needs
    // the edit line named here.
    fileLabel->setBuddy(csvPath_);
    form->addRow(fileLabel, fileRow);
    layout->addLayout(form);
    auto* start = new QPushButton("S&tart");
    start->setObjectName("start");
    start->setDefault(true);
    connect(start, &QPushButton::clicked, this, [this] { Start(); });
    layout->addWidget(start, 0, Qt::AlignRight);
    return page;
  }

  QWidget* BuildRoundPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    roundTitle_ = new QLabel;
    roundTitle_->setObjectName("roundTitle");
    QFont bold = roundTitle_->font();
    bold.setBold(true);
    roundTitle_->setFont(bold);
    layout->addWidget(roundTitle_);
    roundText_ = new QLabel;
    roundText_->setWordWrap(true);
    layout->addWidget(roundText_);
    auto* form = new QFormLayout;
    answer_ = new QDoubleSpinBox;
    answer_->setObjectName("answer");
    answer_->setRange(0.0, 100000.0);
    answer_->setDecimals(2);
    answer_->setSuffix(" m");
    form->addRow("&Distance found:", answer_);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    auto* stop = new QPushButton("Sto&p Exercise");
    // Goes through closeEvent(), which puts the earlier cable back; the rounds still open are
    // dropped.
    connect(stop, &QPushButton::clicked, this, [this] { close(); });
    auto* answer = new QPushButton("A&nswer");
    answer->setObjectName("answerButton");
    answer->setDefault(true);
    connect(answer, &QPushButton::clicked, this, [this] { Answer(); });
    buttons->addWidget(stop);
    buttons->addStretch();
    buttons->addWidget(answer);
    layout->addLayout(buttons);
    return page;
  }

  QWidget* BuildResultPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    resultTitle_ = new QLabel;
    resultTitle_->setFont(roundTitle_->font());
    layout->addWidget(resultTitle_);
    resultText_ = new QLabel;
    resultText_->setObjectName("result");
    resultText_->setWordWrap(true);
    resultText_->setTextFormat(Qt::RichText);
    layout->addWidget(resultText_);
    picture_ = new QLabel;
    picture_->setAlignment(Qt::AlignCenter);
    layout->addWidget(picture_);
    next_ = new QPushButton;
    next_->setObjectName("next");
    next_->setDefault(true);
    connect(next_, &QPushButton::clicked, this, [this] { Next(); });
    layout->addWidget(next_, 0, Qt::AlignRight);
    return page;
  }

  void ChooseCsvFile() {
    // Choosing an existing file raises no overwrite question, since attempts are appended to it. A
    // cancelled dialog returns an empty path and leaves the old one in place.
    const QString path = QFileDialog::getSaveFileName(this, "Attempts File", csvPath_->text(),
                                                      "CSV files (*.csv);;All files (*)", nullptr,
                                                      QFileDialog::DontConfirmOverwrite);
    if (!path.isEmpty()) csvPath_->setText(path);
  }

  // Checks the seed and the candidates before it changes anything, so a refused start leaves the
  // settings, the cable and the page as they were.
  void Start() {
    bool ok = false;
    const std::uint64_t seed = seed_->text().toULongLong(&ok);
    if (!ok) {
      QMessageBox::warning(this, "Exercise", "The seed is a whole number.");
      return;
    }
    std::vector<ExerciseCandidate> candidates = ExerciseCandidatesFrom(BuiltInScenarios(), DeviceVariant.model);
    if (candidates.empty()) {
      QMessageBox::warning(this, "Exercise", "No scenario has a fault to find on this model.");
      return;
    }
    QSettings settings;
    settings.setValue(kCsvSetting, csvPath_->text());
    settings.setValue(kRoundsSetting, rounds_->value());
    // Must be read before ShowRound() connects the first line. With an exercise already under way
    // the chosen cable would be a round's own, hence the test.
    if (exercise_ == nullptr) cableBefore_ = ChosenCable();
    exercise_ = std::make_unique<Exercise>(std::move(candidates), seed, rounds_->value());
    ShowRound();
  }

  // Connects the current candidate and shows only its cable hint; the name, description and fault
  // stay hidden until ShowResult().
  void ShowRound() {
    const ExerciseCandidate& candidate = exercise_->Current();
    ConnectExerciseRound(candidate);
    roundTitle_->setText(QString("Round %1 of %2 (seed %3)")
                             .arg(exercise_->Round())
                             .arg(exercise_->Rounds())
                             .arg(exercise_->Seed()));
    roundText_->setText(QString("A line is connected to the instrument; the cable at the socket is %1. Find the "
                                "fault and enter its distance from the socket.")
                            .arg(QString::fromStdString(candidate.cableHint)));
    // Clears the previous round's distance, and the selection made below lets the first digit
    // typed replace the zero.
    answer_->setValue(0.0);
    pages_->setCurrentIndex(1);
    answer_->setFocus();
    answer_->selectAll();
  }

  void Answer() {
    // A copy, not a reference: Next() shows the following round without any step of its own, so it
    // is exercise_->Answer() that moves Current() on, while ShowResult() still needs the round
    // just answered.
    const ExerciseCandidate candidate = exercise_->Current();
    const QString date = QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss");
    const ExerciseAttempt attempt = exercise_->Answer(answer_->value(), date.toStdString());
    std::string error;
    // A failed write only warns. The attempt is already scored in the exercise, so the result is
    // still shown and the attempt still counts in the summary.
    if (!AppendExerciseAttempt(QFile::encodeName(csvPath_->text()).toStdString(), attempt, error)) {
      QMessageBox::warning(this, "Exercise", QString("The attempt was not written: %1").arg(QString::fromStdString(error)));
    }
    ShowResult(candidate, attempt);
  }

  void ShowResult(const ExerciseCandidate& candidate, const ExerciseAttempt& attempt) {
    resultTitle_->setText(QString("Round %1 of %2").arg(attempt.round).arg(exercise_->Rounds()));
    QString where;
    // Below half a centimetre the error would print as 0.00 m, so it is given as a hit. Otherwise
    // the sign picks the words: -1.25 reads "1.25 m short of the fault" and 1.25 reads "1.25 m
    // beyond the fault".
    if (std::abs(attempt.errorMetres) < 0.005) {
      where = "on the fault";
    } else {
      where = Metres(std::abs(attempt.errorMetres)) + (attempt.errorMetres > 0 ? " beyond the fault" : " short of the fault");
    }
    // The label shows rich text, so scenario texts are escaped. One arg() call fills all eight
    // places in a single pass, so a "%2" inside a description would not be taken for a place.
    QString text = QString("<p>The fault: <b>%1</b> at <b>%2</b><br>%3 (%4)</p>"
                           "<p>Your answer: %5, %6<br>Error: <b>%7 m</b>, <b>%8 %</b></p>")
                       .arg(QString::fromStdString(candidate.faultWhat).toHtmlEscaped(), Metres(attempt.trueMetres),
                            QString::fromStdString(candidate.description).toHtmlEscaped(),
                            QString::fromStdString(candidate.name).toHtmlEscaped(), Metres(attempt.answerMetres), where,
                            QString::number(attempt.errorMetres, 'f', 2), QString::number(attempt.errorPercent, 'f', 2));
    // The attempt just made is already counted, so the last round's result carries the summary as
    // well.
    if (exercise_->Finished()) text += Summary();
    resultText_->setText(text);
    // Without this, a round that has no scenario to draw would keep the picture of the round
    // before.
    picture_->clear();
    const MediaFunctions* media = MediaModule();
    if (candidate.scenario != nullptr && media != nullptr) {
      const ScenarioPicture drawn = media->drawScenarioPicture(*candidate.scenario, 1);
      // The image only wraps the drawn pixels, four bytes each, with no padding between rows.
      const QImage image(reinterpret_cast<const uchar*>(drawn.pixels.data()), drawn.width, drawn.height,
                         drawn.width * 4, QImage::Format_ARGB32_Premultiplied);
      // The copy owns its pixels, because the drawn buffer ends with this block.
      picture_->setPixmap(QPixmap::fromImage(image.copy()));
    }
    next_->setText(exercise_->Finished() ? "&Finish" : "&Next Round");
    pages_->setCurrentIndex(2);
    next_->setFocus();
  }

  // Averages the sizes of the errors without their signs, so 2 m beyond and 2 m short give a mean
  // of 2.00 m and not 0. It needs at least one attempt, as the sums are divided by their number.
  QString Summary() const {
    double metres = 0.0;
    double percent = 0.0;
    for (const ExerciseAttempt& attempt : exercise_->Attempts()) {
      metres += std::abs(attempt.errorMetres);
      percent += std::abs(attempt.errorPercent);
    }
    const double n = static_cast<double>(exercise_->Attempts().size());
    return QString("<p>Exercise done: %1 rounds, mean error %2 (%3 %).<br>The attempts are in %4.</p>")
        .arg(exercise_->Attempts().size())
        .arg(Metres(metres / n), QString::number(percent / n, 'f', 2),
             QDir::toNativeSeparators(csvPath_->text()).toHtmlEscaped());
  }

  void Next() {
    if (exercise_->Finished()) {
      close();
      return;
    }
    ShowRound();
  }

  // Safe to call repeatedly, and closing does so: the first call drops the exercise and restores
  // the cable, later ones find no exercise and return. Before Start() it leaves the cable alone.
  void EndExercise() {
    if (exercise_ == nullptr) return;
    exercise_.reset();
    std::string error;
    ChooseCable(cableBefore_, error);
  }

  QStackedWidget* pages_ = nullptr;
  QLineEdit* seed_ = nullptr;
  QSpinBox* rounds_ = nullptr;
  QLineEdit* csvPath_ = nullptr;
  QLabel* roundTitle_ = nullptr;
  QLabel* roundText_ = nullptr;
  QDoubleSpinBox* answer_ = nullptr;
  QLabel* resultTitle_ = nullptr;
  QLabel* resultText_ = nullptr;
  QLabel* picture_ = nullptr;
  QPushButton* next_ = nullptr;
  // Set from Start() to EndExercise(); cableBefore_ holds a meaningful value only during that
  // time.
  std::unique_ptr<Exercise> exercise_;
  std::string cableBefore_;
};

}  // namespace

void OpenExerciseDialog(QWidget* parent) {
  // The object name given in the constructor is what finds a dialog already open, so the two
  // strings must stay equal.
  QDialog* dialog = parent->findChild<QDialog*>("exerciseDialog", Qt::FindDirectChildrenOnly);
  if (dialog == nullptr) {
    dialog = new ExerciseDialog(parent);
    // Beside the panel, so that the trainee measures while it is open.
    dialog->move(parent->frameGeometry().topRight() + QPoint(8, 0));
  }
  // Not modal, so the call returns at once and the panel stays usable. For a dialog already open,
  // raising and activating bring it to the front.
  dialog->show();
  dialog->raise();
  dialog->activateWindow();
}
