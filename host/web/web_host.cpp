// The host boundary in a web browser. The instrument's waits suspend the WebAssembly stack
// (Asyncify) until the page has an event for it; the page queues timer ticks, key presses
// and menu commands, and this file dispatches them in arrival order, as the desktop
// program's event loop does.

#include <emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "gfx/frame_buffer.h"
#include "host/display_image.h"
#include "host/front_panel.h"
#include "platform/host_boundary.h"
#include "host/cable_choice.h"
#include "host/host_main.h"
#include "host/host_timers.h"
#include "host/line_connection.h"
#include "host/movie.h"
#include "host/stick_folder.h"
#include "platform/device.h"

namespace {

// Event codes shared with velkaro_page.js.
enum WebEvent {
  WEB_EVENT_NONE = 0,
  WEB_EVENT_TICK = 1,
  WEB_EVENT_SECOND = 2,
  WEB_EVENT_DELAY = 3,
  WEB_EVENT_KEY_DOWN = 4,      // a: virtual-key code, b: repeat count
  WEB_EVENT_CHARACTER = 5,     // a: character, b: repeat count
  WEB_EVENT_BUTTON_DOWN = 6,   // a: key index
  WEB_EVENT_BUTTON_REPEAT = 7, // a: key index
  WEB_EVENT_BUTTON_UP = 8,     // a: key index
  WEB_EVENT_COMMAND = 9,       // a: menu command
};

// What the canvas shows, as colour indices and in the canvas's byte order (red, green,
// blue, alpha), and the display page it shows.
std::uint8_t shown[SCREEN_WIDTH * SCREEN_HEIGHT];
std::uint32_t canvasPixels[SCREEN_WIDTH * SCREEN_HEIGHT];
int shownPage = DISPLAY_PAGE_OFF - 1;  // none yet: the first present shows its page whole
std::uint32_t paletteRgba[PALETTE_SIZE];

void BuildPalette() {
  for (int i = 0; i < PALETTE_SIZE; ++i) {
    const PaletteColour& colour = Palette[i];
    paletteRgba[i] = 0xFF000000u | std::uint32_t{colour.blue} << 16 |
                     std::uint32_t{colour.green} << 8 | colour.red;
  }
}

}  // namespace

EM_ASYNC_JS(void, WebWaitForEvent, (int ticksMayWait), { await VelkaroPage.nextEvent(ticksMayWait); });
EM_JS(int, WebTakeEvent, (int* a, int* b), { return VelkaroPage.takeEvent(a, b); });
EM_JS(void, WebShowFrame, (const std::uint32_t* pixels, int on, int x, int y, int width, int height),
      { VelkaroPage.showFrame(pixels, on, x, y, width, height); });
EM_JS(void, WebStartDelayTimer, (std::uint32_t milliseconds),
      { VelkaroPage.startDelayTimer(milliseconds); });
EM_JS(void, WebStopDelayTimer, (), { VelkaroPage.stopDelayTimer(); });
EM_JS(void, WebStartButtonRepeat, (int index, int milliseconds),
      { VelkaroPage.startButtonRepeat(index, milliseconds); });
EM_JS(int, WebUserLanguage, (), { return VelkaroPage.userLanguage(); });
EM_JS(void, WebLocalTime, (int* fields), { VelkaroPage.localTime(fields); });
EM_JS(int, WebShowMovieMessage, (int message, const char* title, const char* text),
      { return VelkaroPage.movieMessage(message, UTF8ToString(title), UTF8ToString(text)); });
EM_JS(void, WebMovieStateChanged, (int mode), { VelkaroPage.movieStateChanged(mode); });
EM_JS(void, WebOfferStickFile, (const char* path), { VelkaroPage.offerStickFile(UTF8ToString(path)); });
EM_JS(void, WebShowKey, (int index, int source, const char* caption),
      { VelkaroPage.showKey(index, source, UTF8ToString(caption)); });

