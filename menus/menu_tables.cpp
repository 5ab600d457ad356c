/*
 * Defines the menu tree as constant tables and the small handlers that open one menu from another.
 * The item builders fix the column and the focus handler of each kind of row, the item lists are
 * made from them, and each MenuScreen joins a list with its title, background markup and six soft
 * keys. RunMenu reads the tables in place and calls the handlers stored in them, which may call
 * RunMenu again for a sub-menu. The screens are const, so the extern declarations in menu_tables.h
 * are what make them visible to the engine.
 */
#include "menus/menu_tables.h"

#include "gfx/string_ids.h"
#include "menus/data_transfer.h"
#include "menus/help_topics.h"
#include "menus/menu_handlers.h"
#include "menus/menu_hooks.h"
#include "params/param_table.h"

// One row per item, in the order and at the places the screen shows them. A y of NEXT_LINE
// puts the item on the line below the previous shown item (12 pixels down with the
// 11-pixel font); THREE_LINES_DOWN leaves two lines free. Every other y is absolute. No
// item of these menus has a help text of its own.

namespace {

constexpr std::int16_t NEXT_LINE = -1;
// With the 11-pixel font the engine adds 1 + 3 x 11 = 34 pixels.
constexpr std::int16_t THREE_LINES_DOWN = -3;
// The engine stops at the first item whose x or y is 0, so each list must end with this row or the
// walk runs past the array. MenuItemCount does not test item 0, so a list also needs at least one
// real item before it.
constexpr MenuItem END_OF_ITEMS = {0, 0, 0, nullptr, nullptr, 0, 0};
// Label 0 is not drawn, and the null handler makes CallHandler return 0, so pressing such a key
// only redraws the menu.
constexpr MenuSoftKey NO_KEY = {0, nullptr};

// The x of the item texts: main menus and PC CONTROL right of the group labels, help and
// waveform lists further left for their longer texts.
constexpr std::int16_t MAIN_X = 125;
constexpr std::int16_t HELP_X = 90;
constexpr std::int16_t TRANSFER_X = 100;

// The text id must fit a signed 16-bit value, because the cast would silently change a larger one.
// The two zeros at the end are the help title and body.
constexpr MenuItem Item(std::int16_t x, std::int16_t y, int text, MenuFocusHandler onFocus,
                        MenuHandler onEnter) {
  return {x, y, static_cast<std::int16_t>(text), onFocus, onEnter, 0, 0};
}
// The text id does double duty: it is drawn as the item and handed to StartMeasuringMode, which
// stores it as PARAM_MODE.
constexpr MenuItem MeasuringItem(std::int16_t y, int text) {
  return Item(MAIN_X, y, text, ShowImpedanceLine, StartMeasuringMode);
}
// Uses the same focus handler as the measuring items, because DrawMenu clears the screen and the
// IMPED line has to be drawn again whichever item has the focus.
constexpr MenuItem OthersItem(std::int16_t y, int text, MenuHandler onEnter) {
  return Item(MAIN_X, y, text, ShowImpedanceLine, onEnter);
}
// For ShowHelpTopic the text id is the topic, so a new row also needs a page for that id; without
// one, choosing it does nothing.
constexpr MenuItem HelpItem(std::int16_t y, int text, MenuHandler onEnter) {
  return Item(HELP_X, y, text, nullptr, onEnter);
}
// ShowExportFormats compares the text id with the first line's, and OpenStickTransfer passes it on
// to tell the transfers apart.
constexpr MenuItem TransferItem(std::int16_t y, int text) {
  return Item(TRANSFER_X, y, text, ShowExportFormats, OpenStickTransfer);
}
constexpr MenuSoftKey Key(int label, MenuHandler handler) {
  return {static_cast<std::uint16_t>(label), handler};
}

// The last group runs 164, 176, 188, 200, 212, which puts SETTINGS beside the IMPED value drawn at
// y 213. A further item would fall below that line.
constexpr MenuItem MAIN_MENU_SINGLE_PAIR_ITEMS[] = {
    MeasuringItem(26, STR_L1_CONTINUOUS),
    MeasuringItem(NEXT_LINE, STR_L1_AUTO),
    MeasuringItem(NEXT_LINE, STR_L1_LONG_TIME),
    MeasuringItem(NEXT_LINE, STR_L1_SINGLE),
    MeasuringItem(88, STR_XTALK),
    MeasuringItem(NEXT_LINE, STR_XTALK_AUTO),
    MeasuringItem(126, STR_L1_AND_MEMORY),
    MeasuringItem(NEXT_LINE, STR_L1_MINUS_MEMORY),
    OthersItem(164, STR_USB_STICK, OpenDataTransferMenu),
    OthersItem(NEXT_LINE, STR_PC_CONTROL, OpenPcControlMenu),
    OthersItem(NEXT_LINE, STR_CABLE_LIBRARY, OpenCableLibrary),
    OthersItem(NEXT_LINE, STR_STATUS_AND_OPTIONS, OpenDevicePage),
    OthersItem(NEXT_LINE, STR_SETTINGS, OpenDevicePage),
    END_OF_ITEMS,
};

// The groups are packed closer here to fit the second pair's modes: the first ends at 74 and the
// next starts at 88, 14 pixels on instead of the usual 12. Adding a row to a group therefore means
// moving the absolute y of the groups after it.
constexpr MenuItem MAIN_MENU_TWO_PAIR_ITEMS[] = {
    MeasuringItem(26, STR_L1_CONTINUOUS),
    MeasuringItem(NEXT_LINE, STR_L1_AUTO),
    MeasuringItem(NEXT_LINE, STR_L1_LONG_TIME),
    MeasuringItem(NEXT_LINE, STR_L1_SINGLE),
    MeasuringItem(NEXT_LINE, STR_L2_SINGLE),
    MeasuringItem(88, STR_L1_AND_L2),
    MeasuringItem(NEXT_LINE, STR_L1_MINUS_L2),
    MeasuringItem(NEXT_LINE, STR_XTALK),
    MeasuringItem(NEXT_LINE, STR_XTALK_AUTO),
    MeasuringItem(138, STR_L1_AND_MEMORY),
    MeasuringItem(NEXT_LINE, STR_L1_MINUS_MEMORY),
    OthersItem(164, STR_USB_STICK, OpenDataTransferMenu),
    OthersItem(NEXT_LINE, STR_PC_CONTROL, OpenPcControlMenu),
    OthersItem(NEXT_LINE, STR_CABLE_LIBRARY, OpenCableLibrary),
    OthersItem(NEXT_LINE, STR_STATUS_AND_OPTIONS, OpenDevicePage),
    OthersItem(NEXT_LINE, STR_SETTINGS, OpenDevicePage),
    END_OF_ITEMS,
};

constexpr MenuItem MAIN_MENU_COAXIAL_ITEMS[] = {
    MeasuringItem(46, STR_CONTINUOUS),
    MeasuringItem(NEXT_LINE, STR_AUTO),
    MeasuringItem(NEXT_LINE, STR_LONG_TIME),
    MeasuringItem(NEXT_LINE, STR_SINGLE),
    MeasuringItem(106, STR_CABLE_AND_MEMORY),
    MeasuringItem(NEXT_LINE, STR_CABLE_MINUS_MEMORY),
    OthersItem(144, STR_USB_STICK, OpenDataTransferMenu),
    OthersItem(NEXT_LINE, STR_PC_CONTROL, OpenPcControlMenu),
    OthersItem(NEXT_LINE, STR_CABLE_LIBRARY, OpenCableLibrary),
    OthersItem(NEXT_LINE, STR_STATUS_AND_OPTIONS, OpenDevicePage),
    OthersItem(NEXT_LINE, STR_SETTINGS, OpenDevicePage),
    END_OF_ITEMS,
};

// On a model without a second pair the engine hides PAIR COMPARISON and gives it no line, so
// COMPARISON TO MEMORY moves up from 82 to 70 and the rows below follow.
constexpr MenuItem HELP_MENU_ITEMS[] = {
    HelpItem(46, STR_SINGLE_PAIR_TEST, ShowHelpTopic),
    HelpItem(NEXT_LINE, STR_XTALK_LOCATION, ShowHelpTopic),
    HelpItem(NEXT_LINE, STR_PAIR_COMPARISON, ShowHelpTopic),  // two-pair models only
    HelpItem(NEXT_LINE, STR_COMPARISON_TO_MEMORY, ShowHelpTopic),
    HelpItem(NEXT_LINE, STR_PROPAGATION_VELOCITY, ShowHelpTopic),
    HelpItem(NEXT_LINE, STR_TYPICAL_WAVEFORMS, OpenWaveformsMenu),
    HelpItem(NEXT_LINE, STR_PC_CONTROL, ShowHelpTopic),
    END_OF_ITEMS,
};

constexpr MenuItem HELP_MENU_COAXIAL_ITEMS[] = {
    HelpItem(46, STR_CABLE_TEST, ShowHelpTopic),
    HelpItem(NEXT_LINE, STR_COMPARISON_TO_MEMORY, ShowHelpTopic),
    HelpItem(NEXT_LINE, STR_PROPAGATION_VELOCITY, ShowHelpTopic),
    HelpItem(NEXT_LINE, STR_TYPICAL_WAVEFORMS, OpenShortWaveformsMenu),
    HelpItem(NEXT_LINE, STR_PC_CONTROL, ShowHelpTopic),
    END_OF_ITEMS,
};

// Eleven rows from 46 in steps of 12 put the last one at 166.
constexpr MenuItem WAVEFORMS_MENU_ITEMS[] = {
    HelpItem(46, STR_SHORT, ShowHelpTopic),
    HelpItem(NEXT_LINE, STR_OPEN, ShowHelpTopic),
    HelpItem(NEXT_LINE, STR_MISMATCH, ShowHelpTopic),
    HelpItem(NEXT_LINE, STR_SPLIT_AND_RESPLIT, ShowHelpTopic),
    HelpItem(NEXT_LINE, STR_JOINTS, ShowHelpTopic),
    HelpItem(NEXT_LINE, STR_TAPPING, ShowHelpTopic),
    HelpItem(NEXT_LINE, STR_LOADCOIL, ShowHelpTopic),
    HelpItem(NEXT_LINE, STR_OPEN_SHEATH, ShowHelpTopic),
    HelpItem(NEXT_LINE, STR_WET_SECTION, ShowHelpTopic),
    HelpItem(NEXT_LINE, STR_LOOSE_CONTACT, ShowHelpTopic),
    HelpItem(NEXT_LINE, STR_CAPACITANCE_NETWORK, ShowHelpTopic),
    END_OF_ITEMS,
};

// Opened from the coaxial help menu; it leaves out split and resplit, loadcoil, open sheath, wet
// section and capacitance network.
constexpr MenuItem WAVEFORMS_MENU_SHORT_ITEMS[] = {
    HelpItem(46, STR_SHORT, ShowHelpTopic),
    HelpItem(NEXT_LINE, STR_OPEN, ShowHelpTopic),
    HelpItem(NEXT_LINE, STR_MISMATCH, ShowHelpTopic),
    HelpItem(NEXT_LINE, STR_JOINTS, ShowHelpTopic),
    HelpItem(NEXT_LINE, STR_TAPPING, ShowHelpTopic),
    HelpItem(NEXT_LINE, STR_LOOSE_CONTACT, ShowHelpTopic),
    END_OF_ITEMS,
};

// Under TEST RESULT and PARAMETER SET, one line per direction.
constexpr MenuItem DATA_TRANSFER_ITEMS[] = {
    TransferItem(70, STR_RESULT_FROM_VELKARO_TO_USB),
    TransferItem(NEXT_LINE, STR_RESULT_FROM_USB_TO_VELKARO),
    TransferItem(THREE_LINES_DOWN, STR_SETUP_FROM_VELKARO_TO_USB),
    TransferItem(NEXT_LINE, STR_SETUP_FROM_USB_TO_VELKARO),
    END_OF_ITEMS,
};

constexpr MenuItem PC_CONTROL_ITEMS[] = {
    Item(MAIN_X, 50, STR_USB, nullptr, DoNothing),
    Item(MAIN_X, NEXT_LINE, STR_WLAN, nullptr, OpenWlan),
    END_OF_ITEMS,
};

}  // namespace

