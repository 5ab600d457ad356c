// File > Exercise: a trainer starts a set by its seed, each round connects its line, an
// answer is shown and written to the attempts file, and the cable chosen before comes back.

#include <QDialog>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "host/exercise.h"
#include "host/line_connection.h"
#include "host/qt/front_panel_window.h"
#include "life_cycle/instrument_reset.h"
#include "line/scenario.h"
#include "params/device_variant.h"

namespace {

// The texts of the labels the dialog shows now.
QString ShownText(const QWidget* dialog) {
  // Hidden labels are skipped, so a text that must stay secret passes as long as its label isn't
  // visible. The line feed after each text keeps words of neighbouring labels from joining into a
  // false match.
  QString text;
  for (const QLabel* label : dialog->findChildren<QLabel*>()) {
    if (label->isVisible()) text += label->text() + "\n";
  }
  return text;
}

}  // namespace

// Qt Test runs the private slots as tests and calls init before them, so a test starts from a
// reset instrument with no line connected.
class ExerciseDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { ResetInstrumentState(); }

  void twoRoundsOfASeedAreAnsweredLoggedAndEndWithTheCableBefore() {
    QTemporaryDir folder;
    const QString csv = folder.filePath("attempts.csv");
    FrontPanelWindow panel{DemoOptions{}};
    panel.show();
    panel.Action(COMMAND_EXERCISE)->trigger();
    auto* dialog = panel.findChild<QDialog*>("exerciseDialog");
    QVERIFY(dialog != nullptr);
    QVERIFY(dialog->isVisible());
    dialog->findChild<QLineEdit*>("seed")->setText("42");
    dialog->findChild<QSpinBox*>("rounds")->setValue(2);
    dialog->findChild<QLineEdit*>("attemptsFile")->setText(csv);
    QVERIFY(!LineConnected());
    dialog->findChild<QPushButton*>("start")->click();

    // Draws the rounds a second time from the same scenarios, model, seed and count as the dialog
    // was given. drawn[0] and drawn[1] therefore index the candidates the dialog must use in
    // rounds 1 and 2.
    const std::vector<ExerciseCandidate> candidates = ExerciseCandidatesFrom(BuiltInScenarios(), DeviceVariant.model);
    const std::vector<std::size_t> drawn = DrawExerciseRounds(candidates.size(), 42, 2);
    QVERIFY(LineConnected());
    QVERIFY(dialog->findChild<QLabel*>("roundTitle")->text().startsWith("Round 1 of 2"));
    const QString cable = QString::fromStdString(candidates[drawn[0]].cableHint);
    QVERIFY2(ShownText(dialog).contains(cable), qPrintable(ShownText(dialog)));
    const QString name = QString::fromStdString(candidates[drawn[0]].name);
    QVERIFY2(!ShownText(dialog).contains(name), "the scenario's name is hidden while the round runs");

    // The first answer lies 1.5 m too far and the second exactly on the fault, so both wordings of
    // the result are met.
    const double answers[] = {candidates[drawn[0]].faultMetres + 1.5, candidates[drawn[1]].faultMetres};
    for (int round = 0; round < 2; ++round) {
      dialog->findChild<QDoubleSpinBox*>("answer")->setValue(answers[round]);
      dialog->findChild<QPushButton*>("answerButton")->click();
      const QString result = dialog->findChild<QLabel*>("result")->text();
      QVERIFY2(result.contains(QString::fromStdString(candidates[drawn[round]].name)), qPrintable(result));
      QVERIFY2(result.contains(round == 0 ? "1.50 m beyond the fault" : "on the fault"), qPrintable(result));
      // After round 1 this click leads to the next round; after round 2 it closes the dialog.
      dialog->findChild<QPushButton*>("next")->click();
    }
    QVERIFY(!dialog->isVisible());
    QVERIFY2(!LineConnected(), "the recorded cable, chosen before, is connected again");

    QFile file(csv);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Splitting takes the line ends away and drops the empty piece after the last one, which
    // leaves the header and one line per round. The header check puts its line end back.
    const QStringList lines = QString::fromUtf8(file.readAll()).split("\r\n", Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0] + "\r\n", QString::fromStdString(ExerciseCsvHeader()));
    // The start of the line isn't compared. The last field is the error in percent of the fault
    // distance: 1.5 / fault * 100, hence 150 / fault, so a fault at 300 m would give 0.50.
    QVERIFY2(lines[1].endsWith(QString(",42,1,%1,%2,%3,1.50,%4")
                                   .arg(name)
                                   .arg(candidates[drawn[0]].faultMetres, 0, 'f', 2)
                                   .arg(answers[0], 0, 'f', 2)
                                   .arg(150.0 / candidates[drawn[0]].faultMetres, 0, 'f', 2)),
             qPrintable(lines[1]));
  }
};

// The moc file is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
QTEST_MAIN(ExerciseDialogTest)
#include "exercise_dialog_test.moc"
