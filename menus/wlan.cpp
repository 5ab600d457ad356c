/*
 * Runs the WLAN connection dialogue and keeps one remembered network in NvMemory. RunWlanConnect
 * lists what ScanWlanNetworks returns, lets ChooseNetwork pick an entry, calls EnterPassword
 * unless the entry is open, and then shows the browser address. WriteWlanSettings stores the
 * padded name, the password XORed with a keystream, and a check word; ReadWlanSettings decodes the
 * password only when the check word fits. Both sides derive keystream and check word from the
 * padded name and the key of the run, so they must pad the name alike.
 */
#include "menus/wlan.h"

#include <chrono>
#include <cstring>
#include <random>

#include "gfx/font.h"
#include "gfx/frame_buffer.h"
#include "gfx/string_ids.h"
#include "gfx/soft_keys.h"
#include "gfx/string_table.h"
#include "platform/device.h"
#include "platform/word_bytes.h"
#include "ui/text_entry.h"

namespace {

// The unused tail of each name array is zero, so EnterPassword can copy the whole array. Any
// security code other than WLAN_OPEN leads to the password prompt.
constexpr WlanNetwork SCAN_RESULT[] = {
    {"network1", 8},
    {"network2", 8},
    {"network3", WLAN_OPEN},
};
constexpr int SCAN_COUNT = sizeof SCAN_RESULT / sizeof SCAN_RESULT[0];

constexpr const char* BROWSER_ADDRESS = "http://192.168.4.1";

// Screen layout.
constexpr std::uint32_t LIST_X = 10;
constexpr std::uint32_t LIST_TOP = 35;
// Row i of the list starts at 35 + 11 * i, so row 2 is at 57. Eleven rows end at 156, just above
// INFO_TOP; a longer list would run into the password area.
constexpr std::uint32_t LINE_HEIGHT = 11;
constexpr std::uint32_t INFO_TOP = 160;
constexpr std::uint32_t PASSWORD_Y = 180;
constexpr std::uint32_t CONNECTING_Y = 200;

// The password is kept in NvMemory XORed with a keystream drawn from a key that exists only
// in RAM for the run, so a dump of the memory does not show it. The key is made at the
// first use in a run; NvMemory does not outlive the run either.
bool keyMade;
// Holds a usable key only while keyMade is true, so read it through ProtectionKey.
std::uint64_t protectionKey;

// Each step can be undone modulo 2^64 (the multipliers are odd), so different inputs never give
// the same result.
std::uint64_t MixBits(std::uint64_t value) {
  value += 0x9E3779B97F4A7C15ull;
  value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
  value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
  return value ^ (value >> 31);
}

std::uint64_t ProtectionKey() {
  if (!keyMade) {
    std::random_device entropy;
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    // The first draw fills the upper 32 bits and the second the lower ones. The cast must come
    // before the shift, since shifting a 32-bit value by 32 is undefined.
    protectionKey = MixBits((static_cast<std::uint64_t>(entropy()) << 32) ^ entropy() ^
                            static_cast<std::uint64_t>(now));
    keyMade = true;
  }
  return protectionKey;
}

// Continues from the hash passed in, so the caller chooses the start value. Zero bytes within
// length count too, which is why names are padded before they are hashed.
std::uint64_t HashText(std::uint64_t hash, const char* text, int length) {
  for (int i = 0; i < length; ++i) {
    // Without the cast a byte above 127 could be sign-extended and change the upper bits of the
    // hash.
    hash = (hash ^ static_cast<unsigned char>(text[i])) * 0x100000001B3ull;
  }
  return hash;
}

// The keystream depends on the network name, so equal passwords of two networks differ.
void MakeKeystream(const char* name, unsigned char (&stream)[WLAN_TEXT_BYTES]) {
  std::uint64_t state = ProtectionKey() ^ HashText(0xCBF29CE484222325ull, name, WLAN_TEXT_BYTES);
  // Four rounds of 8 bytes fill the 32-byte stream, each round mixing the state of the one before.
  // WLAN_TEXT_BYTES must stay a multiple of 8, or the last round would write past the end.
  for (int i = 0; i < WLAN_TEXT_BYTES; i += 8) {
    state = MixBits(state);
    for (int b = 0; b < 8; ++b) stream[i + b] = static_cast<unsigned char>(state >> (8 * b));
  }
}

// Covers the name and the protected words, not the plain password, so ReadWlanSettings can test a
// record before decoding it. Mixing after each word makes the order of the words count.
std::uint16_t CheckWord(const char* name, const std::uint16_t* protectedWords) {
  std::uint64_t hash = HashText(ProtectionKey(), name, WLAN_TEXT_BYTES);
  for (int i = 0; i < WLAN_TEXT_WORDS; ++i) hash = MixBits(hash ^ protectedWords[i]);
  return static_cast<std::uint16_t>(hash);
}

// Copies up to size bytes of text into a zero-padded field that needs no terminator.
void CopyPadded(char* field, const char* text, std::size_t size) {
  // The search stops at size, so a text of the full 32 bytes is copied whole and gets no padding.
  const std::size_t length = strnlen(text, size);
  std::memcpy(field, text, length);
  std::memset(field + length, 0, size - length);
}

void PackBytes(const char (&bytes)[WLAN_TEXT_BYTES], std::uint16_t (&words)[WLAN_TEXT_WORDS]) {
  PackBytesIntoWords(words, WLAN_TEXT_WORDS, bytes, WLAN_TEXT_BYTES);
}

// The stored field has no room for a terminator when all 32 bytes are used, so one is added in the
// extra byte.
void UnpackText(const std::uint16_t (&words)[WLAN_TEXT_WORDS], char (&text)[WLAN_TEXT_BYTES + 1]) {
  UnpackBytesFromWords(text, WLAN_TEXT_BYTES, words);
  text[WLAN_TEXT_BYTES] = '\0';
}

void DrawWlanTitle() {
  ClearScreen();
  SetTextPos(160, 9);
  DrawTextCentred(STR_WLAN);
}

void DrawMaskedText(std::uint32_t x, std::uint32_t y, const char* text) {
  char mask[WLAN_TEXT_BYTES + 1] = {};
  const std::size_t length = std::strlen(text);
  // Capping the count at 32 keeps the last zero of mask as its terminator.
  std::memset(mask, '*', length < WLAN_TEXT_BYTES ? length : WLAN_TEXT_BYTES);
  SetTextPos(x, y);
  DrawString(mask);
}

void DrawNetworkInfo(const WlanNetwork& network, const WlanSettings& remembered) {
  SetTextPos(LIST_X, INFO_TOP);
  if (network.security == WLAN_OPEN) {
    DrawText(STR_OPEN_NETWORK);
    return;
  }
  DrawText(STR_PASSWORD);
  // The mask appears only for the network the password was stored with; for another one the line
  // stays blank.
  if (std::strcmp(network.name, remembered.name) == 0) {
    DrawMaskedText(LIST_X, PASSWORD_Y, remembered.password);
  }
}

void InvertNetworkLine(int sel) {
  // Inverting the same rectangle twice restores it, so one call both sets and removes the
  // selection bar.
  InvertRect(5, LIST_TOP + LINE_HEIGHT * static_cast<std::uint32_t>(sel), 310, LINE_HEIGHT);
}

// Returns the chosen network's index, or -1 for KEY_ESC.
int ChooseNetwork(const WlanNetwork* networks, int count, const WlanSettings& remembered) {
  int sel = 0;
  for (;;) {
    // Clears y 160 to 199, which takes in the password line at 180, before the details of the new
    // selection are drawn.
    FillRect(0, INFO_TOP, SCREEN_WIDTH, 40, BackColour);
    if (count > 0) {
      DrawNetworkInfo(networks[sel], remembered);
      InvertNetworkLine(sel);
    }
    // Leaving this loop redraws the details and the bar; keys without effect stay inside it. The
    // selection does not wrap, and with an empty list only KEY_ESC gets out.
    for (;;) {
      const std::uint32_t key = GetKey();
      if (key == KEY_ESC) return -1;
      if ((key == KEY_UP || key == KEY_UP_LONG) && sel > 0) {
        // The old line is inverted back first, then sel moves; the outer loop marks the new line.
        InvertNetworkLine(sel--);
        break;
      }
      if ((key == KEY_DOWN || key == KEY_DOWN_LONG) && sel < count - 1) {
        InvertNetworkLine(sel++);
        break;
      }
      if (key == KEY_ENTER && count > 0) return sel;
    }
  }
}

// Asks for the password of a secured network, starting from the remembered one when it
// belongs to this network; 1 when confirmed (and remembered), 0 when cancelled.
int EnterPassword(const WlanNetwork& network, WlanSettings& remembered) {
  char buffer[WLAN_TEXT_BYTES + 1] = {};
  if (std::strcmp(network.name, remembered.name) == 0) {
    std::memcpy(buffer, remembered.password, sizeof buffer);
  }
  // The size passed counts the terminator, so up to 32 characters fit.
  const std::uint32_t key = EditTextFull(buffer, LIST_X, PASSWORD_Y, WLAN_TEXT_BYTES + 1);
  int confirmed = 0;
  if (key == KEY_ENTER) {
    // Name and password change together because the keystream depends on the name. On any other
    // key both the caller's copy and NvMemory stay as they were.
    std::memcpy(remembered.name, network.name, sizeof remembered.name);
    std::memcpy(remembered.password, buffer, sizeof remembered.password);
    WriteWlanSettings(remembered);
    confirmed = 1;
  }
  std::memset(buffer, 0, sizeof buffer);
  return confirmed;
}

}  // namespace

