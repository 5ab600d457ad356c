#pragma once

// The host boundary: the only way the instrument logic reaches the desktop. Each back end
// (host/qt, host/headless, host/web) implements these functions; nothing else in the instrument
// knows which one runs.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/stick_report.h"

// A rectangle of the display in pixels; a width or height of 0 is no area.
struct DisplayArea {
  std::uint32_t x;
  std::uint32_t y;
  std::uint32_t width;
  std::uint32_t height;
};

// Rows of the display, bit y % 64 of word y / 64 for row y (240 rows).
struct DisplayRows {
  std::uint64_t words[4];
};

inline bool HasRow(const DisplayRows& rows, std::uint32_t y) { return (rows.words[y / 64] >> (y % 64) & 1) != 0; }

// Shows the frame buffer in the LCD view (and in the enlarged display when it is open), or
// black while the display page is the off page. changed is the smallest rectangle around
// every cell written since the last present: the back end copies and repaints only the
// cells in it that differ from what it shows, and nothing at all when none differs. rows
// are the rows of those cells: the rows between them need no look (a menu step writes its
// two items and a line far below them). A new display page is shown whole.
void HostPresent(const DisplayArea& changed, const DisplayRows& rows);

// Blocks until at least one host event is pending, then dispatches every pending event in
// arrival order. A request to quit ends the program with status 0 from inside this call.
void HostWaitAndDispatch();

// Dispatches the host events that are pending now, in arrival order, without waiting for
// one. A request to quit ends the program as in HostWaitAndDispatch.
void HostDispatchPending();

// One-shot timer for DelayMs: on expiry the back end calls DelayTimerExpired(). Returns 0
// when the timer cannot be started.
int HostStartDelayTimer(std::uint32_t milliseconds);
void HostStopDelayTimer();

// Ends the program with status 0, wherever the instrument logic is.
[[noreturn]] void HostQuit();

// The host user's language as a LANGUAGE value: 245 English, 246 Russian, 247 German,
// 248 Italian, 249 French; 245 for any other language.
int HostUserLanguage();

struct HostDateTime {
  int year;
  int month;  // 1..12
  int day;
  int hour;
  int minute;
  int second;
};
HostDateTime HostLocalTime();

// An acquisition as the sampler of the instrument takes it: the settings a real pulse
// generator and receiver get. The host answers it from the line under test it has
// connected.
enum HostLinePath : int {
  HOST_PATH_L1 = 0,           // pulse and receive on pair L1
  HOST_PATH_L2 = 1,           // on pair L2
  HOST_PATH_CROSSTALK = 2,    // pulse L1, receive L2 (near-end crosstalk)
  HOST_PATH_L1_MINUS_L2 = 3,  // both pairs, the receiver takes the difference
};
struct HostAcquisitionRequest {
  double pulseSeconds;      // PULSE
  double gainDb;            // GAIN
  double secondsPerSample;  // from RANGE and the velocity in use; sample 0 is the launch
  double sourceOhms;        // IMPED
  int averaged;             // acquisitions averaged (SMOOTH)
  int path;                 // a HostLinePath
  double arcingVolts;       // high voltage on the pair during the acquisition; 0 = off
};
// Fills count samples (16-bit, in the units of the recorded waveform) and returns 1, or
// returns 0 and leaves samples untouched when no line is connected.
int HostAcquire(const HostAcquisitionRequest& request, std::int16_t* samples, int count);

// The USB stick, which on the desktop is a folder the user chose. Folders are given from
// the stick's root with '/' between levels ("VELKARO/RESULT"); file names are single
// names without a folder. Every operation reports one of these.
enum HostStickStatus : int {
  HOST_STICK_OK = 0,
  HOST_STICK_NO_DEVICE = 1,    // no stick inserted
  HOST_STICK_NO_FOLDER = 2,    // the folder asked for is not on the stick
  HOST_STICK_READ_ERROR = 3,
  HOST_STICK_WRITE_ERROR = 4,  // also a stick that refuses writing
  HOST_STICK_FULL = 5,
  HOST_STICK_REMOVED = 6,      // the stick went away while it was in use
};

bool HostStickPresent();
// The regular files directly in folder whose names a file may have on the stick (see
// host/stick_folder.h), sorted by name.
int HostStickListFiles(const std::string& folder, std::vector<std::string>& names);
// Reads the whole file, or its first limit + 1 bytes when it is longer (so that the caller
// sees that it is too long without reading a huge file).
int HostStickReadFile(const std::string& folder, const std::string& name, std::size_t limit,
                      std::vector<std::uint8_t>& data);
// Writes the file beside its final name and renames it into place, so that a failed write
// leaves the file that was there before, or none, and never a part of the new one.
int HostStickWriteFile(const std::string& folder, const std::string& name,
                       const std::vector<std::uint8_t>& data);
// Makes the folder and every folder above it that is missing.
int HostStickMakeFolder(const std::string& folder);

// A one-page PDF of the report; 0 when this host cannot make PDF files.
int HostRenderReportPdf(const StickReport& report, std::vector<std::uint8_t>& pdf);
