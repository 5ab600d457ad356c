#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "host/front_panel.h"
#include "host/panel_design.h"

namespace {

bool Same(DesignColour a, DesignColour b) { return a.red == b.red && a.green == b.green && a.blue == b.blue; }

std::string Hex(DesignColour colour) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.red, colour.green, colour.blue);
  return text;
}

// The web page draws what the desktop paints: every key of the table, at its place, in the
// face colour the desktop gives it.
TEST(PanelDesign, ThePagesDescriptionHoldsEveryKeyAtItsPlaceInItsColour) {
  const std::string script = PanelDesignScript();
  ASSERT_EQ(script.rfind("// Generated", 0), 0u);
  for (int index = 0; index < PANEL_KEY_COUNT; ++index) {
    const PanelKey& key = PanelKeys[index];
    const std::string expected = std::string("{\"name\":\"") + key.name + "\",\"label\":\"" + key.label +
                                 "\",\"caption\":\"" + key.caption + "\",\"x\":" + std::to_string(key.x) +
                                 ",\"y\":" + std::to_string(key.y) + ",\"colour\":\"" +
                                 Hex(PanelKeyFace(index).colour) + "\"";
    EXPECT_NE(script.find(expected), std::string::npos) << key.name;
  }
  for (const char* part : {"\"MAINS\"", "\"CHARGE\"", "\"VELKARO\"", "\"TIME DOMAIN REFLECTOMETER\""}) {
    EXPECT_NE(script.find(part), std::string::npos) << part;
  }
}

// The faces as the instrument has them: cyan digits with their letters, the arrows and the
// power and light keys as symbols (no words on them), the soft keys yellow.
TEST(PanelDesign, KeysCarryTheirColoursAndSymbols) {
  const struct {
    const char* name;
    DesignColour colour;
    KeySymbol symbol;
    int degrees;
    const char* firstLine;
  } cases[] = {
      {"power", DESIGN_KEY_RED, KEY_SYMBOL_POWER, 0, nullptr},
      {"light", DESIGN_KEY_GREEN, KEY_SYMBOL_SUN, 0, nullptr},
      {"f1", DESIGN_KEY_YELLOW, KEY_SYMBOL_NONE, 0, "F1"},
      {"2", DESIGN_KEY_CYAN, KEY_SYMBOL_NONE, 0, "ABC"},
      {"9", DESIGN_KEY_CYAN, KEY_SYMBOL_NONE, 0, "WXYZ"},
      {"marker", DESIGN_KEY_CYAN, KEY_SYMBOL_MINUS, 0, "MARKER"},
      {"up", DESIGN_KEY_YELLOW, KEY_SYMBOL_ARROW, 0, nullptr},
      {"right", DESIGN_KEY_YELLOW, KEY_SYMBOL_ARROW, 90, nullptr},
      {"down", DESIGN_KEY_YELLOW, KEY_SYMBOL_ARROW, 180, nullptr},
      {"left", DESIGN_KEY_YELLOW, KEY_SYMBOL_ARROW, 270, nullptr},
      {"start", DESIGN_KEY_YELLOW, KEY_SYMBOL_NONE, 0, "START"},
  };
  for (const auto& c : cases) {
    const int index = FindPanelKeyByName(c.name);
    ASSERT_GE(index, 0) << c.name;
    const KeyFace& face = PanelKeyFace(index);
    EXPECT_TRUE(Same(face.colour, c.colour)) << c.name;
    EXPECT_EQ(face.symbol, c.symbol) << c.name;
    EXPECT_EQ(face.arrowDegrees, c.degrees) << c.name;
    if (c.firstLine == nullptr) {
      EXPECT_EQ(face.lines[0].text, nullptr) << c.name;
    } else {
      ASSERT_NE(face.lines[0].text, nullptr) << c.name;
      EXPECT_STREQ(face.lines[0].text, c.firstLine) << c.name;
    }
  }
}

}  // namespace
