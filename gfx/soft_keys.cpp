#include "gfx/soft_keys.h"

#include "gfx/font.h"
#include "gfx/frame_buffer.h"
#include "platform/device.h"

namespace {

int batterySymbolShown = 0;

bool IsSlot(std::uint32_t slot) { return slot >= 1 && slot <= SOFT_KEY_COUNT; }

std::uint32_t SlotLeft(std::uint32_t slot) { return SOFT_KEY_LEFT + SOFT_KEY_PITCH * (slot - 1); }

// Body 18 x 7 at (300, 1) with the terminal on its left; the charge fills from the right.
constexpr std::uint32_t BATTERY_X = 300;
constexpr std::uint32_t BATTERY_Y = 1;
constexpr std::uint32_t BATTERY_WIDTH = 18;
constexpr std::uint32_t BATTERY_HEIGHT = 7;

void DrawChargingArrow() {
  FillRect(BATTERY_X, BATTERY_Y, BATTERY_WIDTH, BATTERY_HEIGHT, COLOUR_BLACK);
  HLine(300, 4, 6, COLOUR_WHITE);
  PutPixel(304, 3, COLOUR_WHITE);
  PutPixel(303, 2, COLOUR_WHITE);
  PutPixel(304, 5, COLOUR_WHITE);
  PutPixel(303, 6, COLOUR_WHITE);
}

void DrawCharge(std::int32_t level) {
  const std::uint32_t filled = static_cast<std::uint32_t>(level) * BATTERY_WIDTH / 100;
  FillRect(BATTERY_X + BATTERY_WIDTH - filled, BATTERY_Y, filled, BATTERY_HEIGHT, COLOUR_BLACK);
}

}  // namespace

void ClearSoftKey(std::uint32_t slot) {
  if (!IsSlot(slot)) return;
  FillRect(SlotLeft(slot), SOFT_KEY_TOP, SOFT_KEY_WIDTH, SOFT_KEY_HEIGHT, ForeColour);
}

void ClearSoftKeys() {
  for (std::uint32_t slot = 1; slot <= SOFT_KEY_COUNT; ++slot) ClearSoftKey(slot);
}

void DrawSoftKeyLabel(std::uint32_t slot, const char* text) {
  if (!IsSlot(slot)) return;
  ClearSoftKey(slot);
  // A label wider than its box starts left of it by half the excess; the first box has
  // only 2 pixels to its left, so a very wide label there starts at the screen edge.
  const std::int32_t offset =
      (static_cast<std::int32_t>(SOFT_KEY_WIDTH) - static_cast<std::int32_t>(StringWidth(text))) / 2;
  const std::int32_t x = static_cast<std::int32_t>(SlotLeft(slot)) + offset;
  SetTextPos(x > 0 ? static_cast<std::uint32_t>(x) : 0, SOFT_KEY_TEXT_Y);
  SetInverseColours();
  DrawString(text);
  SetNormalColours();
}

void SetSoftKey(std::uint32_t slot, StringId id) {
  char label[SOFT_KEY_LABEL_BYTES];
  GetText(label, id);  // a longer text is cut to the buffer
  DrawSoftKeyLabel(slot, label);
}

void ClearScreen() {
  FillRect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, BackColour);
  DrawScreenFurniture();
}

void ScreenInit() {
  SetBacklight(1);
  SelectFont(0);
  SetTextPos(0, 0);
  SetNormalColours();
  ClearScreen();
  SetEntryIndicator(0);
}

void DrawScreenFurniture() {
  ClearSoftKeys();
  DrawBatterySymbol();
}

void ShowBatterySymbol(int shown) {
  batterySymbolShown = shown;
  // Once a second the symbol is drawn again for the level of the moment.
  SetIdleSecondHook(shown == 1 ? DrawBatterySymbol : nullptr);
  DrawBatterySymbol();
}

int BatterySymbolShown() { return batterySymbolShown; }

void DrawBatterySymbol() {
  if (batterySymbolShown != 1) return;
  FillRect(BATTERY_X, BATTERY_Y, BATTERY_WIDTH, BATTERY_HEIGHT, COLOUR_WHITE);
  FrameRect(BATTERY_X, BATTERY_Y, BATTERY_WIDTH, BATTERY_HEIGHT, COLOUR_BLACK);
  FillRect(298, 3, 3, 3, COLOUR_BLACK);
  if (BatteryLevel > 100) {
    DrawChargingArrow();
  } else if (BatteryLevel > 1) {
    DrawCharge(BatteryLevel);
  }
}

void ResetSoftKeys() { batterySymbolShown = 0; }
