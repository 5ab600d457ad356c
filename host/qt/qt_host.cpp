#include "host/qt/qt_host.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QLocale>
#include <QMessageBox>
#include <QSocketNotifier>
#include <QTimer>
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/host_boundary.h"
#include "host/line_connection.h"
#include "host/media_module/media_module.h"
#include "host/movie.h"
#include "host/nv_memory_file.h"
#include "host/stick_folder.h"
#include "host/qt/front_panel_window.h"
#include "platform/device.h"

namespace {

struct QtHostState {
  QApplication* application = nullptr;
  FrontPanelWindow* panel = nullptr;
  QTimer* delayTimer = nullptr;
  bool quitRequested = false;
  bool endedBySignal = false;  // a logout or shutdown: no question may hold it up
  QElapsedTimer clock;
  std::string lastMemoryMessage;  // said once, not on every retry
};

QtHostState host;

int ShowMovieMessage(MovieMessage message, const char* title, const char* text) {
  QWidget* parent = host.panel;
  switch (message) {
    case MOVIE_MESSAGE_ASK_DELETE:
      return QMessageBox::warning(parent, title, text, QMessageBox::Yes | QMessageBox::No,
                                  QMessageBox::No) == QMessageBox::Yes
                 ? 1
                 : 0;
    case MOVIE_MESSAGE_NOT_FOUND:
      QMessageBox::critical(parent, title, text, QMessageBox::Ok);
      return 0;
    case MOVIE_MESSAGE_RECORDED_ELSEWHERE:
      QMessageBox::information(parent, title, text, QMessageBox::Ok);
      return 0;
    case MOVIE_MESSAGE_CANNOT_WRITE:
    case MOVIE_MESSAGE_BESIDE_FILE_IGNORED:
      QMessageBox::warning(parent, title, text, QMessageBox::Ok);
      return 0;
  }
  return 0;
}

// SIGTERM, SIGINT and SIGHUP (a logout, a shutdown, Ctrl+C) end the program as File >
// Exit does. The handler only writes a byte into a pipe; the event loop reads it.
int signalPipe[2] = {-1, -1};

void NoteEndSignal(int) {
  const char byte = 1;
  const ssize_t ignored = write(signalPipe[1], &byte, 1);
  (void)ignored;
}

void EndOnSignals() {
  if (signalPipe[0] >= 0 || pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  // Lives as long as the program.
  auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read);
  QObject::connect(notifier, &QSocketNotifier::activated, [] {
    char bytes[16];
    while (read(signalPipe[0], bytes, sizeof bytes) > 0) {
    }
    // A question or message open now is closed unanswered, as a logout would close it.
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (window->isModal() && window->isVisible()) window->close();
    }
    host.endedBySignal = true;
    if (host.panel != nullptr) host.panel->close();  // as File > Exit: a GIF is finished
    QtHostRequestQuit();
  });
  struct sigaction action {};
  action.sa_handler = NoteEndSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

// Created at first use and then reused. Each start gives one expiry, passed to DelayTimerExpired.
QTimer& DelayTimer() {
  if (host.delayTimer == nullptr) {
    host.delayTimer = new QTimer;
    host.delayTimer->setSingleShot(true);
    host.delayTimer->setTimerType(Qt::PreciseTimer);
    QObject::connect(host.delayTimer, &QTimer::timeout, [] { DelayTimerExpired(); });
  }
  return *host.delayTimer;
}

}  // namespace

void QtHostAttach(QApplication* application, FrontPanelWindow* panel) {
  host.application = application;
  host.panel = panel;
  host.quitRequested = false;
  if (panel != nullptr) QObject::connect(panel, &FrontPanelWindow::Closed, [] { QtHostRequestQuit(); });
  SetMovieMessageHandler(ShowMovieMessage);
  if (panel != nullptr) EndOnSignals();
}

// Can be called from a window's event handler: the window is deleted only after that handler has
// returned.
void QtHostRequestQuit() { host.quitRequested = true; }

bool QtHostQuitRequested() { return host.quitRequested; }