// The group labels of the main menus are placed for each model's layout.
const MenuScreen MainMenuSinglePair = {
    STR_MAIN_MENU, STR_MAIN_MENU_LABELS_SINGLE_PAIR_MODEL,
    // F1 CABLE is offered only on models with loaded cables: the engine hides its label.
    {Key(STR_CABLE_LOADING_KEY, ToggleCableLoading), NO_KEY, NO_KEY,
     Key(STR_MEMORY, OpenRecallFromMemory), Key(STR_HELP, OpenHelpMenu),
     Key(STR_IMPED, EditImpedance)},
    MAIN_MENU_SINGLE_PAIR_ITEMS,
};

// Also the main menu while the device type is undecoded, since DEVICE_VARIANT_UNDECODED has a
// second pair and is not coaxial.
const MenuScreen MainMenuTwoPair = {
    STR_MAIN_MENU, STR_MAIN_MENU_LABELS_TWO_PAIR_MODEL,
    // F1 CABLE is offered only on models with loaded cables: the engine hides its label.
    {Key(STR_CABLE_LOADING_KEY, ToggleCableLoading), NO_KEY, NO_KEY,
     Key(STR_MEMORY, OpenRecallFromMemory), Key(STR_HELP, OpenHelpMenu),
     Key(STR_IMPED, EditImpedance)},
    MAIN_MENU_TWO_PAIR_ITEMS,
};

