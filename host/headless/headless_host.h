#pragma once

// The headless back end: the host boundary over a virtual clock. Waiting advances virtual
// time straight to the next due event (a timer or a scripted input) and dispatches it, so
// a run is deterministic and much faster than real time. Tests link this library.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "gfx/frame_buffer.h"
#include "line/line_model.h"
#include "line/scenario.h"
#include "platform/host_boundary.h"

struct HeadlessSettings {
  HostDateTime localTime{2026, 1, 1, 9, 0, 0};
  int language = 245;  // a LANGUAGE value, as HostUserLanguage reports it
  std::string deviceType;  // the model variant to start as; empty for the default model
  std::shared_ptr<const LineDescription> line;  // the line under test connected; null: none
  std::shared_ptr<const Scenario> scenario;     // or the scenario chosen (before line)
  std::string scenarioFile;                     // where it was read; empty: built in
};

// Brings the instrument and the host back to host start, with these host settings.
void HeadlessReset(const HeadlessSettings& settings = HeadlessSettings{});
// Called by every HeadlessReset, for state kept above the host (a script's menu answers);
// null for none. It stays across resets.
void SetHeadlessResetHook(void (*hook)());
HeadlessSettings& HeadlessCurrentSettings();

// Virtual time since host start, in milliseconds.
std::uint64_t HeadlessNow();

// How often the instrument has waited for the host since host start: an idle loop waits
// once per host event, a loop that spins would not wait at all.
std::uint64_t HeadlessWaitCount();

// The LCD view as last presented: palette indices, black (0) while the off page shows.
const std::uint8_t* HeadlessLcd();
// The text dump of what the LCD view shows: the frame buffer's texts, none while the off
// page shows (a switched-off display shows no text, whatever the frame buffer still holds).
std::string HeadlessShownTexts();
// How many presents changed the LCD view since host start, and the area the last one
// copied: a present in which no cell differs from the view copies nothing and is not counted.
std::uint64_t HeadlessPresentCount();
DisplayArea HeadlessLastPresentedArea();
// Called after every present that changed the LCD view, in the order added (the GIF and
// video recordings). Returns a token for RemoveHeadlessPresentObserver; HeadlessReset
// removes them all.
int AddHeadlessPresentObserver(std::function<void()> observer);
void RemoveHeadlessPresentObserver(int token);

// Input the run feeds to the host. The source is asked for its next event time whenever
// the host waits; at that time the host calls RunDue. A source that has nothing more to
// give returns false from NextTime, and the run ends there.
class HeadlessInput {
 public:
  virtual ~HeadlessInput() = default;
  // The virtual time of the next input, or false when the input is over.
  virtual bool NextTime(std::uint64_t& time) = 0;
  // Carries out the inputs due at the current virtual time.
  virtual void RunDue() = 0;
};

// Runs the whole program from host start (instrument off) with this input until the input
// is over or the program quits. Returns 0, or the status the input asked for.
int HeadlessRunProgram(HeadlessInput& input);

// Runs body inside the host (its waits advance the virtual clock) with this input. Returns
// 1 when body returned, 0 when the input ran out or the program quit first.
int HeadlessRunWith(const std::function<void()>& body, HeadlessInput& input);

// Ends the current run from inside an input step with the given exit status.
[[noreturn]] void HeadlessEndRun(int status);

// Timers an input may start (button repeat timers): the callback runs at now + delay.
// Starting a timer of the same id again replaces it; 0 stops it.
void HeadlessStartTimer(int id, std::uint32_t milliseconds, std::function<void()> callback);
void HeadlessStopTimer(int id);
