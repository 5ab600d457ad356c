#include "host/front_panel.h"

// Data only, so that the build's generator of the web page's panel reads the same table.

// The 28 keys in button order (index = KeyEvent). The F-keys sit under the LCD view, each
// below its soft-key box; the rest form the keypad to its right.
const PanelKey PanelKeys[PANEL_KEY_COUNT] = {
    {"power", "POWER", "POWER", 20, 290, REPEAT_ONE_EVENT, VK_F12, 0, 0, 0},
    {"f1", "F1", "F1", 90, 290, REPEAT_ONE_EVENT, VK_F1, 0, 0, 0},
    {"f2", "F2", "F2", 143, 290, REPEAT_ONE_EVENT, VK_F1 + 1, 0, 0, 0},
    {"f3", "F3", "F3", 196, 290, REPEAT_ONE_EVENT, VK_F1 + 2, 0, 0, 0},
    {"f4", "F4", "F4", 250, 290, REPEAT_ONE_EVENT, VK_F1 + 3, 0, 0, 0},
    {"f5", "F5", "F5", 303, 290, REPEAT_ONE_EVENT, VK_F1 + 4, 0, 0, 0},
    {"f6", "F6", "F6", 355, 290, REPEAT_ONE_EVENT, VK_F1 + 5, 0, 0, 0},
    {"light", "LIGHT", "LIGHT", 430, 20, REPEAT_ONE_EVENT, 0, 0, 0, 0},
    {"print", "PRINT SCREEN", "PRINT SCREEN", 475, 20, REPEAT_ONE_EVENT, VK_L, 0, 0, 0},
    {"help", "?", "?", 520, 20, REPEAT_ONE_EVENT, 0, 0, '?', 0},
    {"1", "1", "1", 430, 65, REPEAT_ONE_EVENT, 0, 0, '1', 0},
    {"2", "ABC 2", "2", 475, 65, REPEAT_ONE_EVENT, 0, 0, '2', 0},
    {"3", "DEF 3", "3", 520, 65, REPEAT_ONE_EVENT, 0, 0, '3', 0},
    {"4", "GHI 4", "4", 430, 110, REPEAT_ONE_EVENT, 0, 0, '4', 0},
    {"5", "JKL 5", "5", 475, 110, REPEAT_ONE_EVENT, 0, 0, '5', 0},
    {"6", "MNO 6", "6", 520, 110, REPEAT_ONE_EVENT, 0, 0, '6', 0},
    {"7", "PQRS 7", "7", 430, 155, REPEAT_ONE_EVENT, 0, 0, '7', 0},
    {"8", "TUV 8", "8", 475, 155, REPEAT_ONE_EVENT, 0, 0, '8', 0},
    {"9", "WXYZ 9", "9", 520, 155, REPEAT_ONE_EVENT, 0, 0, '9', 0},
    {"0", "SMOOTH 0", "0", 430, 200, REPEAT_ONE_EVENT, 0, 0, '0', 0},
    {"up", "UP", "UP", 475, 200, REPEAT_HELD_ARROW, VK_UP, 0, 0, 0},
    {"marker", "MARKER -", "MARKER", 520, 200, REPEAT_ONE_EVENT, 0, 0, '-', '.'},
    {"left", "LEFT", "LEFT", 430, 245, REPEAT_HELD_ARROW, VK_LEFT, VK_BACK, 0, 0},
    {"enter", "ENTER", "ENTER", 475, 245, REPEAT_ONE_EVENT, VK_RETURN, 0, 0, 0},
    {"right", "RIGHT", "RIGHT", 520, 245, REPEAT_HELD_ARROW, VK_RIGHT, 0, 0, 0},
    {"esc", "ESC", "ESC", 430, 290, REPEAT_ONE_EVENT, VK_ESCAPE, 0, 0, 0},
    {"down", "DOWN", "DOWN", 475, 290, REPEAT_HELD_ARROW, VK_DOWN, 0, 0, 0},
    {"start", "START STOP", "START STOP", 520, 290, REPEAT_ONE_EVENT, 0, 0, 'S', 's'},
};
