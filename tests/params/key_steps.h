#pragma once

// A key feed for the entry and page tests: key codes put as the front-panel events that
// GetKey turns into them, 100 ms apart, each only once the one before has been taken, so
// that how long the instrument takes over a key never changes what the keys mean.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/device.h"
#include "tests/menus/screen_steps.h"

// Not a key: lets a second pass, longer than the multi-tap window.
constexpr std::uint32_t KEY_PAUSE = 0xFFFFu;

inline KeyEvent EventOfKey(std::uint32_t code) {
  for (KeyEvent event = 0; event < KEY_BUTTON_COUNT; ++event) {
    if (KeyCodeOfEvent(event) == code) return event;
  }
  for (KeyEvent event = KEY_EVENT_HELD; event < KEY_EVENT_HELD + KEY_BUTTON_COUNT; ++event) {
    if (KeyCodeOfEvent(event) == code) return event;
  }
  return -1;
}

class KeyFeed : public HeadlessInput {
 public:
  static constexpr std::uint64_t STEP_MS = 100;
  static constexpr std::uint64_t PAUSE_MS = 1000;
  // Time left for the instrument after the last step (a message shown for 2 s, say).
  static constexpr int IDLE_STEPS_AT_END = 30;

  KeyFeed() = default;
  KeyFeed(std::initializer_list<std::uint32_t> codes) { Keys(codes); }

  KeyFeed& Keys(const std::vector<std::uint32_t>& codes) {
    for (std::uint32_t code : codes) {
      if (code == KEY_PAUSE) {
        steps_.push_back({PAUSE_MS, nullptr});
      } else {
        const KeyEvent event = EventOfKey(code);
        steps_.push_back({STEP_MS, [event] { KeyPut(event); }});
      }
    }
    return *this;
  }
  // Keeps what the screen shows once the keys before have been taken.
  KeyFeed& Look(std::vector<ScreenText>& into) {
    steps_.push_back({STEP_MS, [&into] { into = TextsOnScreen(); }});
    return *this;
  }
  KeyFeed& Then(std::function<void()> step) {
    steps_.push_back({STEP_MS, std::move(step)});
    return *this;
  }

  bool NextTime(std::uint64_t& time) override {
    if (next_ >= steps_.size() && idleLeft_ == 0) return false;
    const std::uint64_t delay = next_ < steps_.size() ? steps_[next_].delay : STEP_MS;
    time = last_ + delay;
    return true;
  }
  void RunDue() override {
    last_ = HeadlessNow();
    if (KeyQueueCount() > 0) return;  // the instrument has not taken the last key yet
    if (next_ < steps_.size()) {
      const std::size_t step = next_++;
      if (steps_[step].action) steps_[step].action();
    } else if (idleLeft_ > 0) {
      --idleLeft_;
    }
  }

 private:
  struct Step {
    std::uint64_t delay;
    std::function<void()> action;
  };
  std::vector<Step> steps_;
  std::size_t next_ = 0;
  std::uint64_t last_ = 0;
  int idleLeft_ = IDLE_STEPS_AT_END;
};