// MainMenuOfVariant tests coaxModel first, so this menu wins whatever hasSecondPair says. The
// empty places keep MEMORY, HELP and IMPED on F4 to F6, as in the other main menus.
const MenuScreen MainMenuCoaxial = {
    STR_MAIN_MENU, STR_MAIN_MENU_LABELS_COAXIAL_MODEL,
    {NO_KEY, NO_KEY, NO_KEY, Key(STR_MEMORY, OpenRecallFromMemory), Key(STR_HELP, OpenHelpMenu),
     Key(STR_IMPED, EditImpedance)},
    MAIN_MENU_COAXIAL_ITEMS,
};

const MenuScreen HelpMenu = {
    STR_HELP_MENU, 0, {NO_KEY, NO_KEY, NO_KEY, NO_KEY, NO_KEY, NO_KEY}, HELP_MENU_ITEMS,
};

const MenuScreen HelpMenuCoaxial = {
    STR_HELP_MENU, 0, {NO_KEY, NO_KEY, NO_KEY, NO_KEY, NO_KEY, NO_KEY},
    HELP_MENU_COAXIAL_ITEMS,
};

const MenuScreen WaveformsMenu = {
    STR_TYPICAL_WAVEFORMS, 0, {NO_KEY, NO_KEY, NO_KEY, NO_KEY, NO_KEY, NO_KEY},
    WAVEFORMS_MENU_ITEMS,
};