void HostPresent(const DisplayArea& changed, const DisplayRows& rows) {
  if (host.panel != nullptr) host.panel->Present(changed, &rows);
}

void ReportMemoryFailure(const std::string& message) {
  // Compares with the last message only, so the sequence A, A, B, A is reported three times.
  if (message == host.lastMemoryMessage) return;
  host.lastMemoryMessage = message;
  std::fprintf(stderr, "velkaro-demo: %s\n", message.c_str());
  if (host.panel != nullptr) host.panel->ShowNotice(QString::fromStdString(message));
}

void HostWaitAndDispatch() {
  // The instrument waits: the memory goes to its file if it changed (at most once a second).
  if (KeepingNvMemory() && KeyQueueCount() == 0) {
    // Elapsed time counts from the first wait that gets here.
    if (!host.clock.isValid()) host.clock.start();
    std::string message;
    if (KeepNvMemoryIfChanged(static_cast<std::uint32_t>(host.clock.elapsed()), &message) == 0) {
      ReportMemoryFailure(message);
    }
  }
  // Sleeps until an event arrives; an expiring delay timer wakes it too.
  QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  // No event loop runs above the instrument, so objects scheduled for deletion (a closed
  // enlarged display, a message box) are deleted here.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  if (host.quitRequested) HostQuit();
}

// Handles what is already queued and returns without waiting, and leaves the memory file alone.
void HostDispatchPending() {
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  if (host.quitRequested) HostQuit();
}

int HostStartDelayTimer(std::uint32_t milliseconds) {
  // QTimer takes an int: 3000000000 ms would turn negative and is limited to 2147483647. Starting
  // a running timer restarts it.
  DelayTimer().start(static_cast<int>(qMin<std::uint32_t>(milliseconds, INT32_MAX)));
  return 1;
}

void HostStopDelayTimer() {
  if (host.delayTimer != nullptr) host.delayTimer->stop();
}

void HostQuit() {
  std::string message;
  if (KeepNvMemoryNow(&message) == 0) {
    std::fprintf(stderr, "velkaro-demo: %s\n", message.c_str());
    // What was stored since the last write is lost: the user hears of it before the end.
    if (host.application != nullptr && !host.endedBySignal) {
      QMessageBox::warning(nullptr, "Memory file",
                           QString::fromStdString(message + "\n\nWhat was stored since the last "
                                                            "write is not kept."));
    }
  }
  // A recording is put in place as its stop would (it is written beside its name until then).
  if (MovieMode() == MOVIE_RECORDING) MovieRecord();
  SetMovieMessageHandler(nullptr);
  delete host.delayTimer;
  host.delayTimer = nullptr;
  delete host.panel;
  host.panel = nullptr;
  delete host.application;
  host.application = nullptr;
  std::fflush(nullptr);
  std::exit(0);
}

// The PDF writer is in the media module, loaded at the first report; without it the stick
// gets the other formats and the status line says why the PDF is missing.
int HostRenderReportPdf(const StickReport& report, std::vector<std::uint8_t>& pdf) {
  pdf.clear();
  std::string error;
  const MediaFunctions* media = MediaModule(&error);
  if (media == nullptr) {
    if (host.panel != nullptr) host.panel->ShowNotice(QString::fromStdString("No PDF written: " + error));
    return 0;
  }
  return media->renderReportPdf(report, pdf);
}

int HostUserLanguage() {
  switch (QLocale::system().language()) {
    case QLocale::Russian: return 246;
    case QLocale::German: return 247;
    case QLocale::Italian: return 248;
    case QLocale::French: return 249;
    // Any other system language gets 245.
    default: return 245;
  }
}

HostDateTime HostLocalTime() {
  // Date and time come from one reading; two readings around midnight could pair the old date with
  // the new time.
  const QDateTime now = QDateTime::currentDateTime();
  const QDate date = now.date();
  const QTime time = now.time();
  return HostDateTime{date.year(), date.month(), date.day(),
                      time.hour(), time.minute(), time.second()};
}

