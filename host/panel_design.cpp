#include "host/panel_design.h"

#include <cstdio>

#include "host/front_panel.h"

namespace {

constexpr KeyLettering NO_LINE{nullptr, 0, 0, 0, false};

constexpr KeyFace Lettered(DesignColour colour, KeyLettering first, KeyLettering second = NO_LINE) {
  return KeyFace{colour, false, KEY_SYMBOL_NONE, 0, {first, second}};
}

constexpr KeyFace Symbol(DesignColour colour, KeySymbol symbol, int degrees = 0) {
  return KeyFace{colour, false, symbol, degrees, {NO_LINE, NO_LINE}};
}

// The digits carry their multi-tap letters above the digit.
constexpr KeyFace Digit(const char* letters, const char* digit) {
  return Lettered(DESIGN_KEY_CYAN, KeyLettering{letters, 9, 2, 20, true}, KeyLettering{digit, 16, 12, 1, false});
}

constexpr KeyFace SoftKey(const char* name) { return Lettered(DESIGN_KEY_YELLOW, KeyLettering{name, 14, 0, 0, false}); }

constexpr KeyFace TwoLines(const char* upper, const char* lower, int bottomInset) {
  return Lettered(DESIGN_KEY_YELLOW, KeyLettering{upper, 8, 4, bottomInset, true},
                  KeyLettering{lower, 8, 15, 5, true});
}

const KeyFace kFaces[PANEL_KEY_COUNT] = {
    Symbol(DESIGN_KEY_RED, KEY_SYMBOL_POWER),
    SoftKey("F1"),
    SoftKey("F2"),
    SoftKey("F3"),
    SoftKey("F4"),
    SoftKey("F5"),
    SoftKey("F6"),
    Symbol(DESIGN_KEY_GREEN, KEY_SYMBOL_SUN),
    TwoLines("PRINT", "SCREEN", 17),
    Lettered(DESIGN_KEY_YELLOW, KeyLettering{"?", 20, 0, 0, false}),
    Digit("", "1"),
    Digit("ABC", "2"),
    Digit("DEF", "3"),
    Digit("GHI", "4"),
    Digit("JKL", "5"),
    Digit("MNO", "6"),
    Digit("PQRS", "7"),
    Digit("TUV", "8"),
    Digit("WXYZ", "9"),
    KeyFace{DESIGN_KEY_CYAN, true, KEY_SYMBOL_NONE, 0,
            {KeyLettering{"SMOOTH", 7, 1, 18, true}, KeyLettering{"0", 15, 16, 0, false}}},
    Symbol(DESIGN_KEY_YELLOW, KEY_SYMBOL_ARROW, 0),
    KeyFace{DESIGN_KEY_CYAN, true, KEY_SYMBOL_MINUS, 0, {KeyLettering{"MARKER", 7, 1, 18, true}, NO_LINE}},
    Symbol(DESIGN_KEY_YELLOW, KEY_SYMBOL_ARROW, 270),
    Lettered(DESIGN_KEY_YELLOW, KeyLettering{"ENTER", 9, 0, 0, true}),
    Symbol(DESIGN_KEY_YELLOW, KEY_SYMBOL_ARROW, 90),
    Lettered(DESIGN_KEY_YELLOW, KeyLettering{"ESC", 12, 0, 0, false}),
    Symbol(DESIGN_KEY_YELLOW, KEY_SYMBOL_ARROW, 180),
    TwoLines("START", "STOP", 16),
};

std::string Quoted(const char* text) {
  std::string out = "\"";
  for (const char* c = text; *c != '\0'; ++c) {
    if (*c == '"' || *c == '\\') out += '\\';
    out += *c;
  }
  return out + "\"";
}

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

std::string Colour(DesignColour colour) {
  char text[16];
  std::snprintf(text, sizeof text, "\"#%02x%02x%02x\"", colour.red, colour.green, colour.blue);
  return text;
}

std::string Rect(const DesignRect& rect) {
  return "[" + Number(rect.x) + "," + Number(rect.y) + "," + Number(rect.width) + "," + Number(rect.height) +
         "," + Number(rect.radius) + "]";
}

std::string Lettering(const KeyLettering& line) {
  if (line.text == nullptr) return "null";
  return "{\"text\":" + Quoted(line.text) + ",\"size\":" + std::to_string(line.pixelSize) +
         ",\"top\":" + std::to_string(line.insetTop) + ",\"bottom\":" + std::to_string(line.insetBottom) +
         ",\"narrow\":" + (line.narrow ? "true" : "false") + "}";
}

}  // namespace

const KeyFace& PanelKeyFace(int index) { return kFaces[index < 0 || index >= PANEL_KEY_COUNT ? 0 : index]; }