namespace {

int ShowMovieMessage(MovieMessage message, const char* title, const char* text) {
  return WebShowMovieMessage(message, title, text);
}

// Every key the audience should see, whether clicked, typed or played from a movie, and
// every key ignored while a movie plays.
void ShowKey(KeyEvent event, PanelKeySource source) {
  const int index = event >= KEY_EVENT_HELD ? event - KEY_EVENT_HELD : event;
  WebShowKey(index, source, PanelEventCaption(event).c_str());
}

void RunCommand(int command) {
  switch (command) {
    case COMMAND_MOVIE_PLAY: MoviePlay(); break;
    case COMMAND_MOVIE_RECORD: MovieRecord(); break;
    case COMMAND_MOVIE_DELETE: MovieDelete(); break;
    default:
      if (command >= COMMAND_KEY_FIRST && command < COMMAND_KEY_FIRST + PANEL_KEY_COUNT) {
        PanelButtonDown(command - COMMAND_KEY_FIRST);
        PanelButtonUp(command - COMMAND_KEY_FIRST);
      }
      break;
  }
  WebMovieStateChanged(MovieMode());
}

void Dispatch(int event, int a, int b) {
  switch (event) {
    case WEB_EVENT_TICK:
      HostTickTimer();
      break;
    case WEB_EVENT_SECOND:
      HostSecondTimer();
      break;
    case WEB_EVENT_DELAY:
      DelayTimerExpired();
      break;
    case WEB_EVENT_KEY_DOWN:
      PanelKeyDown(a, b);
      break;
    case WEB_EVENT_CHARACTER:
      PanelCharacter(a, b);
      break;
    case WEB_EVENT_BUTTON_DOWN:
      PanelButtonDown(a);
      WebStartButtonRepeat(a, BUTTON_FIRST_REPEAT_MS);
      break;
    case WEB_EVENT_BUTTON_REPEAT:
      WebStartButtonRepeat(a, PanelButtonRepeat(a));
      break;
    case WEB_EVENT_BUTTON_UP:
      PanelButtonUp(a);
      WebStartButtonRepeat(a, 0);
      break;
    case WEB_EVENT_COMMAND:
      RunCommand(a);
      break;
    default:
      break;
  }
}

}  // namespace

// --- The host boundary -------------------------------------------------------------------

void HostPresent(const DisplayArea& changed, const DisplayRows& rows) {
  DisplayArea copied{};
  if (DisplayPage != shownPage) {
    shownPage = DisplayPage;
    if (DisplayPage == DISPLAY_PAGE_FRAME_BUFFER) {
      std::memcpy(shown, FrameBuffer, sizeof shown);
    } else {
      std::memset(shown, 0, sizeof shown);
    }
    copied = WHOLE_DISPLAY;
  } else if (DisplayPage == DISPLAY_PAGE_FRAME_BUFFER) {
    copied = CopyChangedCells(FrameBuffer, shown, changed, &rows);
  }
  if (copied.width == 0 || copied.height == 0) return;
  const bool on = DisplayPage == DISPLAY_PAGE_FRAME_BUFFER;
  for (std::uint32_t y = copied.y; y < copied.y + copied.height; ++y) {
    for (std::uint32_t x = copied.x; x < copied.x + copied.width; ++x) {
      const std::uint32_t i = y * SCREEN_WIDTH + x;
      canvasPixels[i] = on ? paletteRgba[shown[i] & (PALETTE_SIZE - 1)] : 0xFF000000u;
    }
  }
  WebShowFrame(canvasPixels, on ? 1 : 0, copied.x, copied.y, copied.width, copied.height);
}

void HostWaitAndDispatch() {
  int a = 0;
  int b = 0;
  int event = WebTakeEvent(&a, &b);
  if (event == WEB_EVENT_NONE) {
    // Waking the program costs far more here than a timer does (the suspended stack is
    // rewound), so in the idle key wait the ticks are left queued for the next event.
    WebWaitForEvent(TicksMayWaitForNextEvent() && MovieMode() == MOVIE_IDLE ? 1 : 0);
    event = WebTakeEvent(&a, &b);
  }
  while (event != WEB_EVENT_NONE) {
    Dispatch(event, a, b);
    event = WebTakeEvent(&a, &b);
  }
}

