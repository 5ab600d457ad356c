// The desktop program as a presenter uses it: any size and always sharp, the enlarged
// display beside the panel, keys the audience can follow, the movie badge, screenshots,
// GIFs, the start hint, the keyboard map, and the settings kept between runs.

#include <gif_lib.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <QWidgetAction>
#include <sys/resource.h>

#include <csignal>
#include <cstring>
#include <memory>
#include <vector>

#include "gfx/frame_buffer.h"
#include "line/scenario.h"
#include "host/front_panel.h"
#include "host/qt/band_painting.h"
#include "host/movie.h"
#include "host/qt/enlarged_display.h"
#include "host/qt/front_panel_window.h"
#include "host/qt/key_button.h"
#include "host/qt/key_caption_strip.h"
#include "host/qt/keyboard_map.h"
#include "host/qt/lcd_view.h"
#include "host/qt/movie_badge.h"
#include "host/qt/panel_geometry.h"
#include "host/qt/panel_pictures.h"
#include "host/qt/panel_widget.h"
#include "host/qt/qt_host.h"
#include "platform/device.h"
#include "life_cycle/instrument_reset.h"

namespace {

// Empties the shared key queue and returns the events in the order they were queued. Since it
// drains, a second call gives just what came in between; the badge test also calls it merely to
// throw away what its recording left behind.
std::vector<KeyEvent> TakeQueuedEvents() {
  std::vector<KeyEvent> events;
  while (KeyQueueCount() > 0) events.push_back(KeyGetEvent());
  return events;
}

// Shows a window made with default options except for the border. RestoreWindow is not called
// here, so a test that needs the saved view builds its window itself, as
// viewSettingsAreKeptForTheNextRun does.
std::unique_ptr<FrontPanelWindow> NewPanel(bool bordered) {
  DemoOptions options;
  options.borderedDisplay = bordered;
  auto panel = std::make_unique<FrontPanelWindow>(options);
  panel->show();
  return panel;
}

// A separator becomes "-" and the ampersands of the mnemonics stay, so comparing one list checks
// the wording, the order, the grouping and the access keys of a menu together.
QStringList ActionTexts(const QList<QAction*>& actions) {
  QStringList texts;
  for (const QAction* action : actions) texts << (action->isSeparator() ? "-" : action->text());
  return texts;
}

// Gives neighbouring pixels different palette indices, so that a picture shifted or mixed by a
// pixel is noticed. i / 320 is the row. Pixel (100, 50) is i = 16100, which gives 0 + 50 + seed,
// and the modulo keeps that inside the palette. Another seed moves all indices by the same step
// and so makes a changed display.
void FillPattern(int seed) {
  for (int i = 0; i < SCREEN_WIDTH * SCREEN_HEIGHT; ++i) {
    FrameBuffer[i] = static_cast<std::uint8_t>((i % 7 + i / 320 + seed) % PALETTE_SIZE);
  }
}

// The largest difference of a colour channel between two pictures of one size.
int LargestDifference(const QImage& first, const QImage& second) {
  // 256 is one more than two channels can differ by, so pictures of different sizes fail whatever
  // tolerance the caller allows.
  if (first.size() != second.size()) return 256;
  // One common format lets pixels be compared by value; alpha takes no part in the comparison.
  const QImage a = first.convertToFormat(QImage::Format_RGB32);
  const QImage b = second.convertToFormat(QImage::Format_RGB32);
  int largest = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      largest = qMax(largest, qMax(qAbs(qRed(p) - qRed(q)),
                                   qMax(qAbs(qGreen(p) - qGreen(q)), qAbs(qBlue(p) - qBlue(q)))));
    }
  }
  return largest;
}

// Each test runs in a folder of its own: the movie file lives in the current directory.
class FolderOfItsOwn {
 public:
  // Both members are set up before the body runs, so previous_ holds the directory from before the
  // change.
  FolderOfItsOwn() : previous_(QDir::currentPath()) { QDir::setCurrent(folder_.path()); }
  // Goes back before the members are destroyed, so the temporary folder is no longer the current
  // directory when QTemporaryDir removes it.
  ~FolderOfItsOwn() { QDir::setCurrent(previous_); }
  QString FilePath(const QString& name) const { return folder_.filePath(name); }

