// velkaro-damage-count: screen updates of a program's window, seen by the X server.
//
//   velkaro-damage-count start TITLE PROGRAM [ARGS...]
//     starts PROGRAM and prints "pid P mapped M painted F window W": the milliseconds from
//     the start to the mapping of its top-level window titled TITLE and to the first update
//     of that window, and the window's id. The program keeps running.
//   velkaro-damage-count count WINDOW SECONDS
//     prints "UPDATES PIXELS": the number of updates of the window (by id) in the next SECONDS,
//     and the pixels they covered (each update's area as the server reported it).
//
// An update is one damage report: the server reports a window's damage once and again only
// after it has been taken, so drawing that comes in one burst counts once.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/Xfixes.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

long MillisecondsSince(Clock::time_point start) {
  return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

std::string WindowTitle(Display* display, Window window) {
  XTextProperty property;
  std::string title;
  if (XGetWMName(display, window, &property) != 0 && property.value != nullptr) {
    title.assign(reinterpret_cast<const char*>(property.value), property.nitems);
    XFree(property.value);
  }
  return title;
}

// Waits up to the deadline for the next event; false when none came.
bool NextEvent(Display* display, XEvent& event, Clock::time_point deadline) {
  while (XPending(display) == 0) {
    const long left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    pollfd descriptor{ConnectionNumber(display), POLLIN, 0};
    poll(&descriptor, 1, static_cast<int>(left));
  }
  XNextEvent(display, &event);
  return true;
}

int Start(Display* display, int damageEvent, const char* title, char** program) {
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, False);
  fcntl(ConnectionNumber(display), F_SETFD, FD_CLOEXEC);
  const Clock::time_point start = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    // The caller reads this tool's output to its end: the program must not hold it open.
    const int quiet = open("/dev/null", O_WRONLY);
    if (quiet >= 0) dup2(quiet, STDOUT_FILENO);
    execvp(program[0], program);
    std::perror(program[0]);
    _exit(127);
  }
  // Every top-level window the program creates is watched from its creation, so that no
  // paint can come before the watch; the title is known by the time it is mapped.
  std::map<Window, Damage> watched;
  Window target = 0;
  long mapped = -1;
  const Clock::time_point deadline = start + std::chrono::seconds(20);
  XEvent event;
  while (NextEvent(display, event, deadline)) {
    if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
      const Window window = event.xcreatewindow.window;
      watched[window] = XDamageCreate(display, window, XDamageReportNonEmpty);
    } else if (event.type == MapNotify && target == 0 && WindowTitle(display, event.xmap.window) == title) {
      target = event.xmap.window;
      mapped = MillisecondsSince(start);
    } else if (event.type == damageEvent + XDamageNotify) {
      const auto* damage = reinterpret_cast<XDamageNotifyEvent*>(&event);
      XDamageSubtract(display, damage->damage, None, None);
      if (damage->drawable == target && target != 0) {
        std::printf("pid %d mapped %ld painted %ld window %lu\n", static_cast<int>(pid), mapped,
                    MillisecondsSince(start), static_cast<unsigned long>(target));
        return 0;
      }
    }
  }
  std::fprintf(stderr, "no window titled '%s' was painted within 20 s\n", title);
  return 1;
}

int Count(Display* display, int damageEvent, Window window, double seconds) {
  const Damage damage = XDamageCreate(display, window, XDamageReportNonEmpty);
  XSync(display, False);
  // Whatever was pending when the watch began is taken first and not counted.
  XDamageSubtract(display, damage, None, None);
  XSync(display, False);
  XEvent event;
  while (XPending(display) != 0) XNextEvent(display, &event);
  long updates = 0;
  long long pixels = 0;
  const XserverRegion parts = XFixesCreateRegion(display, nullptr, 0);
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(static_cast<long>(seconds * 1000));
  while (NextEvent(display, event, deadline)) {
    if (event.type != damageEvent + XDamageNotify) continue;
    XDamageSubtract(display, damage, None, parts);
    int count = 0;
    XRectangle* rectangles = XFixesFetchRegion(display, parts, &count);
    for (int i = 0; i < count; ++i) pixels += static_cast<long long>(rectangles[i].width) * rectangles[i].height;
    if (rectangles != nullptr) XFree(rectangles);
    ++updates;
  }
  XFixesDestroyRegion(display, parts);
  std::printf("%ld %lld\n", updates, pixels);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const bool start = argc >= 4 && std::strcmp(argv[1], "start") == 0;
  const bool count = argc == 4 && std::strcmp(argv[1], "count") == 0;
  if (!start && !count) {
    std::fprintf(stderr, "usage: %s start TITLE PROGRAM [ARGS...] | count WINDOW SECONDS\n", argv[0]);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "cannot open the X display\n");
    return 1;
  }
  int damageEvent = 0, damageError = 0;
  if (XDamageQueryExtension(display, &damageEvent, &damageError) == 0) {
    std::fprintf(stderr, "the X server has no DAMAGE extension\n");
    return 1;
  }
  if (start) return Start(display, damageEvent, argv[2], argv + 3);
  return Count(display, damageEvent, std::strtoul(argv[2], nullptr, 0), std::atof(argv[3]));
}