// The events the page has queued so far; the page adds more only while the program waits.
void HostDispatchPending() {
  int a = 0;
  int b = 0;
  for (int event = WebTakeEvent(&a, &b); event != WEB_EVENT_NONE; event = WebTakeEvent(&a, &b)) {
    Dispatch(event, a, b);
  }
}

int HostStartDelayTimer(std::uint32_t milliseconds) {
  WebStartDelayTimer(milliseconds);
  return 1;
}

void HostStopDelayTimer() { WebStopDelayTimer(); }

void HostQuit() {
  // A page is not quit; the instrument logic never asks for it here (there is no Exit).
  emscripten_force_exit(0);
  std::abort();
}

int HostUserLanguage() { return WebUserLanguage(); }

HostDateTime HostLocalTime() {
  int fields[6] = {2026, 1, 1, 9, 0, 0};
  WebLocalTime(fields);
  return HostDateTime{fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]};
}

// --- What the page asks of the program ----------------------------------------------------

extern "C" {

// (The panel's look and key table reach the page as velkaro_panel.js, before the program.)
EMSCRIPTEN_KEEPALIVE int WebMovieMode() { return MovieMode(); }
EMSCRIPTEN_KEEPALIVE const char* WebMovieFileName() { return MOVIE_FILE_NAME; }
EMSCRIPTEN_KEEPALIVE int WebPanelKeyOfVirtualKey(int virtualKey) {
  for (int i = 0; i < PANEL_KEY_COUNT; ++i) {
    if (virtualKey != 0 && (PanelKeys[i].virtualKey1 == virtualKey || PanelKeys[i].virtualKey2 == virtualKey)) return i;
  }
  return -1;
}
EMSCRIPTEN_KEEPALIVE int WebPanelKeyOfCharacter(int character) {
  for (int i = 0; i < PANEL_KEY_COUNT; ++i) {
    if (character > 0 && (PanelKeys[i].character1 == character || PanelKeys[i].character2 == character)) return i;
  }
  return -1;
}

// The cable list of every host (host/cable_choice.h): "Recorded cable (built in)" first.
EMSCRIPTEN_KEEPALIVE int WebCableCount() { return static_cast<int>(CableChoices().size()); }
EMSCRIPTEN_KEEPALIVE const char* WebCableName(int index) {
  static std::string name;
  const std::vector<CableChoice> choices = CableChoices();
  name = index >= 0 && index < static_cast<int>(choices.size()) ? choices[index].name : "";
  return name.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* WebCableLabel(int index) {
  static std::string label;
  const std::vector<CableChoice> choices = CableChoices(HostUserLanguage() - 245);
  label = index >= 0 && index < static_cast<int>(choices.size()) ? choices[index].label : "";
  return label.c_str();
}
// Connects the cable at index of the list: 1, or 0 (an index off the list).
EMSCRIPTEN_KEEPALIVE int WebChooseCable(int index) {
  const std::vector<CableChoice> choices = CableChoices();
  if (index < 0 || index >= static_cast<int>(choices.size())) return 0;
  std::string error;
  return ChooseCable(choices[index].name, error);
}

}  // extern "C"

// The page's USB stick is a folder of the browser's file system: a file written onto it
// is offered for download, and files uploaded with the page's button are put into it.
constexpr char WEB_STICK_FOLDER[] = "/stick";

int main() {
  RegisterCableMovieHooks();
  BuildPalette();
  std::filesystem::create_directories(std::string(WEB_STICK_FOLDER) + "/VELKARO/RESULT");
  std::filesystem::create_directories(std::string(WEB_STICK_FOLDER) + "/VELKARO/SETUP");
  SetStickFolder(WEB_STICK_FOLDER);
  SetStickWriteObserver([](const std::string& path) { WebOfferStickFile(path.c_str()); });
  SetMovieMessageHandler(ShowMovieMessage);
  SetPanelKeyObserver(ShowKey);
  HostStartInstrument();
}

// The page has no PDF writer; the other formats are written.
int HostRenderReportPdf(const StickReport&, std::vector<std::uint8_t>& pdf) {
  pdf.clear();
  return 0;
}

