#pragma once

// The services through which the instrument logic sees its hardware: the key queue and
// key codes, the tick counter and seconds clock, the non-volatile memory and the hardware
// hooks. The host shell emulates the hardware behind them.

#include <cstdint>

#include "platform/host_boundary.h"
#include "platform/nv_layout.h"

// A front-panel button index 0..27 (0 = power), or 100 + index for a held arrow.
using KeyEvent = std::int32_t;

constexpr KeyEvent KEY_EVENT_POWER = 0;
constexpr KeyEvent KEY_EVENT_ESC = 25;
constexpr KeyEvent KEY_EVENT_HELD = 100;  // added to an arrow's index while it is held
constexpr int KEY_BUTTON_COUNT = 28;

// Key codes returned by GetKey. 0 means no key to act on.
constexpr std::uint32_t KEY_NONE = 0;
constexpr std::uint32_t KEY_HELP = 17;
constexpr std::uint32_t KEY_UP = 18;
constexpr std::uint32_t KEY_DOWN = 19;
constexpr std::uint32_t KEY_LEFT = 20;
constexpr std::uint32_t KEY_RIGHT = 21;
constexpr std::uint32_t KEY_ENTER = 22;
constexpr std::uint32_t KEY_ESC = 23;
constexpr std::uint32_t KEY_START_STOP = 27;
constexpr std::uint32_t KEY_MARKER = 31;
constexpr std::uint32_t KEY_0 = 48;
constexpr std::uint32_t KEY_1 = 49;
constexpr std::uint32_t KEY_2 = 50;
constexpr std::uint32_t KEY_3 = 51;
constexpr std::uint32_t KEY_4 = 52;
constexpr std::uint32_t KEY_5 = 53;
constexpr std::uint32_t KEY_6 = 54;
constexpr std::uint32_t KEY_7 = 55;
constexpr std::uint32_t KEY_8 = 56;
constexpr std::uint32_t KEY_9 = 57;
constexpr std::uint32_t KEY_POWER = 64;
constexpr std::uint32_t KEY_F1 = 65;
constexpr std::uint32_t KEY_F2 = 66;
constexpr std::uint32_t KEY_F3 = 67;
constexpr std::uint32_t KEY_F4 = 68;
constexpr std::uint32_t KEY_F5 = 69;
constexpr std::uint32_t KEY_F6 = 70;
constexpr std::uint32_t KEY_LONG = 4096;  // added to an arrow's code while it is held
constexpr std::uint32_t KEY_UP_LONG = 4114;
constexpr std::uint32_t KEY_DOWN_LONG = 4115;
constexpr std::uint32_t KEY_LEFT_LONG = 4116;
constexpr std::uint32_t KEY_RIGHT_LONG = 4117;

enum FirmwareStateValue : std::int32_t {
  FW_OFF = 0,
  FW_RUNNING = 1,
  FW_STOPPING = 2,
  FW_RESTART = 3,
};

// --- Key queue (firmware side) ---------------------------------------------------------
std::uint32_t GetKey();
int KeyAvailable();
int IdlePoll();
std::uint32_t KeyCodeOfEvent(KeyEvent event);  // the translation table, without side effects

// --- Key queue (host side) -------------------------------------------------------------
void KeyPut(KeyEvent event);
KeyEvent KeyGetEvent();
int KeyQueueCount();  // events waiting; for the host loop and tests

// Sees every event that KeyPut is given, before it is queued: the host shell's movie
// recorder. One observer at a time; nullptr removes it. The observer belongs to the host,
// so the instrument's resets keep it.
using KeyObserver = void (*)(KeyEvent event);
void SetKeyObserver(KeyObserver observer);

// Called by IdlePoll whenever the seconds clock has moved on since its last pass: the
// screen furniture refreshes the battery symbol from it. nullptr removes it; the key
// queue's reset does too.
using IdleSecondHook = void (*)();
void SetIdleSecondHook(IdleSecondHook hook);