void ReadWlanSettings(WlanSettings& settings) {
  std::uint16_t words[WLAN_TEXT_WORDS];
  NvRead(words, NV_WLAN_NAME, WLAN_TEXT_WORDS);
  UnpackText(words, settings.name);
  // Cleared first, so each early return below leaves an empty password.
  std::memset(settings.password, 0, sizeof settings.password);
  if (settings.name[0] == '\0') return;

  char paddedName[WLAN_TEXT_BYTES];
  CopyPadded(paddedName, settings.name, WLAN_TEXT_BYTES);
  NvRead(words, NV_WLAN_PASSWORD, WLAN_TEXT_WORDS);
  if (CheckWord(paddedName, words) != static_cast<std::uint16_t>(NvReadWord(NV_WLAN_PASSWORD_CHECK))) {
    return;
  }
  unsigned char stream[WLAN_TEXT_BYTES];
  MakeKeystream(paddedName, stream);
  // The loop below undoes the XOR on 32 bytes and leaves the terminator alone. Padding decodes to
  // zero again, so a 3-character password ends at index 3.
  UnpackText(words, settings.password);
  for (int i = 0; i < WLAN_TEXT_BYTES; ++i) {
    settings.password[i] = static_cast<char>(settings.password[i] ^ stream[i]);
  }
  std::memset(stream, 0, sizeof stream);
}