std::string PanelDesignScript() {
  static const struct {
    const char* name;
    DesignColour colour;
  } kColours[] = {
      {"panelLight", DESIGN_PANEL_LIGHT}, {"panelDark", DESIGN_PANEL_DARK},
      {"bezel", DESIGN_BEZEL}, {"bezelEdge", DESIGN_BEZEL_EDGE},
      {"displaySurround", DESIGN_DISPLAY_SURROUND}, {"keypadField", DESIGN_KEYPAD_FIELD},
      {"keypadEdge", DESIGN_KEYPAD_EDGE}, {"strip", DESIGN_STRIP}, {"stripEdge", DESIGN_STRIP_EDGE},
      {"stripText", DESIGN_STRIP_TEXT}, {"indicatorGreen", DESIGN_INDICATOR_GREEN},
      {"indicatorEdge", DESIGN_INDICATOR_EDGE}, {"printedText", DESIGN_PRINTED_TEXT},
      {"keyYellow", DESIGN_KEY_YELLOW}, {"keyEdge", DESIGN_KEY_EDGE}, {"lettering", DESIGN_LETTERING},
      {"letteringPressed", DESIGN_LETTERING_PRESSED}, {"powerLettering", DESIGN_POWER_LETTERING},
      {"powerLetteringPressed", DESIGN_POWER_LETTERING_PRESSED}, {"logoTrace", DESIGN_LOGO_TRACE},
      {"logoTop", DESIGN_LOGO_TOP}, {"logoBottom", DESIGN_LOGO_BOTTOM},
  };
  std::string out = "// Generated from host/panel_design.cpp and host/panel_keys.cpp; do not edit.\n";
  out += "const VELKARO_PANEL = {\n\"width\":" + std::to_string(PANEL_WIDTH) + ",\"height\":" +
         std::to_string(PANEL_HEIGHT) + ",\"keySize\":" + std::to_string(PANEL_KEY_SIZE) +
         ",\"lcd\":[" + std::to_string(LCD_X) + "," + std::to_string(LCD_Y) + "],\n\"colours\":{";
  for (const auto& colour : kColours) {
    out += std::string(&colour == kColours ? "" : ",") + "\"" + colour.name + "\":" + Colour(colour.colour);
  }
  out += "},\n\"bezel\":" + Rect(DESIGN_BEZEL_RECT) + ",\"keypad\":" + Rect(DESIGN_KEYPAD_RECT) +
         ",\"powerField\":" + Rect(DESIGN_POWER_FIELD_RECT) + ",\"powerCaption\":{\"rect\":" +
         Rect(DESIGN_POWER_CAPTION_RECT) + ",\"text\":" + Quoted(DESIGN_POWER_CAPTION) +
         ",\"size\":" + std::to_string(DESIGN_POWER_CAPTION_SIZE) + "},\n\"lights\":[";
  for (const DesignLight& light : DESIGN_LIGHTS) {
    out += std::string(&light == DESIGN_LIGHTS ? "" : ",") + "{\"x\":" + Number(light.x) + ",\"y\":" +
           Number(light.y) + ",\"label\":" + Quoted(light.label) + "}";
  }
  out += "],\"lightRadius\":" + Number(DESIGN_LIGHT_RADIUS) + ",\"lightLabelSize\":" +
         std::to_string(DESIGN_LIGHT_LABEL_SIZE) + ",\n\"strip\":{\"top\":" + Number(DESIGN_STRIP_TOP) +
         ",\"logo\":" + Rect(DESIGN_LOGO_RECT) + ",\"name\":{\"rect\":" + Rect(DESIGN_NAME_RECT) +
         ",\"text\":" + Quoted(DESIGN_NAME) + ",\"size\":" + std::to_string(DESIGN_NAME_SIZE) +
         ",\"spacing\":" + std::to_string(DESIGN_NAME_SPACING) + "},\"title\":{\"rect\":" +
         Rect(DESIGN_TITLE_RECT) + ",\"text\":" + Quoted(DESIGN_TITLE) + ",\"size\":" +
         std::to_string(DESIGN_TITLE_SIZE) + "},\"subtitle\":{\"rect\":" + Rect(DESIGN_SUBTITLE_RECT) +
         ",\"text\":" + Quoted(DESIGN_SUBTITLE) + ",\"size\":" + std::to_string(DESIGN_SUBTITLE_SIZE) +
         "},\"logoTrace\":[";
  bool first = true;
  for (const auto& point : DESIGN_LOGO_TRACE_POINTS) {
    out += std::string(first ? "" : ",") + "[" + Number(point[0]) + "," + Number(point[1]) + "]";
    first = false;
  }
  out += "]},\n\"keys\":[\n";
  for (int index = 0; index < PANEL_KEY_COUNT; ++index) {
    const PanelKey& key = PanelKeys[index];
    const KeyFace& face = kFaces[index];
    out += std::string(index == 0 ? "" : ",\n") + "{\"name\":" + Quoted(key.name) + ",\"label\":" +
           Quoted(key.label) + ",\"caption\":" + Quoted(key.caption) + ",\"x\":" + std::to_string(key.x) +
           ",\"y\":" + std::to_string(key.y) + ",\"colour\":" + Colour(face.colour) +
           ",\"yellowUpperHalf\":" + (face.yellowUpperHalf ? "true" : "false") + ",\"symbol\":" +
           std::to_string(face.symbol) + ",\"arrowDegrees\":" + std::to_string(face.arrowDegrees) +
           ",\"lines\":[" + Lettering(face.lines[0]) + "," + Lettering(face.lines[1]) + "]}";
  }
  return out + "]};\n";
}
