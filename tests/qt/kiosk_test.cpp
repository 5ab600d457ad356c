// Kiosk mode and the movie caption band: the shipped demonstrations (made by the build into
// its demonstrations folder, which the program finds beside itself) one after another in a
// loop, full screen with captions, every key and click refused with a hint, and the two
// ways out.
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>
#include <QSettings>
#include <QTemporaryDir>
#include <QMenu>
#include <QStatusBar>
#include <QLabel>
#include <QtTest>

#include "host/front_panel.h"
#include "host/cable_choice.h"
#include "host/movie.h"
#include "host/qt/front_panel_window.h"
#include "host/qt/key_button.h"
#include "host/qt/kiosk.h"
#include "host/qt/movie_badge.h"
#include "host/qt/movie_caption_band.h"
#include "host/qt/panel_widget.h"
#include "host/qt/qt_host.h"
#include "life_cycle/instrument_reset.h"
#include "platform/device.h"
#include "platform/nv_layout.h"

namespace {

// The movie runs on: its 50 ms steps without waiting for them, then the kiosk's own timer.
void PlayOn(int steps) {
  for (int i = 0; i < steps; ++i) {
    MovieStep();
    // No instrument runs here: the keys are taken away, and a power-off asked for is done.
    while (KeyQueueCount() > 0) KeyGetEvent();
    if (FirmwareState == FW_STOPPING) FirmwareState = FW_OFF;
  }
  QTest::qWait(150);
}

// Plays until the kiosk has started count demonstrations; false if it never does.
bool PlayUntilStarted(Kiosk* kiosk, int count) {
  for (int round = 0; round < 100 && kiosk->Started() < count; ++round) PlayOn(400);
  return kiosk->Started() >= count;
}

void Key(QWidget* to, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QKeyEvent event(type, key, modifiers);
  QApplication::sendEvent(to, &event);
}

}  // namespace

bool StatusLineShows(FrontPanelWindow& panel, const QString& text) {
  for (const QLabel* label : panel.statusBar()->findChildren<QLabel*>()) {
    if (label->text() == text) return true;
  }
  return false;
}

// File > Movie > Demonstrations > name, as the menu offers it when it opens (it is filled
// then, not at start).
QAction* DemonstrationCommand(FrontPanelWindow& panel, const QString& name) {
  for (QMenu* menu : panel.findChildren<QMenu*>()) {
    if (menu->title() == "De&monstrations") emit menu->aboutToShow();
  }
  QAction* action = panel.Action(COMMAND_DEMONSTRATION + panel.DemonstrationIndex(name));
  if (action == nullptr) qFatal("no demonstration %s in the menu", qPrintable(name));
  return action;
}

class KioskTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // Message boxes are answered at once.
    QTimer* answer = new QTimer(this);
    connect(answer, &QTimer::timeout, [] {
      for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(widget); box != nullptr && box->isVisible()) box->accept();
      }
    });
    answer->start(100);
  }

  void init() {
    QCoreApplication::setOrganizationName("velkaro-tests");
    QCoreApplication::setApplicationName("kiosk");
    QSettings().clear();
    ResetInstrumentState();
    ResetFrontPanel();
    ResetMovie();
    SetMovieEndPause(0);
    QtHostAttach(nullptr, nullptr);
  }

  void demonstrationsAreListedAndOnePlaysWithItsCaptionBand() {
    FrontPanelWindow panel{DemoOptions{}};
    panel.show();
    QVERIFY(panel.DemonstrationCount() >= 8);
    const int open = panel.DemonstrationIndex("01-open");
    QVERIFY(open >= 0);
    QVERIFY(!panel.DemonstrationTitle(open).isEmpty());
    QVERIFY(!panel.MovieCaptions()->isVisible());
    const int panelHeight = panel.Panel()->height();
    RegisterCableMovieHooks();  // as the program does: a movie connects its own cable
    QVERIFY(StatusLineShows(panel, "Recorded cable (built in)"));
    DemonstrationCommand(panel, "01-open")->trigger();
    QCOMPARE(MovieMode(), MOVIE_PLAYING);
    PlayOn(2);
    QVERIFY(StatusLineShows(panel, "Cable: open-pair"));  // the demonstration's own cable
    QTRY_VERIFY(panel.MovieCaptions()->isVisible());
    QVERIFY(!panel.MovieCaptions()->Text().isEmpty());
    // At a fixed zoom the panel keeps its size: the window grows by the band, whose letters
    // grow with it.
    QTRY_COMPARE(panel.Panel()->height(), panelHeight);
    QVERIFY(panel.MovieCaptions()->TextPointSize() >= 12);
    panel.RunCommand(COMMAND_MOVIE_PLAY);  // Play again stops it
    QTRY_VERIFY(!panel.MovieCaptions()->isVisible());
    QVERIFY(StatusLineShows(panel, "Recorded cable (built in)"));  // the user's again
  }

  void kioskCyclesThroughTwoDemonstrationsAndRefusesKeysAndClicks() {
    FrontPanelWindow panel{DemoOptions{}};
    panel.show();
    QVERIFY(panel.StartKiosk({"03-short-auto", "05-split-pair"}));
    Kiosk* kiosk = panel.KioskMode();
    QVERIFY(kiosk != nullptr);
    QVERIFY(panel.FullScreen());
    QVERIFY(!panel.menuBar()->isVisible());
    QVERIFY(!panel.Action(COMMAND_EXIT)->isEnabled());
    QCOMPARE(kiosk->Playing(), panel.DemonstrationIndex("03-short-auto"));
    QCOMPARE(MovieMode(), MOVIE_PLAYING);

    // The user's own memory: owed while the demonstrations play, one after another.
    QVERIFY(MovieHoldsMemory());
    QVERIFY(PlayUntilStarted(kiosk, 2));
    QVERIFY(MovieHoldsMemory());
    QCOMPARE(kiosk->Playing(), panel.DemonstrationIndex("05-split-pair"));
    QVERIFY(PlayUntilStarted(kiosk, 3));  // and round again
    QCOMPARE(kiosk->Playing(), panel.DemonstrationIndex("03-short-auto"));

    // A key or a click reaches nothing: the badge flashes and the hint says how to leave.
    const int queued = KeyQueueCount();
    Key(&panel, QEvent::KeyPress, Qt::Key_F3);
    QCOMPARE(KeyQueueCount(), queued);
    QVERIFY(panel.Badge()->Flashing());
    QVERIFY(kiosk->HintShown());
    QTest::mousePress(panel.Button(3), Qt::LeftButton);
    QVERIFY(!panel.Button(3)->LooksPressed());
    QTest::mouseRelease(panel.Button(3), Qt::LeftButton);
    QCOMPARE(KeyQueueCount(), queued);
    Key(&panel, QEvent::KeyPress, Qt::Key_F11);  // no menu shortcut either
    QVERIFY(panel.FullScreen());
    QCOMPARE(panel.KioskMode(), kiosk);
  }

  void kioskLeavesOnEscHeldForTwoSecondsOrCtrlAltQ() {
    FrontPanelWindow panel{DemoOptions{}};
    panel.show();
    // A word of the user's own memory, which the demonstrations' memories do not hold.
    const std::uint16_t mine = 0x5A5A;
    NvWrite(NV_WORDS - 1, &mine, 1);
    QVERIFY(panel.StartKiosk({"01-open"}));
    PlayOn(5);
    QVERIFY(NvReadWord(NV_WORDS - 1) != 0x5A5A);
    // A short Esc is refused like any key.
    Key(&panel, QEvent::KeyPress, Qt::Key_Escape);
    QTest::qWait(300);
    Key(&panel, QEvent::KeyRelease, Qt::Key_Escape);
    QTest::qWait(KIOSK_ESC_HOLD_MS + 300);
    QVERIFY(panel.KioskMode() != nullptr);
    // Held for two seconds, it leaves: the movie stops, the window is as before.
    Key(&panel, QEvent::KeyPress, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(panel.KioskMode() == nullptr, KIOSK_ESC_HOLD_MS + 1500);
    Key(&panel, QEvent::KeyRelease, Qt::Key_Escape);
    QCOMPARE(MovieMode(), MOVIE_IDLE);
    QVERIFY(!panel.FullScreen());
    QVERIFY(panel.Action(COMMAND_EXIT)->isEnabled());
    PlayOn(2);  // the user's memory comes back once the instrument is off
    QVERIFY(!MovieHoldsMemory());
    QCOMPARE(NvReadWord(NV_WORDS - 1) & 0xFFFF, 0x5A5A);

    QVERIFY(panel.StartKiosk());  // every demonstration
    QVERIFY(panel.KioskMode() != nullptr);
    Key(&panel, QEvent::KeyPress, Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier);
    QTRY_VERIFY(panel.KioskMode() == nullptr);
    QCOMPARE(MovieMode(), MOVIE_IDLE);
    QVERIFY(!panel.FullScreen());
  }

  // File > Record Video... without its dialog: what is shown, with the caption band under it.
  void recordVideoWritesWhatIsShownWithTheCaptionBand() {
    QTemporaryDir folder;
    FrontPanelWindow panel{DemoOptions{}};
    panel.show();
    const QString path = folder.filePath("shown.webm");
    QVERIFY(!panel.StartVideo(folder.filePath("shown.avi"), 2));  // refused with a message box
    QVERIFY(panel.StartVideo(path, 2));
    QVERIFY(panel.Action(COMMAND_RECORD_VIDEO)->isChecked());
    DemonstrationCommand(panel, "01-open")->trigger();
    for (int i = 0; i < 10; ++i) {
      PlayOn(20);
      panel.Present();
    }
    QVERIFY(panel.StopVideo());
    QVERIFY(!panel.Action(COMMAND_RECORD_VIDEO)->isChecked());
    QVERIFY(QFileInfo(path).size() > 1000);
  }

  void kioskRefusesAnUnknownDemonstration() {
    FrontPanelWindow panel{DemoOptions{}};
    panel.show();
    QVERIFY(!panel.StartKiosk({"no-such-demonstration"}));
    QVERIFY(panel.KioskMode() == nullptr);
    QVERIFY(!panel.FullScreen());
  }
};

QTEST_MAIN(KioskTest)
#include "kiosk_test.moc"