const MenuScreen WaveformsMenuShort = {
    STR_TYPICAL_WAVEFORMS, 0, {NO_KEY, NO_KEY, NO_KEY, NO_KEY, NO_KEY, NO_KEY},
    WAVEFORMS_MENU_SHORT_ITEMS,
};

// The four export-format keys are offered while the first line has the focus.
const MenuScreen DataTransferMenu = {
    STR_DATA_TRANSFER, STR_TRANSFER_COLUMN_TITLES,
    {NO_KEY, Key(STR_RES, ToggleExportRes), Key(STR_PDF, ToggleExportPdf),
     Key(STR_HTML, ToggleExportHtml), Key(STR_CSV, ToggleExportCsv), NO_KEY},
    DATA_TRANSFER_ITEMS,
};

const MenuScreen PcControlMenu = {
    STR_PC_CONTROL, 0, {NO_KEY, NO_KEY, NO_KEY, NO_KEY, NO_KEY, NO_KEY}, PC_CONTROL_ITEMS,
};

// Handing on RunMenu's result lets the power key close nested menus. Power in the waveforms list
// returns MENU_CLOSED to the help menu, which returns it in turn; the main menu, back at depth 0,
// redraws itself instead of closing. KEY_ESC gives 0 and goes back just one level.
int OpenHelpMenu(int) { return RunMenu(DeviceVariant.coaxModel ? HelpMenuCoaxial : HelpMenu, 0); }

int OpenPcControlMenu(int) { return RunMenu(PcControlMenu, 0); }

int OpenWaveformsMenu(int) { return RunMenu(WaveformsMenu, 0); }

int OpenShortWaveformsMenu(int) { return RunMenu(WaveformsMenuShort, 0); }

int OpenDataTransferMenu(int) {
  // Must come before RunMenu: DrawMenu asks IsMenuEntryVisible for the key labels before the first
  // focus call, and that call shows YES or NO from the switches read here.
  PrepareDataTransferMenu();
  return RunMenu(DataTransferMenu, 0);
}
