#pragma once

// The front panel's look as one description, in panel units (the panel is 575 x 370):
// colours, the bezel, the keypad field, the MAINS and CHARGE lights, the brand strip and
// each key's face (its colour, symbol and lettering). The desktop window paints it with Qt;
// the web page draws it on its canvas from the same tables, which the build writes out for
// it (PanelDesignScript).

#include <cstdint>
#include <string>

struct DesignColour {
  std::uint8_t red, green, blue;
};

// A rectangle in panel units, with the radius of its corners.
struct DesignRect {
  double x, y, width, height, radius;
};

constexpr DesignColour DESIGN_PANEL_LIGHT{0xdc, 0xdc, 0xd8};  // the body's gradient, top
constexpr DesignColour DESIGN_PANEL_DARK{0xbc, 0xbd, 0xb8};   // and bottom
constexpr DesignColour DESIGN_BEZEL{0x3b, 0x3e, 0x44};
constexpr DesignColour DESIGN_BEZEL_EDGE{0x20, 0x22, 0x26};
constexpr DesignColour DESIGN_DISPLAY_SURROUND{0x12, 0x13, 0x15};
constexpr DesignColour DESIGN_KEYPAD_FIELD{0xcb, 0xcc, 0xc7};
constexpr DesignColour DESIGN_KEYPAD_EDGE{0xa8, 0xa9, 0xa4};
constexpr DesignColour DESIGN_STRIP{0x26, 0x29, 0x2e};
constexpr DesignColour DESIGN_STRIP_EDGE{0x55, 0x59, 0x60};
constexpr DesignColour DESIGN_STRIP_TEXT{0xc9, 0xcc, 0xd1};
constexpr DesignColour DESIGN_INDICATOR_GREEN{0x2f, 0xc1, 0x4b};
constexpr DesignColour DESIGN_INDICATOR_EDGE{0x30, 0x40, 0x30};
constexpr DesignColour DESIGN_PRINTED_TEXT{0x3a, 0x3c, 0x40};
constexpr DesignColour DESIGN_KEY_RED{0xd3, 0x3b, 0x30};
constexpr DesignColour DESIGN_KEY_YELLOW{0xf3, 0xcf, 0x2c};
constexpr DesignColour DESIGN_KEY_CYAN{0x45, 0xc2, 0xd9};
constexpr DesignColour DESIGN_KEY_GREEN{0x4f, 0xb3, 0x4c};
constexpr DesignColour DESIGN_KEY_EDGE{0x2a, 0x2a, 0x2c};
constexpr DesignColour DESIGN_LETTERING{0x16, 0x16, 0x18};
constexpr DesignColour DESIGN_LETTERING_PRESSED{0x8c, 0x8c, 0x8c};
constexpr DesignColour DESIGN_POWER_LETTERING{0xff, 0xff, 0xff};
constexpr DesignColour DESIGN_POWER_LETTERING_PRESSED{0xb4, 0xa0, 0x9e};
constexpr DesignColour DESIGN_LOGO_TRACE{0xf3, 0xcf, 0x2c};
constexpr DesignColour DESIGN_LOGO_TOP{0x3d, 0x5a, 0x80};
constexpr DesignColour DESIGN_LOGO_BOTTOM{0x1d, 0x2d, 0x45};

constexpr DesignRect DESIGN_BEZEL_RECT{67.5, 25.5, 345, 259, 8};
constexpr DesignRect DESIGN_KEYPAD_RECT{421.5, 11.5, 143, 323, 7};
constexpr DesignRect DESIGN_POWER_FIELD_RECT{11.5, 281.5, 53, 53, 7};
constexpr DesignRect DESIGN_POWER_CAPTION_RECT{12, 326, 52, 9, 0};
constexpr const char* DESIGN_POWER_CAPTION = "ON / OFF";
constexpr int DESIGN_POWER_CAPTION_SIZE = 7;

// The strip along the bottom: the maker's mark, the name, and what the instrument is.
constexpr double DESIGN_STRIP_TOP = 338;
constexpr DesignRect DESIGN_LOGO_RECT{14, 343, 22, 22, 0};
constexpr DesignRect DESIGN_NAME_RECT{44, 340, 140, 28, 0};
constexpr DesignRect DESIGN_TITLE_RECT{190, 342, 370, 13, 0};
constexpr DesignRect DESIGN_SUBTITLE_RECT{190, 355, 370, 11, 0};
constexpr const char* DESIGN_NAME = "VELKARO";
constexpr const char* DESIGN_TITLE = "TIME DOMAIN REFLECTOMETER";
constexpr const char* DESIGN_SUBTITLE = "Cable fault locator with arcing mode";
constexpr int DESIGN_NAME_SIZE = 19;
constexpr int DESIGN_NAME_SPACING = 2;
constexpr int DESIGN_TITLE_SIZE = 11;
constexpr int DESIGN_SUBTITLE_SIZE = 9;
// The trace of the maker's mark, as fractions of its square: the launch pulse and an echo.
constexpr double DESIGN_LOGO_TRACE_POINTS[][2] = {{0.12, 0.62}, {0.24, 0.62}, {0.30, 0.20}, {0.37, 0.62},
                                                  {0.58, 0.62}, {0.64, 0.80}, {0.70, 0.50}, {0.75, 0.62},
                                                  {0.88, 0.62}};

// The two lights, painted on and never switched.
struct DesignLight {
  double x, y;  // centre
  const char* label;
};
constexpr DesignLight DESIGN_LIGHTS[] = {{34, 56, "MAINS"}, {34, 96, "CHARGE"}};
constexpr double DESIGN_LIGHT_RADIUS = 5.5;
constexpr int DESIGN_LIGHT_LABEL_SIZE = 8;

enum KeySymbol {
  KEY_SYMBOL_NONE = 0,
  KEY_SYMBOL_POWER = 1,   // a ring open at the top, with a bar
  KEY_SYMBOL_SUN = 2,     // the backlight: a disc with eight rays
  KEY_SYMBOL_ARROW = 3,   // turned by the face's arrowDegrees
  KEY_SYMBOL_MINUS = 4,   // the bar under MARKER
};

// A line of a key's lettering: its box is the key's 33 x 33 face less insetTop above and
// insetBottom below; the text is centred in it, bold, pixelSize units high, and narrowed
// to 88 % about its centre when narrow.
struct KeyLettering {
  const char* text;  // nullptr: no line
  int pixelSize;
  int insetTop;
  int insetBottom;
  bool narrow;
};

struct KeyFace {
  DesignColour colour;
  bool yellowUpperHalf;  // SMOOTH and MARKER: the second function's yellow over the digit's cyan
  KeySymbol symbol;
  int arrowDegrees;      // 0 up, 90 right, 180 down, 270 left
  KeyLettering lines[2];
};

// The face of key `index` (0..27, the order of PanelKeys).
const KeyFace& PanelKeyFace(int index);

// The whole description as a script for the web page: "const VELKARO_PANEL = {...};",
// with the key table (positions, labels, captions) beside the look.
std::string PanelDesignScript();
