// The key queue between the host's buttons and the firmware's key loops, and the
// translation of queued events into firmware key codes.

#include "platform/host_boundary.h"
#include "platform/device.h"

namespace {

constexpr int kQueueSlots = 256;
// The power event while running is replaced by power, ESC, power, ... so that whatever
// screen or dialog is open unwinds back to the host loop.
constexpr int kPowerSequenceLength = 32;

struct KeyQueueState {
  KeyEvent slots[kQueueSlots] = {};
  int head = 0;
  int tail = 0;
  // The queue holds the unwinding sequence of a power event that came while running.
  bool unwinding = false;
};

KeyQueueState queue;

// The second IdlePoll saw last; the idle-second hook runs when it changes.
std::uint32_t idleSecondSeen = 0;
IdleSecondHook idleSecondHook = nullptr;
KeyObserver keyObserver = nullptr;

int NextSlot(int index) { return (index + 1) % kQueueSlots; }

void ReplaceQueueWithPowerSequence() {
  for (int slot = 0; slot < kPowerSequenceLength; ++slot) {
    queue.slots[slot] = slot % 2 == 0 ? KEY_EVENT_ESC : KEY_EVENT_POWER;
  }
  queue.slots[kPowerSequenceLength] = KEY_EVENT_POWER;
  queue.head = kPowerSequenceLength;
  queue.tail = 0;
  queue.unwinding = true;
}

void ReplaceQueueWithOnePower() {
  queue.tail = 0;
  queue.head = 1;
  queue.slots[1] = KEY_EVENT_POWER;
  queue.unwinding = false;
}

}  // namespace

std::int32_t FirmwareState = FW_OFF;

bool PowerPressed() { return FirmwareState == FW_STOPPING; }

void SetKeyObserver(KeyObserver observer) { keyObserver = observer; }

void SetIdleSecondHook(IdleSecondHook hook) { idleSecondHook = hook; }

void KeyPut(KeyEvent event) {
  if (keyObserver != nullptr) keyObserver(event);
  const int next = NextSlot(queue.head);
  if (next == queue.tail) return;  // full: one slot always stays free
  queue.head = next;
  queue.slots[queue.head] = event;
  if (event != KEY_EVENT_POWER) return;
  // While the firmware is still unwinding from an earlier power event, a single power
  // event would stop the unwinding in a screen that ignores power (a message, a text
  // entry), leaving the instrument on behind a display that is no longer refreshed; so the
  // whole sequence is queued again. A second press before the instrument has started
  // still leaves the one power event that starts it.
  const bool unwinding = FirmwareState != FW_OFF && queue.unwinding;
  if (FirmwareState == FW_RUNNING || unwinding) {
    ReplaceQueueWithPowerSequence();
  } else {
    ReplaceQueueWithOnePower();
  }
  FirmwareState = FW_STOPPING;
}

// A restart is a power event that the life cycle answers by starting again.
void RequestRestart() {
  KeyPut(KEY_EVENT_POWER);
  FirmwareState = FW_RESTART;
}

KeyEvent KeyGetEvent() {
  while (queue.head == queue.tail) PumpHostEvents();
  queue.tail = NextSlot(queue.tail);
  NoteKeyTaken();
  return queue.slots[queue.tail];
}

int KeyQueueCount() { return (queue.head - queue.tail + kQueueSlots) % kQueueSlots; }

// A waiting key is work in hand: the answer comes without waiting for the next host event,
// so keys pressed in quick succession are all handled at once. Only with nothing queued
// does the instrument wait for the host.
int KeyAvailable() {
  if (queue.head != queue.tail) {
    PumpHostEventsWhileBusy();
  } else {
    PumpHostEvents();
  }
  return queue.head != queue.tail ? 1 : 0;
}

std::uint32_t KeyCodeOfEvent(KeyEvent event) {
  static constexpr std::uint32_t kButtonCodes[KEY_BUTTON_COUNT] = {
      KEY_POWER, KEY_F1,    KEY_F2, KEY_F3,    KEY_F4,    KEY_F5,   KEY_F6,
      KEY_NONE,  KEY_NONE,  KEY_HELP, KEY_1,   KEY_2,     KEY_3,    KEY_4,
      KEY_5,     KEY_6,     KEY_7,  KEY_8,     KEY_9,     KEY_0,    KEY_UP,
      KEY_MARKER, KEY_LEFT, KEY_ENTER, KEY_RIGHT, KEY_ESC, KEY_DOWN, KEY_START_STOP,
  };
  if (event >= 0 && event < KEY_BUTTON_COUNT) return kButtonCodes[event];
  switch (event) {
    case KEY_EVENT_HELD + 20: return KEY_UP_LONG;
    case KEY_EVENT_HELD + 22: return KEY_LEFT_LONG;
    case KEY_EVENT_HELD + 24: return KEY_RIGHT_LONG;
    case KEY_EVENT_HELD + 26: return KEY_DOWN_LONG;
    default: return KEY_NONE;
  }
}

std::uint32_t GetKey() {
  SetWaitingForKey(true);
  if (KeyAvailable() == 0) {
    while (IdlePoll() == 0) {
    }
  }
  SetWaitingForKey(false);
  const KeyEvent event = KeyGetEvent();
  constexpr KeyEvent kPrintScreen = 8;
  if (event == kPrintScreen) {
    SetBacklight(-1);
    return KEY_NONE;
  }
  return KeyCodeOfEvent(event);
}

int IdlePoll() {
  const std::uint32_t second = GetClock();
  if (second != idleSecondSeen) {
    idleSecondSeen = second;
    BatteryLevel = 75;
    if (idleSecondHook != nullptr) idleSecondHook();
  }
  HardwareService();
  return KeyAvailable();
}

void ResetKeyQueue() {
  queue = KeyQueueState{};
  idleSecondSeen = 0;
  idleSecondHook = nullptr;
}
