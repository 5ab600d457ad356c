/*
 * Paints one screen of label and value pairs, then waits for keys. The drawing fetches its values
 * anew each time, so KEY_F1 acts as a refresh as well as a redraw. Other keys leave the screen as
 * it is, and KEY_ESC ends the loop.
 */
#include "menus/about_screen.h"

#include "gfx/font.h"
#include "gfx/frame_buffer.h"
#include "gfx/string_ids.h"
#include "gfx/soft_keys.h"
#include "gfx/string_table.h"
#include "menus/device_info.h"
#include "menus/wlan.h"
#include "params/param_table.h"
#include "platform/device.h"

namespace {

constexpr std::uint32_t LABEL_X = 10;
constexpr std::uint32_t VALUE_X = 180;
constexpr std::uint32_t FIRST_LINE_Y = 35;

void DrawInfoLine(std::uint32_t line, StringId label, const char* value) {
  const std::uint32_t y = FIRST_LINE_Y + line * FontHeight;
  SetTextPos(LABEL_X, y);
  DrawText(label);
  SetTextPos(VALUE_X, y);
  DrawString(value);
}

void DrawAboutScreen() {
  ClearScreen();
  SetTextPos(160, 9);
  DrawTextCentred(STR_ABOUT);

  DrawInfoLine(0, STR_DEVICE_TYPE, PRODUCT_NAME);
  // No position is set here, so the letter continues where the product name ended. It must come
  // before the next info line, which moves the position.
  if (DeviceVariant.model != 0) DrawFormatted("%c", DeviceVariant.model);  // VELKARO1

  DrawInfoLine(1, STR_SERIAL_NUMBER, DeviceInfo.serialNumber);
  DrawInfoLine(2, STR_INTERNAL_ID, DeviceInfo.deviceTypeCode);
  DrawInfoLine(3, STR_CPU_CARD_NUMBER, DeviceInfo.cpuCardNumber);
  DrawInfoLine(4, STR_CALIBRATION_DATE, DeviceInfo.calibrationDate);
  // One empty line between the identity and the versions.
  char bootVersion[4];
  GetBootVersion(bootVersion);
  DrawInfoLine(6, STR_BOOT_VERSION, bootVersion);
  DrawInfoLine(7, STR_WLAN_VERSION, GetWlanVersion());
  DrawInfoLine(8, STR_SOFTWARE_VERSION, SOFTWARE_VERSION);
}

}  // namespace

int ShowAboutScreen() {
  DrawAboutScreen();
  for (;;) {
    const std::uint32_t key = GetKey();
    if (key == KEY_ESC) return 0;
    if (key == KEY_F1) DrawAboutScreen();
  }
}
