// velkaro-demo: the VELKARO demonstration in a front-panel window.

#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>
#include <QThreadPool>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fontconfig/fontconfig.h>
#include <string>

#include "host/cable_choice.h"
#include "host/host_main.h"
#include "host/cable_choice.h"
#include "host/nv_memory_file.h"
#include "host/qt/command_line.h"
#include "host/qt/front_panel_window.h"
#include "host/qt/qt_host.h"

namespace {

bool Empty(const char* variable) {
  const char* value = std::getenv(variable);
  return value == nullptr || value[0] == '\0';
}

// Qt aborts with a long message when no window system is there to connect to; a user who
// started the program from a terminal without one is told what to do instead. A platform
// chosen on the command line or in QT_QPA_PLATFORM (offscreen, say) needs no display.
bool NoDisplayToOpen(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0 ||
        std::strncmp(argv[i], "-platform=", 10) == 0 || std::strncmp(argv[i], "--platform=", 11) == 0) {
      return false;
    }
  }
  return Empty("QT_QPA_PLATFORM") && Empty("DISPLAY") && Empty("WAYLAND_DISPLAY");
}

}  // namespace

int main(int argc, char** argv) {
  const int answered = AnswerInformationOptions(argc, argv);
  if (answered >= 0) return answered;

  // Checked before the window system starts, which without a display would abort.
  DemoOptions options;
  std::string error;
  if (ParseDemoOptions(argc, argv, &options, &error) != 0) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  if (NoDisplayToOpen(argc, argv)) {
    std::fprintf(stderr,
                 "velkaro-demo: no display to open the window on: set DISPLAY (for example "
                 "DISPLAY=:0), or use velkaro-headless, which needs none\n");
    return 2;
  }

  // Qt's raster engine splits large fills among the threads of the global pool, one per
  // core, each with a memory arena of its own. The panel's pictures are drawn once per
  // window size and the copies go in bands (band_painting.h): one helper thread is enough.
  QThreadPool::globalInstance()->setMaxThreadCount(1);
  // Its work is done within the start (and again at another window size): it ends 2 s after
  // its last work instead of Qt's 30 s, and with it its stack, its caches of fonts and
  // gradients and the label font's mapping (some 0.4 MB of proportional memory).
  QThreadPool::globalInstance()->setExpiryTimeout(2000);
  // The first text waits for the font configuration, which takes some milliseconds to read:
  // the pool thread reads it while the window system starts, before the panel's pictures.
  QThreadPool::globalInstance()->start([] { FcInit(); });

  // Deleted by the host when the program quits: the instrument never returns here.
  auto* application = new QApplication(argc, argv);
  application->setQuitOnLastWindowClosed(false);
  application->setOrganizationName("velkaro");
  application->setApplicationName("velkaro-demo");
  application->setApplicationVersion(VELKARO_VERSION);

  std::string memoryMessage;
  if (!options.memoryFile.empty()) StartKeepingNvMemory(options.memoryFile, &memoryMessage);
  // A movie keeps the cable it was recorded on and connects it again (the demonstrations).
  RegisterCableMovieHooks();
  std::string cableMessage;
  if (!options.cableFile.empty()) ChooseCable(options.cableFile, cableMessage);

  auto* panel = new FrontPanelWindow(options);
  QtHostAttach(application, panel);
  panel->RestoreWindow();
  panel->show();
  if (!memoryMessage.empty()) {
    std::fprintf(stderr, "velkaro-demo: %s\n", memoryMessage.c_str());
    QMessageBox::warning(panel, "Memory file", QString::fromStdString(memoryMessage));
  }
  if (options.kiosk) {
    QStringList names;
    for (const std::string& name : options.kioskNames) names << QString::fromStdString(name);
    // Once the instrument runs and the window is shown.
    QTimer::singleShot(0, panel, [panel, names] { panel->StartKiosk(names); });
  }
  HostStartInstrument();
}
