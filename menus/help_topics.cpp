/*
 * Maps the text id of a chosen menu item to a page of help and shows that page in a message box.
 * The menu tables name ShowHelpTopic as the handler, and the engine passes it the item's text id,
 * so that id is the search key and no separate topic number exists.
 */
#include "menus/help_topics.h"

#include "gfx/string_ids.h"
#include "ui/dialogs.h"

namespace {

// Both members are string ids: the menu item's text and the page to show for it.
struct HelpTopic {
  int topic;
  int page;
};

// Some topics share a page: the split pairs are found like a cross-talk point, and the
// coaxial cable test is the single-pair test.
constexpr HelpTopic HELP_TOPICS[] = {
    {STR_SINGLE_PAIR_TEST, STR_HELP_MEASUREMENT_STEPS},
    {STR_XTALK_LOCATION, STR_HELP_XTALK},
    {STR_PROPAGATION_VELOCITY, STR_HELP_PROPAGATION_VELOCITY},
    {STR_SHORT, STR_HELP_SHORT},
    {STR_OPEN, STR_HELP_OPEN},
    {STR_MISMATCH, STR_HELP_MISMATCH},
    {STR_SPLIT_AND_RESPLIT, STR_HELP_XTALK},
    {STR_JOINTS, STR_HELP_JOINTS},
    {STR_TAPPING, STR_HELP_TAPPING},
    {STR_LOADCOIL, STR_HELP_LOADCOILS},
    {STR_OPEN_SHEATH, STR_HELP_OPEN_SHEATH},
    {STR_WET_SECTION, STR_HELP_WET_SECTION},
    {STR_CAPACITANCE_NETWORK, STR_HELP_CAPACITANCE_NETWORK},
    {STR_PC_CONTROL, STR_HELP_PC_PROGRAM},
    {STR_PAIR_COMPARISON, STR_HELP_PAIR_COMPARISON},
    {STR_COMPARISON_TO_MEMORY, STR_HELP_COMPARISON_TO_MEMORY},
    {STR_LOOSE_CONTACT, STR_HELP_LOOSE_CONTACT},
    {STR_CABLE_TEST, STR_HELP_MEASUREMENT_STEPS},
    // The arcing sequence's topics; no menu offers them.
    {STR_DISCHARGING, STR_HELP_ARC_DISCHARGING},
    {STR_SHOW_CONNECTION, STR_PAGE_CONNECTION},
    {STR_PRINCIPLE_OF_OPERATION, STR_HELP_ARC_PRINCIPLE},
    {STR_START_OF_FIRST_TDR_MEASUREMENT, STR_HELP_ARC_START_FIRST_TDR},
    {STR_FINISHING_OF_FIRST_TDR_MEASUREMENT, STR_HELP_ARC_FINISH_FIRST_TDR},
    {STR_START_OF_HIGH_VOLTAGE_GENERATION, STR_HELP_ARC_START_HIGH_VOLTAGE},
    {STR_HIGH_VOLTAGE_GENERATION, STR_HELP_ARC_HIGH_VOLTAGE},
    {STR_START_OF_SECOND_TDR_MEASUREMENT, STR_HELP_ARC_START_SECOND_TDR},
    {STR_FINISHING_OF_SECOND_TDR_MEASUREMENT, STR_HELP_ARC_FINISH_SECOND_TDR},
};

}  // namespace

// Searches from the top and takes the first match, so a second row for the same topic would never
// be reached. STR_SPLIT_AND_RESPLIT, for example, gives STR_HELP_XTALK.
int HelpPageOfTopic(int topic) {
  for (const HelpTopic& entry : HELP_TOPICS) {
    if (entry.topic == topic) return entry.page;
  }
  return 0;
}

int ShowHelpTopic(int topic) {
  const int page = HelpPageOfTopic(topic);
  // The first argument is the title id; 0 is passed because the page id alone selects the content.
  if (page != 0) MessageBox(0, static_cast<StringId>(page));
  return 0;
}
