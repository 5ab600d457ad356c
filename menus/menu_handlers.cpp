/*
 * Carries out what the main menu's entries select, by changing parameters or opening a screen. The
 * engine passes in the string id of the chosen entry, and StartMeasuringMode and OpenDevicePage
 * act on it. The handlers that return a value return 0, so RunMenu redraws the menu afterwards.
 */
#include "menus/menu_handlers.h"

#include "gfx/frame_buffer.h"
#include "gfx/string_ids.h"
#include "gfx/string_table.h"
#include "menus/about_screen.h"
#include "menus/menu.h"
#include "menus/menu_hooks.h"
#include "menus/wlan.h"
#include "params/param_ids.h"
#include "params/param_page.h"
#include "params/param_table.h"
#include "params/param_values.h"
#include "platform/device.h"

namespace {

// The IMPED value line under the main menu, and the CABLE value at its left.
constexpr std::uint32_t IMPED_VALUE_X = 268;
constexpr std::uint32_t IMPED_VALUE_Y = 213;
constexpr std::uint32_t CABLE_VALUE_X = 2;

}  // namespace

int ToggleCableLoading(int) {
  SetParam(PARAM_CABLE,
           GetParam(PARAM_CABLE) == CABLE_LOADED ? CABLE_NON_LOADED : CABLE_LOADED);
  RebuildParamTable(0);
  return 0;
}

int EditImpedance(int) {
  EditParamById(PARAM_IMPED, IMPED_VALUE_X, IMPED_VALUE_Y, KEY_ENTER);
  return 0;
}

void ShowImpedanceLine(int) {
  DrawParamValueById(PARAM_IMPED, IMPED_VALUE_X, IMPED_VALUE_Y);
  if (DeviceVariant.hasLoadedCable) {
    SetTextPos(CABLE_VALUE_X, IMPED_VALUE_Y);
    DrawText(GetParam(PARAM_CABLE));
  }
}

int StartMeasuringMode(int textId) {
  SetParam(PARAM_MEASURING_MODE, STR_TDR);
  // The item's text id is itself stored as the mode, so a measuring item in the menu tables needs
  // a text that is also a PARAM_MODE value.
  SetParam(PARAM_MODE, static_cast<std::uint32_t>(textId));
  OpenMeasuringScreen(0);
  return 0;
}

int OpenDevicePage(int textId) {
  if (textId == STR_SETTINGS) {
    ParamPage(STR_GENERAL_SETTINGS, GeneralSettingsList, 0, 0);
  } else if (textId == STR_STATUS_AND_OPTIONS) {
    ShowAboutScreen();
  }
  return 0;
}

// The browser address stays on the screen until the user leaves it.
int OpenWlan(int) {
  if (RunWlanConnect() == 1) {
    while (GetKey() != KEY_ESC) {
    }
  }
  return 0;
}

int DoNothing(int) { return 0; }