void WriteWlanSettings(const WlanSettings& settings) {
  char paddedName[WLAN_TEXT_BYTES];
  CopyPadded(paddedName, settings.name, WLAN_TEXT_BYTES);
  std::uint16_t words[WLAN_TEXT_WORDS];
  PackBytes(paddedName, words);
  NvWrite(NV_WLAN_NAME, words, WLAN_TEXT_WORDS);

  unsigned char stream[WLAN_TEXT_BYTES];
  MakeKeystream(paddedName, stream);
  char masked[WLAN_TEXT_BYTES];
  CopyPadded(masked, settings.password, WLAN_TEXT_BYTES);
  // The padding is XORed as well, so the stored words do not show where the password ends.
  for (int i = 0; i < WLAN_TEXT_BYTES; ++i) masked[i] = static_cast<char>(masked[i] ^ stream[i]);
  PackBytes(masked, words);
  NvWrite(NV_WLAN_PASSWORD, words, WLAN_TEXT_WORDS);
  // Must follow the second PackBytes: words held the name before and now holds the protected
  // password.
  const std::uint16_t check = CheckWord(paddedName, words);
  NvWrite(NV_WLAN_PASSWORD_CHECK, &check, 1);
  std::memset(stream, 0, sizeof stream);
  std::memset(masked, 0, sizeof masked);
}

// The caller gets a pointer to a constant static array and must not free it.
int ScanWlanNetworks(const WlanNetwork** networks) {
  *networks = SCAN_RESULT;
  return SCAN_COUNT;
}

int RunWlanConnect() {
  DrawWlanTitle();
  SetTextPos(LIST_X, LIST_TOP);
  DrawTextCentred(STR_SCANNING_NETWORKS);  // centred on x 10, so it starts at the left edge
  IdlePoll();
  const WlanNetwork* networks = nullptr;
  const int count = ScanWlanNetworks(&networks);
  WlanSettings remembered;
  ReadWlanSettings(remembered);
  DelayMs(1000);

  DrawWlanTitle();
  SetTextPos(160, 20);
  DrawTextCentred(STR_SELECT_NETWORK);
  for (int i = 0; i < count; ++i) {
    SetTextPos(LIST_X, LIST_TOP + LINE_HEIGHT * static_cast<std::uint32_t>(i));
    DrawString(networks[i].name);
  }

  int result = 0;
  const int sel = ChooseNetwork(networks, count, remembered);
  // The order of the tests matters: sel is checked before it is used as an index, and an open
  // network skips EnterPassword.
  if (sel >= 0 && (networks[sel].security == WLAN_OPEN || EnterPassword(networks[sel], remembered))) {
    SetTextPos(LIST_X, CONNECTING_Y);
    DrawText(STR_CONNECTING_TO_NETWORK);
    IdlePoll();
    DelayMs(1000);

    DrawWlanTitle();
    SetTextPos(LIST_X, 40);
    DrawText(STR_USE_URL_IN_BROWSER);
    SetTextPos(LIST_X, 60);
    DrawString(BROWSER_ADDRESS);
    result = 1;
  }
  std::memset(&remembered, 0, sizeof remembered);
  return result;
}

const char* GetWlanVersion() { return "1.0"; }

const char* WlanBrowserAddress() { return BROWSER_ADDRESS; }

// The next use draws a new key, so a password stored under the old one should fail its check and
// read as empty.
void ResetWlan() {
  keyMade = false;
  protectionKey = 0;
}
