#pragma once

// The monkey: random keys through the whole instrument on the virtual clock, with checks
// that the instrument survives them. It presses all 28 buttons (weighted so that runs go
// deep into menus and entries), holds them with their repeat, presses power twice in quick
// succession now and then, and types PC keys. After every power cycle it checks that every
// parameter keeps its rules and that the instrument comes back to its main menu; all the
// time it checks that no key waits unanswered while the screen stands still for more than
// 5 s. Every step is a line of a key script, so a failing run replays as a script.

#include <cstdint>
#include <string>
#include <vector>

struct MonkeySettings {
  std::uint32_t seed = 1;
  std::uint64_t events = 100000;  // presses, holds and PC keys
  std::string deviceType;         // empty: the default model
  int language = 245;             // the host language at the first power-on
};

struct MonkeyReport {
  std::vector<std::string> faults;  // empty when the run passed
  std::string script;               // every step as a key script
  std::uint64_t events = 0;
  int powerCycles = 0;
  std::uint64_t virtualMs = 0;
};

MonkeyReport RunMonkey(const MonkeySettings& settings);
