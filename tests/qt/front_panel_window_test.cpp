/*
 * Drives the Qt front panel as a user would, with mouse, keyboard and menu actions, and checks the
 * key events that reach the instrument's queue, the pictures shown or copied, and what is left on
 * disk. init resets the shared state before a test, which then builds its window with NewPanel and
 * empties the queue with TakeQueuedEvents to compare it; the picture test alone needs no window.
 * Repeat timers are expired by hand, so nothing depends on real time passing. The message handler,
 * the attached host and the current directory outlive a window, so tests that change them must put
 * them back or clear them.
 */
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <cstring>
#include <memory>
#include <vector>

#include "gfx/frame_buffer.h"
#include "host/front_panel.h"
#include "host/movie.h"
#include "host/qt/enlarged_display.h"
#include "host/qt/front_panel_window.h"
#include "host/qt/key_button.h"
#include "host/qt/lcd_view.h"
#include "host/qt/panel_pictures.h"
#include "host/qt/qt_host.h"
#include "host/stick_folder.h"
#include "platform/device.h"
#include "life_cycle/instrument_reset.h"

namespace {

// Taking the events also removes them, so a second call in the same test returns just what was
// queued in between. The order is that in which the instrument would read them.
std::vector<KeyEvent> TakeQueuedEvents() {
  std::vector<KeyEvent> events;
  while (KeyQueueCount() > 0) events.push_back(KeyGetEvent());
  return events;
}

// These three states live outside the window, so destroying a panel doesn't clear them and one
// test could otherwise disturb the next.
void ResetHost() {
  ResetInstrumentState();
  ResetFrontPanel();
  ResetMovie();
}

// The caller owns the window, which is destroyed at the end of the caller's scope. Anything that
// was given its raw pointer must let go of it before then.
std::unique_ptr<FrontPanelWindow> NewPanel(bool bordered) {
  DemoOptions options;
  options.borderedDisplay = bordered;
  auto panel = std::make_unique<FrontPanelWindow>(options);
  panel->show();
  return panel;
}

// Kept outside the test because the handler is a plain function and can't capture a local list. A
// test clears it before use.
std::vector<MovieMessage> shownMessages;
int RecordMessage(MovieMessage message, const char*, const char*) {
  shownMessages.push_back(message);
  return 0;
}

}  // namespace

class FrontPanelWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { ResetHost(); }

  // Qt Test runs the slot of the same name without _data once per row, with init before each run,
  // so the rows don't share queued events.
  void heldButtonsFollowThePressRuleAndSendNothingOnRelease_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<std::vector<KeyEvent>>("expected");
    // Held for 2 s: the press, then repeats at 500, 600, ..., 2000 ms (16 of them).
    QTest::newRow("ESC gives one event") << 25 << std::vector<KeyEvent>{25};
    // The press and the six repeats from 500 to 1000 ms give 20; the ten from 1100 to 2000 ms give
    // 120, the key plus 100. Together that's 17 events for one press and 16 repeats.
    std::vector<KeyEvent> up(7, 20);
    up.insert(up.end(), 10, 120);
    QTest::newRow("up arrow turns into held-up") << 20 << up;
  }

  void heldButtonsFollowThePressRuleAndSendNothingOnRelease() {
    QFETCH(int, index);
    QFETCH(std::vector<KeyEvent>, expected);
    auto panel = NewPanel(false);
    KeyButton* button = panel->Button(index);
    QTest::mousePress(button, Qt::LeftButton);
    QVERIFY(button->IsDown());
    QCOMPARE(button->RepeatTimer().interval(), BUTTON_FIRST_REPEAT_MS);
    QVERIFY(button->RepeatTimer().isActive());
    // Calling the expiry directly stands for 2 s of holding without waiting for them. The first
    // expiry also has to change the interval from the long first delay to the shorter one checked
    // next.
    for (int repeat = 0; repeat < 16; ++repeat) button->RepeatTimerExpired();
    QCOMPARE(button->RepeatTimer().interval(), BUTTON_NEXT_REPEAT_MS);
    QTest::mouseRelease(button, Qt::LeftButton);
    QVERIFY(!button->IsDown());
    QVERIFY(!button->RepeatTimer().isActive());
    // Read after the release, so an event sent on release would show up here as one too many.
    QCOMPARE(TakeQueuedEvents(), expected);
  }

  void aHeldButtonComesUpWhenItsWindowLosesTheMouse() {
    auto panel = NewPanel(false);
    KeyButton* button = panel->Button(23);
    QTest::mousePress(button, Qt::LeftButton);
    // Once the window is inactive the mouse release may never arrive. Without this event the
    // button would stay down and its timer would go on queuing keys.
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(button, &deactivate);
    QVERIFY(!button->IsDown());
    QVERIFY(!button->RepeatTimer().isActive());
    QCOMPARE(TakeQueuedEvents(), std::vector<KeyEvent>{23});
  }

  // QFETCH needs exactly the type its column was declared with, hence the casts of keys and
  // modifiers to int. An empty expected list means that the key must queue nothing.
  void keyboardPressesTheKeyOfItsTable_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::vector<KeyEvent>>("expected");
    const int none = Qt::NoModifier;
    for (int f = 0; f < 6; ++f) {
      QTest::addRow("F%d", f + 1) << int(Qt::Key_F1 + f) << none << QString()
                                  << std::vector<KeyEvent>{f + 1};
    }
    QTest::newRow("F12 is power") << int(Qt::Key_F12) << none << QString()
                                  << std::vector<KeyEvent>{0};
    QTest::newRow("up") << int(Qt::Key_Up) << none << QString() << std::vector<KeyEvent>{20};
    QTest::newRow("down") << int(Qt::Key_Down) << none << QString() << std::vector<KeyEvent>{26};
    QTest::newRow("left") << int(Qt::Key_Left) << none << QString() << std::vector<KeyEvent>{22};
    QTest::newRow("right") << int(Qt::Key_Right) << none << QString()
                           << std::vector<KeyEvent>{24};
    QTest::newRow("return") << int(Qt::Key_Return) << none << QString("\r")
                            << std::vector<KeyEvent>{23};
    QTest::newRow("keypad enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier)
                                  << QString("\r") << std::vector<KeyEvent>{23};
    QTest::newRow("escape") << int(Qt::Key_Escape) << none << QString("\x1b")
                            << std::vector<KeyEvent>{25};
    QTest::newRow("backspace is left") << int(Qt::Key_Backspace) << none << QString("\b")
                                       << std::vector<KeyEvent>{22};
    QTest::newRow("L is print screen") << int(Qt::Key_L) << none << QString("l")
                                       << std::vector<KeyEvent>{8};
    QTest::newRow("question mark") << int(Qt::Key_Question) << int(Qt::ShiftModifier)
                                   << QString("?") << std::vector<KeyEvent>{9};
    QTest::newRow("digit 0") << int(Qt::Key_0) << none << QString("0")
                             << std::vector<KeyEvent>{19};
    // Digits 1 to 9 give the events 10 to 18, so 7 gives 16; 0 comes after 9 as 19 and has its own
    // row.
    for (int digit = 1; digit <= 9; ++digit) {
      QTest::addRow("digit %d", digit) << int(Qt::Key_0 + digit) << none << QString::number(digit)
                                       << std::vector<KeyEvent>{9 + digit};
    }
    QTest::newRow("keypad digit") << int(Qt::Key_7) << int(Qt::KeypadModifier) << QString("7")
                                  << std::vector<KeyEvent>{16};
    QTest::newRow("minus is marker") << int(Qt::Key_Minus) << none << QString("-")
                                     << std::vector<KeyEvent>{21};
    QTest::newRow("period is marker") << int(Qt::Key_Period) << none << QString(".")
                                      << std::vector<KeyEvent>{21};
    QTest::newRow("S is start stop") << int(Qt::Key_S) << int(Qt::ShiftModifier) << QString("S")
                                     << std::vector<KeyEvent>{27};
    QTest::newRow("s is start stop") << int(Qt::Key_S) << none << QString("s")
                                     << std::vector<KeyEvent>{27};
    QTest::newRow("other keys press nothing") << int(Qt::Key_A) << none << QString("a")
                                              << std::vector<KeyEvent>{};
  }

  void keyboardPressesTheKeyOfItsTable() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(std::vector<KeyEvent>, expected);
    auto panel = NewPanel(false);
    // Sent to the window itself, so the result doesn't depend on which widget has the focus.
    QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
    QApplication::sendEvent(panel.get(), &press);
    QCOMPARE(TakeQueuedEvents(), expected);
  }

  void keyboardRepeatGivesOneEventPerRepeat() {
    auto panel = NewPanel(false);
    for (int repeat = 0; repeat < 3; ++repeat) {
      // The first press isn't marked as auto-repeat, the two after it are. Unlike a button held
      // with the mouse, the keyboard gives the same event again at each repeat.
      QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier, QString(), repeat > 0);
      QApplication::sendEvent(panel.get(), &press);
    }
    QCOMPARE(TakeQueuedEvents(), (std::vector<KeyEvent>{1, 1, 1}));
  }

  void lcdViewRepaintsOnlyTheCellsThatChanged() {
    auto panel = NewPanel(true);
    std::memset(FrameBuffer, COLOUR_WHITE, sizeof FrameBuffer);
    SetDisplayPage(DISPLAY_PAGE_FRAME_BUFFER);
    // The area passed is empty, yet the whole view must be reported, since a change of page makes
    // all that was shown before out of date.
    QCOMPARE(panel->Lcd()->Present(DisplayArea{0, 0, 0, 0}), QRect(0, 0, 320, 240));  // a new page: whole
    // The changed pixels are (40, 100) and (44, 102). The rectangle around both is 44 - 40 + 1 = 5
    // wide and 102 - 100 + 1 = 3 high.
    FrameBuffer[SCREEN_WIDTH * 100 + 40] = COLOUR_RED;
    FrameBuffer[SCREEN_WIDTH * 102 + 44] = COLOUR_BLUE;
    // The area drawn over may be larger than what changed; the same redraw changes nothing.
    QCOMPARE(panel->Lcd()->Present(DisplayArea{0, 90, 320, 30}), QRect(40, 100, 5, 3));
    QCOMPARE(panel->Lcd()->Present(DisplayArea{0, 90, 320, 30}), QRect());
    const QImage image = panel->Lcd()->Image();
    QCOMPARE(image.pixelColor(40, 100), QColor(255, 0, 0));
    QCOMPARE(image.pixelColor(44, 102), QColor(0, 0, 255));
    // This pixel lies inside the repainted rectangle but wasn't changed, so it must keep its
    // white.
    QCOMPARE(image.pixelColor(41, 100), QColor(255, 255, 255));
  }

  void clipboardGetsTheLcdViewAsShownBorderIncluded() {
    auto panel = NewPanel(true);
    // Runs of seven pixels go through the palette. As 320 isn't a multiple of 7, the runs shift
    // from line to line, which helps to reveal a copy that is displaced.
    for (int i = 0; i < SCREEN_WIDTH * SCREEN_HEIGHT; ++i) FrameBuffer[i] = (i / 7) % PALETTE_SIZE;
    SetDisplayPage(DISPLAY_PAGE_FRAME_BUFFER);
    panel->Present();
    panel->Action(COMMAND_COPY)->trigger();
    const QImage copied = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    // The border adds one pixel on each side: 320 + 2 by 240 + 2. The display itself therefore
    // begins at (1, 1) in the copy.
    QCOMPARE(copied.size(), QSize(322, 242));
    // Both sides are converted to one format because QImage doesn't treat images of different
    // formats as equal.
    QCOMPARE(copied, panel->LcdPicture().convertToFormat(QImage::Format_RGB32));
    QCOMPARE(copied.copy(1, 1, 320, 240), panel->Lcd()->Image().convertToFormat(QImage::Format_RGB32));
    for (int x : {0, 5, 100, 319}) {
      const PaletteColour& colour = Palette[FrameBuffer[SCREEN_WIDTH * 10 + x]];
      // The border moves column x to x + 1 and row 10 of the frame buffer to row 11.
      QCOMPARE(copied.pixelColor(x + 1, 11), QColor(colour.red, colour.green, colour.blue));
    }

    SetDisplayPage(DISPLAY_PAGE_OFF);  // the off page is copied black, as it is shown
    panel->Present();
    panel->Action(COMMAND_COPY)->trigger();
    QCOMPARE(QGuiApplication::clipboard()->image().pixelColor(160, 120), QColor(Qt::black));
  }

  void movieMenuChecksPlayAndRecordAndIgnoresKeysWhilePlaying() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // The movie file is opened by a fixed name in the current directory, so the test moves into a
    // temporary folder. The directory belongs to the whole process and has to be restored at the
    // end.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    shownMessages.clear();
    SetMovieMessageHandler(RecordMessage);
    auto panel = NewPanel(false);
    QAction* play = panel->Action(COMMAND_MOVIE_PLAY);
    QAction* record = panel->Action(COMMAND_MOVIE_RECORD);

    // No movie has been recorded in the new folder yet, so playing must report that and leave the
    // menu item unchecked.
    play->trigger();
    QVERIFY(!play->isChecked());
    QCOMPARE(shownMessages, std::vector<MovieMessage>{MOVIE_MESSAGE_NOT_FOUND});

    record->trigger();
    QVERIFY(record->isChecked());
    QTest::mouseClick(panel->Button(0), Qt::LeftButton);
    // Recording is stopped before the size is read. One click in between makes a file of exactly
    // one record.
    record->trigger();
    QVERIFY(!record->isChecked());
    QCOMPARE(QFileInfo(MOVIE_FILE_NAME).size(), qint64(MOVIE_RECORD_SIZE));
    // Discards the event of the recorded click, so the later check sees just what is queued during
    // playback.
    TakeQueuedEvents();

    play->trigger();
    QVERIFY(play->isChecked());
    QTest::mousePress(panel->Button(1), Qt::LeftButton);
    QVERIFY(panel->Button(1)->IsDown());  // the button moves ...
    QTest::mouseRelease(panel->Button(1), Qt::LeftButton);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    QApplication::sendEvent(panel.get(), &press);
    QCOMPARE(TakeQueuedEvents(), std::vector<KeyEvent>{});  // ... but queues nothing
    play->trigger();
    QVERIFY(!play->isChecked());

    SetMovieMessageHandler(nullptr);
    QDir::setCurrent(previous);
  }

  void closingTheWindowOrExitStopsTheTimersAndAsksTheHostToQuit() {
    for (bool byExit : {false, true}) {
      auto panel = NewPanel(false);
      QtHostAttach(nullptr, panel.get());
      QVERIFY(!QtHostQuitRequested());
      // Direct children alone are wanted, because the repeat timers of the buttons lie deeper in
      // the tree. The list is taken while the window is still open, to look at the same timers
      // after it has closed.
      const QList<QTimer*> timers = panel->findChildren<QTimer*>(Qt::FindDirectChildrenOnly);
      QCOMPARE(timers.size(), 2);
      if (byExit) {
        panel->Action(COMMAND_EXIT)->trigger();
      } else {
        panel->close();
      }
      QVERIFY(QtHostQuitRequested());  // the next event wait ends the program with status 0
      for (const QTimer* timer : timers) QVERIFY(!timer->isActive());
      // Detaches the host before the panel is destroyed at the end of this pass, so that it
      // doesn't keep a pointer to a dead window. The second pass expects the quit request to be
      // clear again.
      QtHostAttach(nullptr, nullptr);
      SetMovieMessageHandler(nullptr);
    }
  }

  void endSignalsEndTheProgramAsExitDoesWithTheGifFinished() {
    QTemporaryDir folder;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
      auto panel = NewPanel(false);
      QtHostAttach(nullptr, panel.get());
      // The signal number in the name gives each pass its own file; otherwise the GIF of the pass
      // before would make the check for a missing file fail.
      const QString gif = folder.filePath(QString("demo%1.gif").arg(signal));
      QVERIFY(panel->StartGifAt(gif, 1, 100));
      QVERIFY(!QFileInfo::exists(gif));  // written beside its name until finished
      std::raise(signal);
      // Runs the event loop until the request appears, so the signal may be dealt with there and
      // needn't be finished when raise returns.
      QTRY_VERIFY(QtHostQuitRequested());
      QVERIFY(QFileInfo(gif).size() > 0);
      QtHostAttach(nullptr, nullptr);
      SetMovieMessageHandler(nullptr);
    }
  }

  void theUsbStickIsAFolderKeptForTheNextRunUntilEjected() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    {
      auto panel = NewPanel(false);
      // A folder kept from earlier may have come back with the new window, so the test first
      // brings the stick into a known state.
      panel->EjectStick();
      QCOMPARE(panel->StickStatus(), QString("No USB stick"));
      QVERIFY(!panel->Action(COMMAND_EJECT_STICK)->isEnabled());
      panel->InsertStick(folder.path());
      QCOMPARE(QString::fromStdString(StickFolder()), QDir(folder.path()).absolutePath());
      QVERIFY(panel->StickStatus().startsWith("USB stick inserted"));
      QVERIFY(panel->Action(COMMAND_EJECT_STICK)->isEnabled());
    }
    // Changes the folder behind the window's back after the first panel is gone. The next panel
    // must therefore bring the path back from what was kept, not from this running state.
    SetStickFolder("");
    {
      auto panel = NewPanel(false);
      QCOMPARE(QString::fromStdString(StickFolder()), QDir(folder.path()).absolutePath());
      panel->EjectStick();
      QVERIFY(StickFolder().empty());
    }
    // A third window shows that ejecting is remembered as well, and that the old folder doesn't
    // return.
    auto panel = NewPanel(false);
    QVERIFY(StickFolder().empty());
    QCOMPARE(panel->StickStatus(), QString("No USB stick"));
  }

  void picturesAreDrawnAtTheScreensPixelDensity() {
    for (qreal ratio : {1.0, 2.0}) {
      const QPixmap background = PanelBackgroundPixmap(ratio);
      // At a ratio of 2 the pixmap has 1150 by 740 pixels but still takes up 575 by 370 in the
      // layout. The key pictures grow in the same way, from 36 to 72 pixels a side.
      QCOMPARE(background.size(), QSize(575, 370) * ratio);
      QCOMPARE(background.deviceIndependentSize(), QSizeF(575, 370));
      for (int index = 0; index < PANEL_KEY_COUNT; ++index) {
        const QImage normal = KeyPixmap(index, false, ratio).toImage();
        const QImage pressed = KeyPixmap(index, true, ratio).toImage();
        QCOMPARE(normal.size(), QSize(36, 36) * ratio);
        // A key that looked the same up and down would give no sign of a press; its name is
        // printed if the two pictures match.
        QVERIFY2(normal != pressed, PanelKeys[index].name);
      }
    }
  }
};


// Makes a main that creates the QApplication which widgets need before any of them is built.
QTEST_MAIN(FrontPanelWindowTest)
#include "front_panel_window_test.moc"
