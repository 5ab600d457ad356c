#pragma once

// The WLAN connection screens (PC CONTROL, "WLAN"): scan, choice of a network, its
// password, the connection and the address a PC browser uses to reach the instrument.
// The radio is simulated: the scan always finds the same three networks and every
// connection succeeds.

#include <cstdint>

#include "platform/nv_layout.h"

constexpr int WLAN_TEXT_BYTES = 32;  // network names and passwords, without terminator
constexpr std::uint32_t WLAN_OPEN = 7;  // security code of a network without password

struct WlanNetwork {
  char name[WLAN_TEXT_BYTES + 1];
  std::uint32_t security;
};

// The remembered network is kept in NvMemory (platform/nv_layout.h): the name
// zero-padded, the password in a protected form and a check word of the protected form.
constexpr std::int32_t WLAN_TEXT_WORDS = WLAN_TEXT_BYTES / 2;
static_assert(WLAN_TEXT_WORDS == NV_WLAN_NAME_WORDS && WLAN_TEXT_WORDS == NV_WLAN_PASSWORD_WORDS);

struct WlanSettings {
  char name[WLAN_TEXT_BYTES + 1];
  char password[WLAN_TEXT_BYTES + 1];
};

// Reads the remembered network. A password whose protected form does not pass its check
// (never written, or written in another run) reads as empty.
void ReadWlanSettings(WlanSettings& settings);
void WriteWlanSettings(const WlanSettings& settings);

// The networks the scan finds, in order; returns their number.
int ScanWlanNetworks(const WlanNetwork** networks);

// 1 when the browser address is on the screen; 0 when the user left with KEY_ESC or
// cancelled the password.
int RunWlanConnect();

const char* GetWlanVersion();

// The address shown for the PC browser (a fixed private address of the instrument).
const char* WlanBrowserAddress();

// Forgets the run's protection key; NvMemory is reset by the device services.
void ResetWlan();