 private:
  // Declared in the test before the window, an object of this class outlives it, so the window can
  // still use its files while it closes.
  QTemporaryDir folder_;
  QString previous_;
};

}  // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills a table for the slot of
// the same name, which then runs once for each row. The frame buffer, display page, key queue,
// movie and settings are shared by the whole process, so init() puts them back before a test; a
// new test should rely on that and not on what an earlier one left.
class PresentingTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // Both names must be set before the first QSettings(), because its default constructor takes
    // the place of the settings from them. Names of the tests' own keep the clear() in init() away
    // from the settings of the real program.
    QCoreApplication::setOrganizationName("velkaro-tests");
    QCoreApplication::setApplicationName("presenting");
    // Several tests take another branch, or expect other sizes, when the pixel ratio is not 1, so
    // the log should say what screen a result came from.
    qInfo("screen %dx%d at device pixel ratio %g", QGuiApplication::primaryScreen()->size().width(),
          QGuiApplication::primaryScreen()->size().height(), qApp->devicePixelRatio());
  }

  // Runs before each test and again before each data row.
  void init() {
    // Otherwise a zoom, caption or pause setting saved by one test would be there when the next
    // one makes its window.
    QSettings().clear();
    ResetInstrumentState();
    ResetFrontPanel();
    ResetMovie();
    // Tests that need a pause at the end of a movie set one themselves, and the test of a first
    // run relies on this zero differing from the default.
    SetMovieEndPause(0);
    QtHostAttach(nullptr, nullptr);
  }

  void menuBarHoldsFileEditViewAndHelpAndCopyOnlyWithTheBorderedView_data() {
    QTest::addColumn<bool>("bordered");
    QTest::addColumn<QStringList>("bar");
    QTest::newRow("plain") << false << QStringList{"&File", "&Edit", "&View", "&Cable", "-", "&Help"};
    QTest::newRow("-d") << true << QStringList{"&File", "&Edit", "&View", "&Cable", "&Copy", "-", "&Help"};
  }

  // Menus and entries are reached by position, so adding one means changing the indices as well as
  // the lists: in the File menu 1 is Movie, in Movie 10 is the pause menu, in View 4 is Scaling,
  // and on the bar 3 is Cable.
  void menuBarHoldsFileEditViewAndHelpAndCopyOnlyWithTheBorderedView() {
    QFETCH(bool, bordered);
    QFETCH(QStringList, bar);
    auto panel = NewPanel(bordered);
    QCOMPARE(ActionTexts(panel->menuBar()->actions()), bar);
    // Help at the right end of the bar, the other menus at its left.
    QAction* helpAction = panel->menuBar()->actions().last();
    const QRect helpPlace = panel->menuBar()->actionGeometry(helpAction);
    // QRect::right() is left + width - 1, so a menu flush with the edge gives width() - 1; ending
    // up to 12 pixels short of the bar's width still passes.
    QVERIFY(helpPlace.right() >= panel->menuBar()->width() - 12);
    QVERIFY(panel->menuBar()->actionGeometry(panel->menuBar()->actions()[0]).left() < 12);
    QMenu* help = helpAction->menu();
    QCOMPARE(ActionTexts(help->actions()), (QStringList{"&Keyboard", "&About"}));
    QMenu* file = panel->menuBar()->actions()[0]->menu();
    QCOMPARE(ActionTexts(file->actions()),
             (QStringList{"&Display", "&Movie", "-", "&USB Stick...", "E&ject USB Stick", "-",
                          "Save &Screenshot...", "Record &GIF...", "Record &Video...", "-", "&Exercise...", "-", "E&xit"}));
    QMenu* movie = file->actions()[1]->menu();
    QCOMPARE(ActionTexts(movie->actions()), (QStringList{"&Play", "&Record", "&Delete", "-",
                                                         "&Open...", "Save &As...", "-",
                                                         "De&monstrations", "&Kiosk Mode", "-", "Pause at &End"}));
    QMenu* pause = movie->actions()[10]->menu();
    QCOMPARE(ActionTexts(pause->actions()),
             (QStringList{"&No Pause", "&1 s", "&3 s", "&5 s", "&10 s"}));
    QMenu* edit = panel->menuBar()->actions()[1]->menu();
    QCOMPARE(ActionTexts(edit->actions()), QStringList{"&Copy Display"});
    // The recorded cable, the built-in scenarios (rows with pictures, made when the menu
    // first opens), opening a file.
    QMenu* cable = panel->menuBar()->actions()[3]->menu();
    // Before the first opening the menu holds just its four fixed entries, separators included.
    QCOMPARE(cable->actions().size(), 4);
    emit cable->aboutToShow();
    // The second signal checks that the scenario rows are made once: with n scenarios the menu
    // must hold n + 4 entries, not 2n + 4.
    emit cable->aboutToShow();
    const QList<QAction*> cables = cable->actions();
    QCOMPARE(cables.size(), static_cast<qsizetype>(BuiltInScenarios().size() + 4));
    // The third entry already lies among the scenario rows, which are widgets and not plain texts.
    QVERIFY(qobject_cast<QWidgetAction*>(cables[2]) != nullptr);
    QCOMPARE(cables.first()->text(), QString("Recorded cable (built in)"));
    QCOMPARE(cables.last()->text(), QString("&Open Scenario File..."));
    QMenu* view = panel->menuBar()->actions()[2]->menu();
    QCOMPARE(ActionTexts(view->actions()),
             (QStringList{"Zoom &1x", "Zoom &2x", "Zoom &3x", "Zoom &Fit", "&Scaling", "-",
                          "&Full Screen", "-", "Show &Keys"}));
    QCOMPARE(ActionTexts(view->actions()[4]->menu()->actions()), (QStringList{"&Whole pixels", "&Fill"}));
    // The settings are empty here, so this is the scaling a first run gets. The command numbers of
    // a group are its first number plus the value of the choice, a pattern used throughout these
    // tests.
    QVERIFY(panel->Action(COMMAND_SCALING_WHOLE_PIXELS + SCALING_WHOLE_PIXELS)->isChecked());
    for (int command : {COMMAND_MOVIE_PLAY, COMMAND_MOVIE_RECORD, COMMAND_DISPLAY,
                        COMMAND_RECORD_GIF, COMMAND_FULL_SCREEN, COMMAND_SHOW_KEYS}) {
      QVERIFY2(panel->Action(command)->isCheckable(), qPrintable(panel->Action(command)->text()));
    }
    QCOMPARE(panel->Action(COMMAND_FULL_SCREEN)->shortcut(), QKeySequence(Qt::Key_F11));
    // The instrument's own keys stay free: no menu shortcut takes one of them.
    for (QAction* action : panel->findChildren<QAction*>()) {
      // An empty sequence has no first combination to look at below.
      if (action->shortcut().isEmpty()) continue;
      const QKeyCombination combination = action->shortcut()[0];
      // A shortcut with Ctrl, Alt or Shift is passed over, as the rule is about bare keys.
      if (combination.keyboardModifiers() != Qt::NoModifier) continue;
      // The shortcut goes the way a key press would, from Qt key to virtual key to panel key; a
      // negative panel key means that the instrument does not use it.
      const int virtualKey = VirtualKeyOfQtKey(combination.key(), Qt::NoModifier);
      QVERIFY2(PanelKeyOfVirtualKey(virtualKey) < 0, qPrintable(action->text()));
    }
  }

  void atZoom1xThePanelAndTheLcdViewAreInTheirPlaces_data() {
    QTest::addColumn<bool>("bordered");
    QTest::addColumn<QRect>("lcd");
    QTest::newRow("plain") << false << QRect(80, 38, 320, 240);
    // The bordered view is the plain one grown by a pixel on all four sides: 80 - 1, 38 - 1, 320 +
    // 2, 240 + 2.
    QTest::newRow("-d") << true << QRect(79, 37, 322, 242);
  }

  // At a pixel ratio of 1.5 Zoom 1x shows a display pixel as 2 x 2 device pixels (the
  // nearest whole factor), the panel laid out around it.
  void atZoom1xThePanelAndTheLcdViewAreInTheirPlaces() {
    QFETCH(bool, bordered);
    QFETCH(QRect, lcd);
    auto panel = NewPanel(bordered);
    QCOMPARE(panel->windowTitle(), QString("VELKARO  Demo"));
    QCOMPARE(panel->Zoom(), ZOOM_1X);
    const qreal ratio = panel->devicePixelRatioF();
    // The logical rectangles further down hold for a whole ratio, so a fractional one is checked
    // here and the test returns. With 1.5 the factor is 2, the panel's scale is 2 / 1.5 = 1.33,
    // and the display is 640 device pixels wide.
    if (ratio != qRound(ratio)) {
      const int factor = qRound(ratio);
      QCOMPARE(panel->centralWidget()->size(), PanelAreaForScale(factor / ratio, false));
      const QRectF image = DisplayImageRect(panel->Lcd()->rect(), ratio, bordered);
      QCOMPARE(qRound(image.width() * ratio), 320 * factor);
      return;
    }
    QCOMPARE(panel->centralWidget()->size(), QSize(575, 370));
    QCOMPARE(panel->Panel()->geometry(), QRect(0, 0, 575, 370));
    QVERIFY(panel->maximumSize().width() > 575);  // resizable, and maximisable
    QCOMPARE(panel->Lcd()->geometry(), lcd);
    for (int index = 0; index < PANEL_KEY_COUNT; ++index) {
      // PanelKeys holds the key positions at 1x, so the table and the layout are checked against
      // each other.
      QCOMPARE(panel->Button(index)->geometry(),
               QRect(PanelKeys[index].x, PanelKeys[index].y, 36, 36));
    }
  }

  void panelTakesTheLargestCentredPlaceInItsRoom_data() {
    QTest::addColumn<QSize>("room");
    QTest::addColumn<bool>("captions");
    QTest::addColumn<QRect>("panel");
    QTest::newRow("1x") << QSize(575, 370) << false << QRect(0, 0, 575, 370);
    QTest::newRow("2x") << QSize(1150, 740) << false << QRect(0, 0, 1150, 740);
    QTest::newRow("3x with captions") << QSize(1725, 1200) << true << QRect(0, 0, 1725, 1110);
    // The height binds at 740 / 370 = 2, and the spare width is halved: (1920 - 1150) / 2 = 385.
    // In the tall row the width binds and (600 - 370) / 2 = 115 goes above the panel.
    QTest::newRow("wide: centred across") << QSize(1920, 740) << false << QRect(385, 0, 1150, 740);
    QTest::newRow("tall: centred down") << QSize(575, 600) << false << QRect(0, 115, 575, 370);
    // The height binds at a scale of 2.7: 370 x 2.7 = 999 and 575 x 2.7 = 1552.5, rounded to 1553.
    // The 81 rows beneath stay free for the caption strip, and (1920 - 1553) / 2 gives 183 on the
    // left.
    QTest::newRow("full HD with captions") << QSize(1920, 1080) << true << QRect(183, 0, 1553, 999);
  }

  void panelTakesTheLargestCentredPlaceInItsRoom() {
    QFETCH(QSize, room);
    QFETCH(bool, captions);
    QFETCH(QRect, panel);
    QCOMPARE(PanelRectInArea(room, captions), panel);
    // Turning the scale back into an area must not come out larger than the room, which a scale
    // rounded up would do.
    const QSize area = PanelAreaForScale(PanelScaleForArea(room, captions), captions);
    QVERIFY(area.width() <= room.width() && area.height() <= room.height());
  }

  void lcdImageIsAWholeFactorOnDevicePixels_data() {
    QTest::addColumn<QSize>("view");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<int>("factor");
    QTest::newRow("1x") << QSize(320, 240) << 1.0 << 1;
    QTest::newRow("just under 2x") << QSize(639, 479) << 1.0 << 1;
    QTest::newRow("2x") << QSize(640, 480) << 1.0 << 2;
    // The smaller direction decides: 900 / 320 is 2.8 but 624 / 240 is 2.6, and the whole part of
    // that is 2.
    QTest::newRow("2.8x, wide") << QSize(900, 624) << 1.0 << 2;
    // The view is 480 device pixels wide, 1.5 for each display pixel, which is cut to 1. In the
    // next row 448 x 1.5 = 672 device pixels hold 2.1, so 2.
    QTest::newRow("1x at ratio 1.5") << QSize(320, 240) << 1.5 << 1;
    QTest::newRow("1.4x at ratio 1.5") << QSize(448, 336) << 1.5 << 2;
    QTest::newRow("1x at ratio 2") << QSize(320, 240) << 2.0 << 2;
    QTest::newRow("3x at ratio 2") << QSize(960, 720) << 2.0 << 6;
  }

  void lcdImageIsAWholeFactorOnDevicePixels() {
    QFETCH(QSize, view);
    QFETCH(qreal, ratio);
    QFETCH(int, factor);
    const QRectF image = LcdImageRect(view, ratio);
    QCOMPARE(qRound(image.width() * ratio), 320 * factor);
    QCOMPARE(qRound(image.height() * ratio), 240 * factor);
    // The left and top edges are multiplied back to device pixels; the small tolerance is for the
    // division by ratios such as 1.5.
    for (qreal edge : {image.left(), image.top()}) {
      QVERIFY(qAbs(edge * ratio - qRound(edge * ratio)) < 1e-6);  // on a device pixel
    }
    // An odd remainder cannot be split evenly on whole pixels: 639 - 320 leaves 319, so the two
    // margins may differ by one.
    QVERIFY(qAbs((view.width() - image.right()) - image.left()) <= 1.0);  // centred
  }

  // Copying in bands gives exactly the picture of one copy: no seam, no row twice, nothing
  // outside the needed rectangle left out.
  void bandsPaintWhatOneCopyPaints_data() {
    QTest::addColumn<QSize>("pictureSize");
    QTest::addColumn<QRectF>("target");
    QTest::addColumn<QRectF>("source");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<qreal>("shift");  // where the painter starts, as a child widget's does
    QTest::newRow("panel part 1:1") << QSize(575, 389) << QRectF(10, 7, 300, 200)
                                    << QRectF(10, 7, 300, 200) << 1.0 << 0.0;
    // The source is the target times 1.5, so it starts and ends at half pixels of the picture,
    // where a band cut at the wrong place would take other pixels than one copy does.
    QTest::newRow("panel part at 1.5") << QSize(863, 584) << QRectF(11, 7, 301, 201)
                                       << QRectF(16.5, 10.5, 451.5, 301.5) << 1.5 << 0.0;
    QTest::newRow("panel part at 2") << QSize(1150, 778) << QRectF(3, 5, 500, 380)
                                     << QRectF(6, 10, 1000, 760) << 2.0 << 0.0;
    QTest::newRow("display at 3x") << QSize(320, 240) << QRectF(20, 12, 960, 720)
                                   << QRectF(0, 0, 320, 240) << 1.0 << 0.0;
    QTest::newRow("display at 2x on ratio 2") << QSize(320, 240) << QRectF(4, 2, 320, 240)
                                              << QRectF(0, 0, 320, 240) << 2.0 << 0.0;
    // 17 logical pixels at ratio 1.5 are 25.5 device pixels, so the picture starts in the middle
    // of a device row; the shift of 27 below gives 40.5, again a half. Bands that rounded their
    // edges differently from one copy would show here.
    QTest::newRow("whole panel at 1.5, half a device pixel down")
        << QSize(863, 555) << QRectF(0, 0, 575.33, 370) << QRectF(0, 0, 863, 555) << 1.5 << 17.0;
    QTest::newRow("whole panel at 1.5, a menu bar down")
        << QSize(863, 555) << QRectF(0, 0, 575.33, 370) << QRectF(0, 0, 863, 555) << 1.5 << 27.0;
  }

  void bandsPaintWhatOneCopyPaints() {
    QFETCH(QSize, pictureSize);
    QFETCH(QRectF, target);
    QFETCH(QRectF, source);
    QFETCH(qreal, ratio);
    QFETCH(qreal, shift);
    QImage picture(pictureSize, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
      // qRgb keeps the low eight bits of each channel, so the large products simply wrap.
      // Neighbouring columns and rows get different colours, which makes a repeated or lost row
      // visible in the comparison.
      for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, qRgb(x * 7, y * 13, (x ^ y) * 5));
    }
    // Eight logical pixels stay free right of and below the target, so that anything painted past
    // its edge is caught too.
    const QSize canvasSize((target.right() + 8) * ratio, (target.bottom() + shift + 8) * ratio);
    // Both ways of painting start from the same black canvas, so a difference can come from the
    // painting alone.
    const auto canvas = [&] {
      QImage image(canvasSize, QImage::Format_RGB32);
      image.setDevicePixelRatio(ratio);
      image.fill(Qt::black);
      return image;
    };
    QImage once = canvas();
    {
      // The inner block ends the painter before its picture is compared; the two blocks below do
      // the same.
      QPainter painter(&once);
      painter.translate(0, shift);
      painter.drawImage(target, picture, source);
    }
    QImage banded = canvas();
    {
      QPainter painter(&banded);
      painter.translate(0, shift);
      // The last argument is the part that needs painting, here the whole target, so the result
      // can be compared with one full copy.
      DrawImageInBands(painter, target, picture, source, target);
    }
    QCOMPARE(banded, once);
    QImage pixmapBanded = canvas();
    {
      QPainter painter(&pixmapBanded);
      painter.translate(0, shift);
      // The pixmap version must meet the same reference as the image version, pixel for pixel.
      DrawPixmapInBands(painter, target, QPixmap::fromImage(picture), source, target);
    }
    QCOMPARE(pixmapBanded, once);
  }

  // Pictures drawn on the pool thread while the window is built are the ones the panel
  // draws itself; started for another size or ratio, they are not taken.
  void picturesStartedEarlyAreThePanelsOwn() {
    // Gives the panel's picture at 1150 x 740, with pictures started beforehand for the given size
    // and ratio.
    const auto shot = [](QSize startedSize, qreal startedRatio) {
      PanelWidget panel(false, nullptr);
      panel.resize(1150, 740);
      // A default QSize is (-1, -1) and not valid, so shot(QSize(), 0) starts nothing early and
      // serves as the reference.
      if (startedSize.isValid()) panel.StartPictures(startedSize, startedRatio);
      panel.PreparePictures();
      return panel.grab().toImage();
    };
    const qreal ratio = qApp->devicePixelRatio();
    const QImage own = shot(QSize(), 0);
    QCOMPARE(shot(QSize(1150, 740), ratio), own);
    QCOMPARE(shot(QSize(575, 370), ratio), own);
    QCOMPARE(shot(QSize(1150, 740), ratio + 1), own);
  }

  // After the panel's picture was let go, a key's picture (at its first press) and a repaint
  // of a part of the panel are drawn from the panel's design afresh, for that place alone,
  // leaving out what lies elsewhere: they must show what the panel's whole picture shows
  // there, at a whole and at an odd zoom, give or take a level where the body's gradient
  // falls between two. The parts repainted cut through labels.
  void picturesDrawnLaterShowWhatThePanelShowsThere() {
    const qreal ratio = qApp->devicePixelRatio();
    // Position and size are rounded separately: at a ratio of 1.5 the 35 x 30 part at (540, 340)
    // becomes 53 x 45 at (810, 510).
    const auto onDevice = [ratio](const QRect& area) {
      return QRect(QPoint(qRound(area.x() * ratio), qRound(area.y() * ratio)),
                   QSize(qRound(area.width() * ratio), qRound(area.height() * ratio)));
    };
    PanelWidget repainted(false, nullptr);
    repainted.resize(575, 370);
    const QImage shown = repainted.grab().toImage();  // a whole paint lets the picture go
    for (const QRect part : {QRect(40, 60, 20, 20), QRect(0, 320, 30, 20), QRect(150, 345, 20, 20),
                             QRect(540, 340, 35, 30)}) {
      // A part of the wrong size fails here as well, since LargestDifference then gives 256.
      QVERIFY2(LargestDifference(repainted.grab(part).toImage(), shown.copy(onDevice(part))) <= 2,
               qPrintable(QString("part at %1,%2").arg(part.x()).arg(part.y())));
    }
    // The second size is the odd zoom: 788 / 575 and 507 / 370 are both about 1.37.
    for (const QSize size : {QSize(575, 370), QSize(788, 507)}) {
      PanelWidget panel(false, nullptr);
      panel.resize(size);
      const QImage whole = PanelBackgroundImage(size, ratio);
      for (int index = 0; index < PANEL_KEY_COUNT; ++index) {
        const QRect area = panel.Button(index)->geometry();
        QImage beneath = whole.copy(onDevice(area));
        beneath.setDevicePixelRatio(ratio);
        for (bool pressed : {false, true}) {
          // PictureOf is asked for the key's own place, while the reference key is drawn over the
          // same place cut out of the whole panel picture. The two must agree for the key both up
          // and pressed.
          const QPixmap later = KeyPixmapOver(index, pressed, panel.PictureOf(area, ratio));
          QCOMPARE(later.devicePixelRatio(), ratio);
          QVERIFY2(LargestDifference(later.toImage(), KeyImageOver(index, pressed, beneath)) <= 2,
                   qPrintable(QString("%1%2 at %3x%4").arg(PanelKeys[index].name, pressed ? " pressed" : "")
                                  .arg(size.width()).arg(size.height())));
        }
      }
    }
  }

  void everyDisplayPixelIsASquareOfOneColourAtAnySize() {
    auto panel = NewPanel(false);
    FillPattern(0);
    SetDisplayPage(DISPLAY_PAGE_FRAME_BUFFER);
    // Present hands the frame buffer to the display view; the enlarged display is opened
    // afterwards and must show the same pixels.
    panel->Present();
    panel->Action(COMMAND_DISPLAY)->trigger();
    const QList<QWidget*> views = {panel->Lcd(), panel->Enlarged()};
    for (QWidget* view : views) {
      // At a ratio of 1 these sizes give the factors 1, 2 and 3; the last two leave a margin
      // around the picture.
      for (QSize size : {QSize(320, 240), QSize(700, 500), QSize(1000, 760)}) {
        view->resize(size);
        const QImage shown = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The ratio is taken from the picture grabbed, so the pixel positions below fit it
        // whatever screen the view is on.
        const qreal ratio = shown.width() / qreal(size.width());
        const QRectF image = LcdImageRect(size, ratio);
        const int factor = qRound(image.width() * ratio) / 320;
        // At 700 x 500 and ratio 1 the factor is 2 and the origin (30, 10), so display pixel (100,
        // 50) must fill the four device pixels from (230, 110) to (231, 111).
        const QPoint origin(qRound(image.left() * ratio), qRound(image.top() * ratio));
        for (QPoint pixel : {QPoint(0, 0), QPoint(1, 0), QPoint(100, 50), QPoint(319, 239)}) {
          const PaletteColour& colour = Palette[FrameBuffer[pixel.y() * 320 + pixel.x()]];
          const QColor expected(colour.red, colour.green, colour.blue);
          for (int dy = 0; dy < factor; ++dy) {
            for (int dx = 0; dx < factor; ++dx) {
              QCOMPARE(shown.pixelColor(origin + pixel * factor + QPoint(dx, dy)), expected);
            }
          }
        }
        // The column just left of the picture must be untouched black; at 320 x 240 there is no
        // margin to look at.
        if (origin.x() > 0) QCOMPARE(shown.pixelColor(origin.x() - 1, origin.y()), QColor(Qt::black));
      }
    }
  }

  // Fill: at a size between two whole factors the display covers its whole view, no black
  // left, and stays sharp: the middle of every display pixel is its own colour, unmixed.
  void fillCoversTheWholeViewAndStaysSharp() {
    auto panel = NewPanel(false);
    panel->Action(COMMAND_SCALING_WHOLE_PIXELS + SCALING_FILL)->trigger();
    QVERIFY(panel->Lcd()->Fill());
    QVERIFY(panel->Action(COMMAND_SCALING_WHOLE_PIXELS + SCALING_FILL)->isChecked());
    FillPattern(0);
    SetDisplayPage(DISPLAY_PAGE_FRAME_BUFFER);
    panel->Present();
    // The odd amounts should land the view between two whole factors, which is checked a few lines
    // below.
    panel->resize(panel->size() + QSize(333, 211));  // by hand, to an odd size
    QCOMPARE(panel->Zoom(), ZOOM_FIT);
    const QImage shown = panel->Lcd()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal across = shown.width() / 320.0, down = shown.height() / 240.0;
    // Guards the test itself: at or near a whole factor, Fill would look like whole pixels and the
    // checks below would show nothing.
    QVERIFY(across > 1.2 && qAbs(across - qRound(across)) > 0.05);
    for (QPoint pixel : {QPoint(0, 0), QPoint(1, 0), QPoint(100, 50), QPoint(160, 121), QPoint(319, 239)}) {
      const PaletteColour& colour = Palette[FrameBuffer[pixel.y() * 320 + pixel.x()]];
      // At a fractional factor the squares differ in width by a device pixel, so the middle is the
      // place to compare. With 1.5 across, display pixel 100 is looked up at 100.5 x 1.5 = 150.75,
      // cut to 150.
      const QPoint middle(int((pixel.x() + 0.5) * across), int((pixel.y() + 0.5) * down));
      QCOMPARE(shown.pixelColor(middle), QColor(colour.red, colour.green, colour.blue));
    }
    // The bottom right corner is where a margin would be left if the display did not reach the
    // edges of its view.
    const PaletteColour& last = Palette[FrameBuffer[320 * 240 - 1]];
    QCOMPARE(shown.pixelColor(shown.width() - 1, shown.height() - 1), QColor(last.red, last.green, last.blue));
    // A change shows there too.
    FillPattern(3);
    panel->Present();
    const QImage changed = panel->Lcd()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Index 50 * 320 + 100 is display pixel (100, 50), looked up at its middle again.
    const PaletteColour& now = Palette[FrameBuffer[50 * 320 + 100]];
    QCOMPARE(changed.pixelColor(int(100.5 * across), int(50.5 * down)), QColor(now.red, now.green, now.blue));
    panel->Action(COMMAND_SCALING_WHOLE_PIXELS + SCALING_WHOLE_PIXELS)->trigger();
    QVERIFY(!panel->Lcd()->Fill());
  }

  void theEnlargedDisplayGoesBesideThePanel_data() {
    QTest::addColumn<QRect>("panel");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("right of it") << QRect(0, 0, 600, 420) << QRect(0, 0, 1920, 1080)
                                 << QRect(600, 0, 640, 480);
    // To the right the display would end at 1800 + 640 = 2440, past the screen, so it goes left,
    // at 1200 - 640 = 560.
    QTest::newRow("left of it") << QRect(1200, 100, 600, 420) << QRect(0, 0, 1920, 1080)
                                << QRect(560, 100, 640, 480);
    // The panel takes the whole width, so just the 768 - 420 = 348 rows below are left; the width
    // follows in the display's 4:3 shape, 348 x 4 / 3 = 464.
    QTest::newRow("below, smaller") << QRect(0, 0, 1024, 420) << QRect(0, 0, 1024, 768)
                                    << QRect(0, 420, 464, 348);
    // 68 rows are left below the panel, fewer than the 240 of the smaller size passed to
    // PlaceBeside, so the result is a null rectangle.
    QTest::newRow("no room") << QRect(0, 0, 1024, 700) << QRect(0, 0, 1024, 768) << QRect();
  }

  void theEnlargedDisplayGoesBesideThePanel() {
    QFETCH(QRect, panel);
    QFETCH(QRect, screen);
    QFETCH(QRect, expected);
    const QRect placed = PlaceBeside(panel, QSize(640, 480), QSize(320, 240), screen);
    QCOMPARE(placed, expected);
    // A null rectangle has no place to check.
    if (!placed.isNull()) {
      QVERIFY(!placed.intersects(panel));
      QVERIFY(screen.contains(placed));
    }
  }

  void displayOpensBesideThePanelWithACheckMarkAndTakesKeys() {
    auto panel = NewPanel(false);
    // In the corner of the screen the panel leaves as much room beside it as it can.
    panel->move(0, 0);
    QAction* display = panel->Action(COMMAND_DISPLAY);
    display->trigger();
    EnlargedDisplay* enlarged = panel->Enlarged();
    QVERIFY(enlarged != nullptr);
    QVERIFY(enlarged->isVisible());
    QVERIFY(display->isChecked());
    QCOMPARE(enlarged->windowTitle(), QString("Demo Display"));
    QCOMPARE(enlarged->size(), QSize(640, 480));
    // The frames are compared and not the contents, so the title bars must not overlap either.
    QVERIFY(!enlarged->frameGeometry().intersects(panel->frameGeometry()));
    QCOMPARE(panel->pos(), QPoint(0, 0));  // the panel stays where it was

    // Keys sent to the enlarged display must land in the same queue as the panel's own: F1 as
    // event 1 and 5 as event 14.
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(enlarged, &f1);
    QKeyEvent five(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, "5");
    QApplication::sendEvent(enlarged, &five);
    QCOMPARE(TakeQueuedEvents(), (std::vector<KeyEvent>{1, 14}));

    enlarged->resize(1000, 700);  // resizable
    QCOMPARE(enlarged->size(), QSize(1000, 700));
    display->trigger();
    QCOMPARE(panel->Enlarged(), nullptr);
    QVERIFY(!display->isChecked());
    // Enlarged() is null at once, but the widget may still be waiting for its deferred deletion.
    // Sending those events lets the next line tell a window that is gone from one that is merely
    // hidden.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(panel->findChildren<EnlargedDisplay*>().size(), 0);

    display->trigger();
    panel->Enlarged()->close();  // its own close button
    QCOMPARE(panel->Enlarged(), nullptr);
    QVERIFY(!display->isChecked());
  }

  // Beside a 2x panel the display opens at the panel's factor, as sharp as the panel's
  // (with room beside it); dragged by its corner (which needs no window manager) it comes
  // to the largest whole factor there.
  void displayOpensAtThePanelsFactorAndResizesByItsCorner() {
    auto panel = NewPanel(false);
    const qreal ratio = panel->devicePixelRatioF();
    panel->Action(COMMAND_ZOOM_FIT + ZOOM_2X)->trigger();
    panel->move(0, 0);
    // The factor is measured on the panel, in device pixels for a display pixel, and the enlarged
    // display is then held to the same number.
    const int factor = qRound(LcdImageRect(panel->Lcd()->size(), ratio).width() * ratio) / 320;
    QVERIFY(factor >= ZoomDisplayFactor(ZOOM_2X, ratio));
    panel->Action(COMMAND_DISPLAY)->trigger();
    EnlargedDisplay* enlarged = panel->Enlarged();
    QCOMPARE(qRound(LcdImageRect(enlarged->size(), ratio).width() * ratio), 320 * factor);
    // Less than one logical pixel may be left over, which is what rounding to logical sizes can
    // cost at a fractional ratio.
    QVERIFY(enlarged->width() * ratio - 320 * factor < ratio);  // no black around it

    enlarged->resize(700, 520);
    // Five pixels in from both edges, to take hold of the window near its corner.
    const QPoint corner(enlarged->width() - 5, enlarged->height() - 5);
    QTest::mousePress(enlarged, Qt::LeftButton, Qt::NoModifier, corner);
    // The move is built by hand so that it carries the left button as held. During the drag the
    // window follows the pointer freely: 700 + 300 by 520 + 250.
    QMouseEvent drag(QEvent::MouseMove, QPointF(corner + QPoint(300, 250)),
                     QPointF(enlarged->mapToGlobal(corner + QPoint(300, 250))), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(enlarged, &drag);
    QCOMPARE(enlarged->size(), QSize(1000, 770));
    QTest::mouseRelease(enlarged, Qt::LeftButton, Qt::NoModifier, corner + QPoint(300, 250));
    // The smaller direction decides again: at a ratio of 1, 1000 / 320 = 3.1 and 770 / 240 = 3.2,
    // so 3. Letting go must bring the width down from 1000 to 960.
    const int dragged = qFloor(qMin(1000 * ratio / 320, 770 * ratio / 240));
    QCOMPARE(qRound(LcdImageRect(enlarged->size(), ratio).width() * ratio), 320 * dragged);
    QVERIFY(enlarged->width() * ratio - 320 * dragged < ratio);
  }

  // With a projector beside the laptop, the enlarged display goes to the projector, whole
  // and sharp at its pixel ratio; the panel stays on its own screen.
  void displayGoesToTheOtherScreenWhenThereIsOne() {
    // With a single screen the display goes beside the panel, which the tests above cover.
    if (QGuiApplication::screens().size() < 2) QSKIP("one screen");
    auto panel = NewPanel(false);
    panel->move(0, 0);
    QScreen* own = panel->screen();
    QScreen* other = nullptr;
    for (QScreen* screen : QGuiApplication::screens()) {
      if (screen != own) other = screen;
    }
    QVERIFY(other != nullptr);
    panel->Action(COMMAND_DISPLAY)->trigger();
    EnlargedDisplay* enlarged = panel->Enlarged();
    QVERIFY(enlarged != nullptr);
    QVERIFY(other->geometry().contains(enlarged->frameGeometry()));
    // Centred in the part of the screen that is free for windows; the two pixels allow for
    // rounding of the two centres.
    QVERIFY((enlarged->frameGeometry().center() - other->availableGeometry().center()).manhattanLength() <= 2);
    QCOMPARE(panel->screen(), own);
    // The window must have taken on the ratio of the new screen, since the whole factor below is
    // worked out with it.
    QCOMPARE(enlarged->devicePixelRatioF(), other->devicePixelRatio());
    const QRectF image = LcdImageRect(enlarged->size(), enlarged->devicePixelRatioF());
    // A remainder of zero means that the width is a whole multiple of 320 device pixels.
    QCOMPARE(qRound(image.width() * enlarged->devicePixelRatioF()) % 320, 0);
  }

  // Whole pixels: in any room at any pixel ratio the panel is laid out around the display
  // at the largest whole factor that fits, the display fills its bezel (what black the view
  // leaves is within the bezel's border), and no zoom step shows it smaller than the one
  // before. Fill: the panel is as large as fits and the display fills its view.
  void bezelFitsTheDisplayAtTheLargestWholeFactor_data() {
    QTest::addColumn<QSize>("room");  // the window's stage, logical pixels
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<bool>("captions");
    QTest::addColumn<int>("factor");  // device pixels a display pixel; 0: none fits
    // The factor is the whole part of the smaller of width x ratio / 575 and height x ratio / 370.
    // Here the height decides: 723 / 370 = 1.95, so 1.
    QTest::newRow("1366 x 768") << QSize(1366, 723) << 1.0 << false << 1;
    QTest::newRow("1366 x 768 with keys") << QSize(1366, 723) << 1.0 << true << 1;
    QTest::newRow("1920 x 1080") << QSize(1920, 1035) << 1.0 << false << 2;
    // The caption strip takes part of the height, but 1080 rows still give 2.7 with it, so the
    // factor stays 2.
    QTest::newRow("1920 x 1080 full screen, keys") << QSize(1920, 1080) << 1.0 << true << 2;
    QTest::newRow("just short of 2x") << QSize(1149, 740) << 1.0 << false << 1;
    QTest::newRow("2x") << QSize(1150, 740) << 1.0 << false << 2;
    QTest::newRow("2560 x 1440") << QSize(2560, 1395) << 1.0 << false << 3;
    QTest::newRow("1366 x 768 at 1.5") << QSize(910, 467) << 1.5 << false << 1;
    QTest::newRow("1920 x 1080 at 1.5") << QSize(1280, 675) << 1.5 << false << 2;
    QTest::newRow("1920 x 1080 at 1.5, full screen") << QSize(1280, 720) << 1.5 << false << 2;
    // A little more height than in the row before reaches the next factor: 755 x 1.5 / 370 = 3.06,
    // against 720 x 1.5 / 370 = 2.9.
    QTest::newRow("1920 x 1200 at 1.5") << QSize(1280, 755) << 1.5 << false << 3;
    QTest::newRow("1920 x 1080 at 1.25") << QSize(1536, 819) << 1.25 << false << 2;
    QTest::newRow("1920 x 1080 at 2") << QSize(960, 495) << 2.0 << false << 2;
    QTest::newRow("1366 x 768 at 2") << QSize(683, 339) << 2.0 << false << 1;
    QTest::newRow("3840 x 2160 at 2") << QSize(1920, 1035) << 2.0 << false << 5;
    // 400 is less than the panel's 575 at 1x, so not even a factor of one fits.
    QTest::newRow("too small for one") << QSize(400, 260) << 1.0 << false << 0;
  }

  void bezelFitsTheDisplayAtTheLargestWholeFactor() {
    QFETCH(QSize, room);
    QFETCH(qreal, ratio);
    QFETCH(bool, captions);
    QFETCH(int, factor);
    // Tells whether the panel at this scale, with the caption strip if asked for, stays inside the
    // room.
    const auto fits = [&](qreal scale) {
      const QSize area = PanelAreaForScale(scale, captions);
      return area.width() <= room.width() && area.height() <= room.height();
    };
    const qreal scale = PanelScaleForArea(room, captions, ratio, SCALING_WHOLE_PIXELS);
    QVERIFY(fits(scale));
    if (factor == 0) {
      // When no whole factor fits, whole pixels falls back to the scale of Fill, so the panel is
      // still shown.
      QCOMPARE(scale, PanelScaleForArea(room, captions, ratio, SCALING_FILL));
      return;
    }
    // A scale is logical pixels for a display pixel, so times the ratio it must be the whole
    // factor: 1.333 x 1.5 = 2.
    QCOMPARE(scale * ratio, qreal(factor));
    // One factor more must not fit, which proves that this one is the largest.
    QVERIFY(!fits((factor + 1) / ratio));
    // The display fills the bezel: its whole factor in the LCD view, centred, and the black
    // around it within the bezel's border.
    const QRect lcd = LcdRectAtScale(scale);
    const QRectF image = LcdImageRect(lcd.size(), ratio);
    QCOMPARE(qRound(image.width() * ratio), 320 * factor);
    QCOMPARE(qRound(image.height() * ratio), 240 * factor);
    // The border grows with the panel, so the black allowed around the display grows with it.
    const qreal border = BEZEL_BORDER * scale;
    QVERIFY(image.left() <= border && lcd.width() - image.right() <= border);
    QVERIFY(image.top() <= border && lcd.height() - image.bottom() <= border);
    const QRect panel = PanelRectAtScale(room, captions, scale);
    QVERIFY(QRect(QPoint(), room).contains(panel));
    QVERIFY(qAbs(panel.center().x() - room.width() / 2) <= 1);

    int previous = 0;
    for (PanelZoom zoom : {ZOOM_1X, ZOOM_2X, ZOOM_3X}) {
      // A fixed zoom is also cut down to the room, so in a small one 2x and 3x may show the same
      // factor as 1x; the check is therefore for not smaller, rather than for larger.
      const qreal zoomed = ZoomedPanelScale(zoom, room, captions, ratio, SCALING_WHOLE_PIXELS);
      const int shown = qRound(zoomed * ratio);
      QVERIFY(fits(zoomed));
      QVERIFY2(shown >= previous, qPrintable(QString("zoom %1 shows %2, the step before %3").arg(zoom).arg(shown).arg(previous)));
      QCOMPARE(zoomed * ratio, qreal(shown));
      previous = shown;
    }
    QCOMPARE(ZoomedPanelScale(ZOOM_FIT, room, captions, ratio, SCALING_WHOLE_PIXELS), scale);

    const qreal filled = PanelScaleForArea(room, captions, ratio, SCALING_FILL);
    // Fill is not held to whole factors, so it can only match or exceed the whole-pixel scale
    // while still fitting.
    QVERIFY(filled >= scale && fits(filled));
    // With Fill set, the picture's rectangle is the whole view and not a centred part of it.
    QCOMPARE(LcdImageRect(lcd.size(), ratio, true), QRectF(QPointF(0, 0), QSizeF(lcd.size())));
  }

  // Each zoom step shows the display larger than the step before, or as large when the
  // screen is short, and the panel is laid out around it: the window's stage is the panel.
  void zoomSizesTheWindowAndAHandResizeIsFit() {
    auto panel = NewPanel(false);
    const qreal ratio = panel->devicePixelRatioF();
    // Measures what is really shown, in device pixels for a display pixel, rather than trusting
    // the zoom that was asked for.
    const auto shownFactor = [&] {
      return qRound(LcdImageRect(panel->Lcd()->size(), ratio).width() * ratio) / 320;
    };
    int previous = 0;
    for (PanelZoom zoom : {ZOOM_1X, ZOOM_2X, ZOOM_3X}) {
      panel->Action(COMMAND_ZOOM_FIT + zoom)->trigger();
      QCOMPARE(panel->Zoom(), zoom);
      QVERIFY(panel->Action(COMMAND_ZOOM_FIT + zoom)->isChecked());
      const int factor = shownFactor();
      // A short screen may hold the factor below the one the zoom asks for, but nothing may exceed
      // it.
      QVERIFY(factor >= previous && factor <= ZoomDisplayFactor(zoom, ratio));
      QCOMPARE(panel->centralWidget()->size(), PanelAreaForScale(factor / ratio, false));
      QCOMPARE(panel->Panel()->pos(), QPoint(0, 0));
      previous = factor;
    }
    if (ratio == 1) {
      panel->Action(COMMAND_ZOOM_FIT + ZOOM_2X)->trigger();
      // These are the 1x places doubled: the view from (80, 38, 320, 240) and the key from (520,
      // 290) at 36 x 36. They hold in logical pixels at a ratio of 1.
      QCOMPARE(panel->Lcd()->geometry(), QRect(160, 76, 640, 480));
      QCOMPARE(panel->Button(27)->geometry(), QRect(1040, 580, 72, 72));
    }
    panel->Action(COMMAND_ZOOM_FIT + ZOOM_1X)->trigger();
    const QSize oneX = panel->Panel()->size();
    panel->Action(COMMAND_SHOW_KEYS)->trigger();  // a fixed zoom makes room for the strip
    QCOMPARE(panel->Panel()->size(), oneX);
    // Width / 575 gives back the scale the panel is shown at, from which the height with the strip
    // follows.
    QCOMPARE(panel->centralWidget()->height(), PanelAreaForScale(oneX.width() / 575.0, true).height());
    panel->Action(COMMAND_SHOW_KEYS)->trigger();

    panel->resize(panel->size() + QSize(700, 450));  // by hand
    QCOMPARE(panel->Zoom(), ZOOM_FIT);
    QVERIFY(panel->Action(COMMAND_ZOOM_FIT)->isChecked());
    QVERIFY(!panel->Action(COMMAND_ZOOM_FIT + ZOOM_1X)->isChecked());
    // After a resize by hand the zoom is Fit, so the panel must grow with the window.
    QVERIFY(panel->Panel()->width() > oneX.width());

    panel->Action(COMMAND_ZOOM_FIT)->trigger();  // as large as the screen allows
    const QRect screen = panel->screen()->availableGeometry();
    QVERIFY(panel->frameGeometry().width() <= screen.width());
    QVERIFY(panel->frameGeometry().height() <= screen.height());
    // What the window needs beyond its stage, such as the menu bar and status bar; it does not
    // scale with the panel.
    const QSize chrome = panel->size() - panel->centralWidget()->size();
    const QSize next = PanelAreaForScale((shownFactor() + 1) / ratio, false) + chrome;
    // The next whole factor would overflow the screen in at least one direction, so Fit has taken
    // the largest one.
    QVERIFY(next.width() > screen.width() || next.height() > screen.height());

    panel->Action(COMMAND_FULL_SCREEN)->trigger();
    // The window system may change the state later than the call, so the test waits for it.
    QTRY_VERIFY(panel->FullScreen());
    QVERIFY(panel->Action(COMMAND_FULL_SCREEN)->isChecked());
    QVERIFY(panel->menuBar()->isHidden());
    // The stage is compared with the whole screen, not with the smaller area free for windows.
    QTRY_COMPARE(panel->centralWidget()->size(), panel->screen()->geometry().size());
    panel->Action(COMMAND_FULL_SCREEN)->trigger();  // F11 again
    QTRY_VERIFY(!panel->FullScreen());
    QVERIFY(!panel->menuBar()->isHidden());
  }

  // Makes the choices in one window, closes it, and expects a second window to come up with them.
  void viewSettingsAreKeptForTheNextRun() {
    {
      auto panel = NewPanel(false);
      panel->Action(COMMAND_ZOOM_FIT + ZOOM_2X)->trigger();
      panel->Action(COMMAND_SHOW_KEYS)->trigger();
      // The pause commands are numbered by their seconds, so + 5 is "&5 s", while MovieEndPause()
      // counts in milliseconds.
      panel->Action(COMMAND_END_PAUSE + 5)->trigger();
      QCOMPARE(MovieEndPause(), 5000);
      panel->close();
      QtHostAttach(nullptr, nullptr);
    }
    // The pause is held outside the window, so without this zero the 5000 below could be left over
    // from the first window and not read from the settings.
    SetMovieEndPause(0);
    auto panel = std::make_unique<FrontPanelWindow>(DemoOptions{});
    // Called before show(), so the window comes up in its restored state.
    panel->RestoreWindow();
    panel->show();
    QCOMPARE(panel->Zoom(), ZOOM_2X);
    QVERIFY(panel->CaptionsShown());
    QVERIFY(panel->Action(COMMAND_SHOW_KEYS)->isChecked());
    QCOMPARE(MovieEndPause(), 5000);
    QVERIFY(panel->Action(COMMAND_END_PAUSE + 5)->isChecked());
    QCOMPARE(panel->Panel()->size(), QSize(1150, 740));
  }

  void aFirstRunPausesThreeSecondsAtTheEndOfAMovie() {
    QSettings().clear();
    // init() has set the pause to 0, so the default found below must come from making the window
    // without a saved value.
    auto panel = NewPanel(false);
    QCOMPARE(MovieEndPause(), DEFAULT_MOVIE_END_PAUSE_MS);
    QVERIFY(panel->Action(COMMAND_END_PAUSE + 3)->isChecked());
  }

  void keysShowPressedForAtLeastTheirShownTimeWhateverTheSource() {
    // Needed because the movie written below goes into the current directory.
    FolderOfItsOwn folder;
    auto panel = NewPanel(false);
    KeyButton* enter = panel->Button(23);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(panel.get(), &press);
    // LooksPressed() changes with the event itself, DrawnPressed() with the next repaint, so the
    // first is checked at once and the second is waited for.
    QVERIFY(enter->LooksPressed());
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(panel.get(), &release);
    QVERIFY(enter->LooksPressed());  // a quick tap still shows
    QTRY_VERIFY_WITH_TIMEOUT(enter->DrawnPressed(), 1000);
    QTRY_VERIFY_WITH_TIMEOUT(!enter->LooksPressed(), 1000);
    QTRY_VERIFY_WITH_TIMEOUT(!enter->DrawnPressed(), 1000);  // its picture comes up without a display change
    // With a display change the picture comes up in the same repaint.
    QApplication::sendEvent(panel.get(), &press);
    QApplication::sendEvent(panel.get(), &release);
    QTRY_VERIFY_WITH_TIMEOUT(enter->DrawnPressed(), 1000);
    QTRY_VERIFY_WITH_TIMEOUT(!enter->LooksPressed(), 1000);
    // The key no longer looks pressed but its picture may still be down. A changed display brings
    // a repaint, and after a single round of events the key must already be drawn up.
    FillPattern(3);
    SetDisplayPage(DISPLAY_PAGE_FRAME_BUFFER);
    panel->Present();
    QCoreApplication::processEvents();
    QVERIFY(!enter->DrawnPressed());

    KeyButton* f2 = panel->Button(2);
    QTest::mouseClick(f2, Qt::LeftButton);
    // The mouse button is up again, but the click was so short that the key must go on looking
    // pressed for its shown time.
    QVERIFY(!f2->IsDown());
    QVERIFY(f2->LooksPressed());
    QTRY_VERIFY_WITH_TIMEOUT(!f2->LooksPressed(), 1000);

    // A movie's key shows as it is put: "5" at frame 1.
    QFile movie(MOVIE_FILE_NAME);
    QVERIFY(movie.open(QIODevice::WriteOnly));
    // The length is given because the bytes contain zeros, and a C string would end at the first
    // of them.
    movie.write(QByteArray("\x0e\x01\x00\x00\x00", 5));
    movie.close();
    // The long pause keeps the movie playing after its one key, so the last trigger below stops it
    // and does not start it anew.
    SetMovieEndPause(3000);
    panel->Action(COMMAND_MOVIE_PLAY)->trigger();
    KeyButton* five = panel->Button(14);
    QTRY_VERIFY_WITH_TIMEOUT(five->LooksPressed(), 2000);
    QTRY_VERIFY_WITH_TIMEOUT(!five->LooksPressed(), 1000);
    panel->Action(COMMAND_MOVIE_PLAY)->trigger();
  }

  void captionsNameTheKeysAndFade() {
    auto panel = NewPanel(false);
    panel->Action(COMMAND_SHOW_KEYS)->trigger();
    QVERIFY(panel->Captions()->isVisible());
    // The text goes along with the key, as it would from a real keyboard; function keys have none.
    const struct {
      int key;
      const char* text;
    } typed[] = {{Qt::Key_F1, ""}, {Qt::Key_5, "5"}, {Qt::Key_Return, "\r"}, {Qt::Key_S, "s"}};
    for (const auto& key : typed) {
      QKeyEvent press(QEvent::KeyPress, key.key, Qt::NoModifier, key.text);
      QApplication::sendEvent(panel.get(), &press);
    }
    QTest::mouseClick(panel->Button(0), Qt::LeftButton);
    QCOMPARE(panel->Captions()->Captions(), (QStringList{"F1", "5", "ENTER", "START STOP", "POWER"}));
    KeyButton* up = panel->Button(20);
    QTest::mousePress(up, Qt::LeftButton);
    // Calling the timer's function directly saves waiting for nine real repeats. With the first
    // press they make ten events, which the captions split into seven plain ones and three of a
    // held key.
    for (int repeat = 0; repeat < 9; ++repeat) up->RepeatTimerExpired();
    QTest::mouseRelease(up, Qt::LeftButton);
    // mid(5) skips the five captions checked above; they are still shown because far less than
    // their time has passed.
    QCOMPARE(panel->Captions()->Captions().mid(5), (QStringList{"UP x7", "UP held x3"}));
    // Showing and fading take the sum of the two times; the extra second is for a slow machine.
    QTRY_VERIFY_WITH_TIMEOUT(panel->Captions()->Captions().isEmpty(),
                             CAPTION_SHOWN_MS + CAPTION_FADE_MS + 1000);
    panel->Action(COMMAND_SHOW_KEYS)->trigger();
    QVERIFY(!panel->Captions()->isVisible());
  }

  void badgeShowsRecordingAndPlayingAndFlashesOnAnIgnoredKey() {
    FolderOfItsOwn folder;
    auto panel = NewPanel(false);
    QVERIFY(!panel->Badge()->isVisible());
    panel->Action(COMMAND_MOVIE_RECORD)->trigger();
    QVERIFY(panel->Badge()->isVisible());
    QCOMPARE(panel->Badge()->Text(), QString("REC"));
    // While recording, a key is accepted, so the badge must not flash.
    QTest::mouseClick(panel->Button(0), Qt::LeftButton);
    QVERIFY(!panel->Badge()->Flashing());
    panel->Action(COMMAND_MOVIE_RECORD)->trigger();
    QVERIFY(!panel->Badge()->isVisible());
    // Removes the event of the click made while recording, so that the count of zero further down
    // is about F3 alone.
    TakeQueuedEvents();
    // Plays the movie recorded just above, from this test's own folder.
    panel->Action(COMMAND_MOVIE_PLAY)->trigger();
    QCOMPARE(panel->Badge()->Text(), QString("PLAY"));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier);
    QApplication::sendEvent(panel.get(), &press);
    QVERIFY(panel->Badge()->Flashing());
    QVERIFY(panel->Button(3)->LooksPressed());  // the key still moves
    QCOMPARE(TakeQueuedEvents().size(), 0u);     // ... but queues nothing
    QTRY_VERIFY(!panel->Badge()->Flashing());
    panel->Action(COMMAND_MOVIE_PLAY)->trigger();
    QVERIFY(!panel->Badge()->isVisible());
  }

  void startHintShowsUntilTheInstrumentIsFirstOn() {
    auto panel = NewPanel(false);
    QVERIFY(panel->StartHint().contains("F12"));
    QVERIFY(panel->StartHint().contains("ON/OFF"));
    // Presenting a page other than the off page is what counts as the instrument being on.
    SetDisplayPage(DISPLAY_PAGE_FRAME_BUFFER);
    panel->Present();
    QVERIFY(panel->StartHint().isEmpty());
    SetDisplayPage(DISPLAY_PAGE_OFF);
    panel->Present();
    QVERIFY(panel->StartHint().isEmpty());  // once on, never again
  }

  void screenshotsAndCopyDisplayAreTheDisplayWithoutBorder() {
    FolderOfItsOwn folder;
    // The bordered window is used on purpose: the screenshot and Copy Display must leave the
    // border out, while the other Copy command keeps it.
    auto panel = NewPanel(true);
    FillPattern(3);
    SetDisplayPage(DISPLAY_PAGE_FRAME_BUFFER);
    panel->Present();
    const QImage display = panel->Lcd()->Image().convertToFormat(QImage::Format_RGB32);
    for (int scale = 1; scale <= 4; ++scale) {
      const QString path = folder.FilePath(QString("shot%1.png").arg(scale));
      QVERIFY(panel->SaveScreenshot(path, scale));
      const QImage saved = QImage(path).convertToFormat(QImage::Format_RGB32);
      // FastTransformation repeats pixels without mixing them, so at scale 3 a display pixel is a
      // 3 x 3 block and the saved file can be compared exactly.
      QCOMPARE(saved, display.scaled(display.size() * scale, Qt::IgnoreAspectRatio,
                                     Qt::FastTransformation));
    }
    panel->Action(COMMAND_COPY_DISPLAY)->trigger();
    QCOMPARE(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), display);
    panel->Action(COMMAND_COPY)->trigger();  // the -d Copy keeps its border, as shown
    QCOMPARE(QGuiApplication::clipboard()->image().size(), panel->LcdPicture().size());
    // 320 pixels of display and at least one of border on either side.
    QVERIFY(panel->LcdPicture().width() >= 322);
  }

  void aScreenshotOnAFullDiskSaysSoAndKeepsTheOlderOne() {
    FolderOfItsOwn folder;
    auto panel = NewPanel(false);
    FillPattern(2);
    SetDisplayPage(DISPLAY_PAGE_FRAME_BUFFER);
    panel->Present();
    const QString path = folder.FilePath("shot.png");
    // This first picture, saved while there is room, is the older file that must survive.
    QVERIFY(panel->SaveScreenshot(path, 1));
    QFile older(path);
    QVERIFY(older.open(QIODevice::ReadOnly));
    const QByteArray before = older.readAll();
    older.close();
    // The warning is answered as a user would.
    QString warning;
    QTimer answer;
    // SaveScreenshot waits inside its message box, whose own event loop still runs this timer. The
    // text is kept before the box is closed, because it is checked after the call.
    QObject::connect(&answer, &QTimer::timeout, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        warning = box->text();
        box->accept();
      }
    });
    answer.start(10);
    // A file-size limit is a full disk as the writer sees it.
    struct rlimit saved {};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Writing past the limit raises SIGXFSZ, which would end the test program. With the signal
    // ignored, the write fails with EFBIG instead, and that is the error the warning must name.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = saved;
    // Just the soft limit is lowered; with the hard limit left alone it can be raised again
    // afterwards.
    limited.rlim_cur = 100;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const bool saved4 = panel->SaveScreenshot(path, 4);
    // The limit and the signal are put back before anything is checked, since a failing check
    // returns from the test and would leave them in force for the tests after it.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    QVERIFY(!saved4);
    QVERIFY2(warning.contains(QString::fromLocal8Bit(std::strerror(EFBIG))), qPrintable(warning));
    QVERIFY(older.open(QIODevice::ReadOnly));
    QCOMPARE(older.readAll(), before);
    // The failed attempt must leave no half-written or temporary file beside the older picture.
    QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files), QStringList{"shot.png"});
  }

  void aGifHoldsEveryDisplayChangeWithItsDelay() {
    FolderOfItsOwn folder;
    auto panel = NewPanel(false);
    const QString path = folder.FilePath("demo.gif");
    // The times are passed in, in milliseconds, so the delays do not depend on how fast the test
    // runs.
    panel->PresentAt(900);
    QVERIFY(panel->StartGifAt(path, 3, 900));
    QVERIFY(panel->Action(COMMAND_RECORD_GIF)->isChecked());
    std::vector<QImage> shown = {panel->Lcd()->DisplayPicture(1)};  // the off page
    const std::uint32_t times[] = {1000, 1500, 1550, 2200, 2210, 3000};
    for (std::size_t step = 0; step < std::size(times); ++step) {
      SetDisplayPage(DISPLAY_PAGE_FRAME_BUFFER);
      for (int i = 0; i < SCREEN_WIDTH * SCREEN_HEIGHT; ++i) {
        // Every sixteenth row is red, and the red rows move up by three with each step: rows 0,
        // 16, 32 at first, then 13, 29, 45. So each step changes the display, though not all of
        // it.
        FrameBuffer[i] = (i / 320 + step * 3) % 16 == 0 ? COLOUR_RED : 15;
      }
      panel->PresentAt(times[step]);
      // Shown for 10 ms only: left out, the next picture takes its place.
      if (step != 3) shown.push_back(panel->Lcd()->DisplayPicture(1));
    }
    // The closing time sets how long the last picture is shown.
    QVERIFY(panel->StopGifAt(3500));
    QVERIFY(!panel->Action(COMMAND_RECORD_GIF)->isChecked());

    int error = 0;
    GifFileType* gif = DGifOpenFileName(QFile::encodeName(path).constData(), &error);
    QVERIFY(gif != nullptr);
    QCOMPARE(DGifSlurp(gif), GIF_OK);
    QCOMPARE(QSize(gif->SWidth, gif->SHeight), QSize(960, 720));
    // The off page and five of the six steps make six pictures.
    QCOMPARE(gif->ImageCount, int(shown.size()));
    // The canvas is kept from picture to picture, because one may cover just the rectangle that
    // changed; drawing it over the earlier ones gives what a viewer would see.
    QImage canvas(960, 720, QImage::Format_RGB32);
    // GIF delays count hundredths of a second: 900 to 1000 ms is 10, 1000 to 1500 is 50. The
    // picture shown from 2200 to 2210 is left out and its time goes to the next one, so 2200 to
    // 3000 gives 80. The sum is 260, the whole 2.6 seconds from 900 to 3500.
    const int delays[] = {10, 50, 5, 65, 80, 50};
    for (int i = 0; i < gif->ImageCount; ++i) {
      const SavedImage& image = gif->SavedImages[i];
      const GifImageDesc& desc = image.ImageDesc;
      for (int y = 0; y < desc.Height; ++y) {
        for (int x = 0; x < desc.Width; ++x) {
          // RasterBits holds colour indices row by row, desc.Width to a row, which the file's
          // shared colour table turns into colours.
          const GifColorType& colour = gif->SColorMap->Colors[image.RasterBits[y * desc.Width + x]];
          canvas.setPixel(desc.Left + x, desc.Top + y, qRgb(colour.Red, colour.Green, colour.Blue));
        }
      }
      QCOMPARE(canvas, shown[i].scaled(960, 720, Qt::IgnoreAspectRatio, Qt::FastTransformation));
      GraphicsControlBlock control{};
      // The delay is stored in an extension block beside the picture, so it is read separately.
      QCOMPARE(DGifSavedExtensionToGCB(gif, i, &control), GIF_OK);
      QCOMPARE(control.DelayTime, delays[i]);
    }
    DGifCloseFile(gif, &error);
  }

  void keyboardMapIsTheKeyTable() {
    for (int index = 0; index < PANEL_KEY_COUNT; ++index) {
      const std::string binding = PanelKeyboardBinding(index);
      // The backlight key has no key of its own; every other key has one.
      QCOMPARE(binding.empty(), index == 7);
    }
    QCOMPARE(PanelKeyboardBinding(22), std::string("Left arrow or Backspace"));
    QCOMPARE(PanelKeyboardBinding(21), std::string("- or ."));
    QCOMPARE(PanelKeyboardBinding(27), std::string("S"));
    QCOMPARE(PanelKeyboardBinding(0), std::string("F12"));
    // Event 120 belongs to key 20, UP, when it is held: the key's number plus 100.
    QCOMPARE(PanelEventCaption(120), std::string("UP held"));
    QCOMPARE(PanelEventCaption(11), std::string("2"));
  }

  void memoryOptionNeedsAFile() {
    DemoOptions options;
    std::string error;
    // The arguments are arrays because argv takes char*, which a string literal does not convert
    // to.
    char program[] = "velkaro-demo";
    char memory[] = "--memory";
    char file[] = "demo.nv";
    char* withFile[] = {program, memory, file};
    QCOMPARE(ParseDemoOptions(3, withFile, &options, &error), 0);
    QCOMPARE(options.memoryFile, std::string("demo.nv"));
    char* withoutFile[] = {program, memory};
    // The array ends after the option and has no closing null, so the parser must go by the count
    // it is given. A result of 2 stands for a refused command line, with the option named in the
    // error.
    QCOMPARE(ParseDemoOptions(2, withoutFile, &options, &error), 2);
    QVERIFY(error.find("--memory") != std::string::npos);
  }
};

// Makes a main() with a QApplication that runs the slots above. The .moc include has to follow,
// since a class with Q_OBJECT defined in a .cpp file needs its generated code in the same file.
QTEST_MAIN(PresentingTest)
#include "presenting_test.moc"
