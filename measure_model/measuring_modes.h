#pragma once

// The values of MODE (string ids) and the classes that decide how each one acquires and
// what the measuring area shows.

#include <cstdint>

constexpr std::uint32_t MODE_L1_CONTINUOUS = 10;
constexpr std::uint32_t MODE_L1_LONG_TIME = 11;
constexpr std::uint32_t MODE_XTALK = 12;
constexpr std::uint32_t MODE_L1_AND_MEMORY = 13;
constexpr std::uint32_t MODE_L1_MINUS_MEMORY = 14;
constexpr std::uint32_t MODE_L2_CONTINUOUS = 57;
constexpr std::uint32_t MODE_L2_LONG_TIME = 58;
constexpr std::uint32_t MODE_L1_AND_L2 = 59;
constexpr std::uint32_t MODE_L1_MINUS_L2 = 60;
constexpr std::uint32_t MODE_L1_SINGLE = 61;
constexpr std::uint32_t MODE_L2_SINGLE = 62;
constexpr std::uint32_t MODE_L1_AUTO = 63;
constexpr std::uint32_t MODE_XTALK_AUTO = 64;
constexpr std::uint32_t MODE_AUTO = 104;
constexpr std::uint32_t MODE_SINGLE = 105;
constexpr std::uint32_t MODE_CONTINUOUS = 106;
constexpr std::uint32_t MODE_LONG_TIME = 107;
constexpr std::uint32_t MODE_CABLE_AND_MEMORY = 108;
constexpr std::uint32_t MODE_CABLE_MINUS_MEMORY = 109;
// MODE_ARCING (110) is in params/param_ids.h.

enum class ModeClass {
  Continuous,
  Single,
  LongTime,
  Auto,
  TwoLine,
  MemoryOverlay,
  MemoryDifference,
  Arcing,
  Unknown,
};

ModeClass ClassOfMode(std::uint32_t mode);
bool IsLongTimeMode(std::uint32_t mode);
bool IsMemoryDifferenceMode(std::uint32_t mode);
bool IsMemoryOverlayMode(std::uint32_t mode);
// The L2 modes acquire at half amplitude (L1 & L2 only for its L2 acquisitions).
bool IsSecondPairMode(std::uint32_t mode);

// The current MODE.
std::uint32_t CurrentMode();