// --- Ticks, clock, delays ---------------------------------------------------------------
std::uint32_t GetTicks();     // 10 ms units, advancing in steps of 5
std::uint32_t GetClock();     // seconds since 2000-01-01 00:00:00
void SetClock(std::uint32_t seconds);
void DelayMs(std::uint32_t milliseconds);
void TickAdvance();           // the 50 ms host timer
void ClockAdvance();          // the 1000 ms host timer
void DelayTimerExpired();     // the host's one-shot delay timer fired

// Processes host events: presents a changed frame buffer, blocks until at least one host
// event is pending and dispatches all of them. What a waiting service does when the
// instrument has nothing to do.
void PumpHostEvents();
// What a waiting service does while the instrument has work in hand (a key waits, or it
// reads the time while handling a key): dispatches the pending host events without
// waiting for one. Asked many times in a row without a key being taken, it waits like
// PumpHostEvents.
void PumpHostEventsWhileBusy();
void NoteKeyTaken();  // a key was taken from the queue: the instrument is not idling
// Whether the host wait now running may leave the 50 ms ticks queued until another event
// comes: the instrument waits in its idle key wait and has not read the ticks since the
// last wait, so a tick alone would only bring it back to the same wait. The queued ticks
// are then dispatched, in order, before the event that ends the wait: every reading of
// the ticks sees what it would have seen. A host whose waking costs more than a timer's
// (the web page) asks it; the others wake at every tick.
bool TicksMayWaitForNextEvent();
void SetWaitingForKey(bool waiting);  // the idle key wait's start and end

// --- Non-volatile memory: 65,536 words, zero at host start ---------------------------------
std::int32_t NvReadWord(std::int32_t offset);  // sign-extended
void NvRead(std::uint16_t* destination, std::int32_t offset, std::int32_t count);
void NvWrite(std::int32_t offset, const std::uint16_t* source, std::int32_t count);
void NvMove(std::int32_t destination, std::int32_t source, std::int32_t count);
const std::uint16_t* NvWords();  // the whole memory, for the dump and tests
// Counts the writes, moves and resets; never goes back, so that a reader who kept a count
// knows that nothing was written since when it is the same.
std::uint32_t NvWriteCount();

// --- Life cycle and hardware --------------------------------------------------------------
extern std::int32_t FirmwareState;
// Power was pressed while a question, an entry or a screen had the keys: the firmware
// stops, and each screen on the way back leaves at once.
bool PowerPressed();
extern std::int32_t BatteryLevel;  // percent; above 100 means charging
extern bool DisplayChanged;
// The smallest rectangle around the cells written since the last present, and their rows.
extern DisplayArea DisplayChangedArea;
extern DisplayRows DisplayChangedRows;
// Drawing calls this for every rectangle of cells it writes (on screen, width and height
// above 0): sets DisplayChanged and widens DisplayChangedArea.
void MarkDisplayChanged(std::uint32_t x, std::uint32_t y, std::uint32_t width, std::uint32_t height);

void RequestRestart();
void GetBootVersion(char* destination);  // 4 bytes: "1.0"

// Hardware hooks: fixed points where the firmware talks to its hardware. Here they do
// nothing but keep the state that the rest of the logic reads back.
void SetBacklight(int mode);
void SetOutputLine(int line, int on);
void HardwareService();
void AcquisitionHook();
void ClockCommit();
int SetEntryIndicator(int mode);  // 0 off, 1 on, 2 toggle; returns the state

// Reads back what the hooks were told; for tests.
int BacklightMode();
int OutputLineState(int line);
int EntryIndicatorState();

// Brings the device services back to host start (queue, ticks, clock, memory, hooks).
void ResetDeviceServices();

// The page the host shows: -1 the off page (black), 0 the frame buffer.
constexpr std::int32_t DISPLAY_PAGE_OFF = -1;
constexpr std::int32_t DISPLAY_PAGE_FRAME_BUFFER = 0;
extern std::int32_t DisplayPage;
void SetDisplayPage(std::int32_t page);
