#pragma once

// The screens of the screenshot tour for manuals: each is reached from the main menu (after
// power-on) by a path of keys. A new screen is one line in menus/tour_screens.cpp.

struct TourScreen {
  const char* id;    // file-name stem: lower case, digits, '-' and '.'
  // Front-panel key names as scripts press them (power f1..f6 light print help 0..9 up
  // marker left enter right esc down start), apart by blanks; "+MS" lets MS milliseconds
  // more pass before the next key (a measurement that needs time).
  const char* keys;
};

extern const TourScreen TourScreens[];
extern const int TourScreenCount;
