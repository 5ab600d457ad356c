#pragma once

// The screenshot tour for manuals: every screen of a table of key paths, in each language,
// as a PNG and a text dump, with DIR/index.html (one section per screen, the languages side
// by side, the keys that reach it, runs cut at the display's edge in red) and DIR/tour.tsv
// (screen, language, file, keys) for other tools. The same bytes on every run.

#include <string>
#include <vector>

#include "menus/tour_screens.h"

struct TourOptions {
  std::string folder;
  std::vector<int> languages;  // LANGUAGE values, in the order of the columns
  int scale = 1;               // of the pictures, 1 to 8
  std::string deviceType;      // empty for the default model
};

// A text that does not fit: a run the dump marks CUT or CLASH, or a text over the soft-key bar.
struct TourFinding {
  std::string screen;
  std::string language;
  std::string run;  // the dump line
  std::string why;
};

// Reads "en,de,...". Returns 1 and the languages, or 0.
int ParseTourLanguages(const std::string& list, std::vector<int>& languages);

// The findings on one screen's text dump.
std::vector<TourFinding> FindTextFaults(const std::string& dump);

// Walks the screens and writes the folder. Returns 1, or 0 with a message in error (a bad
// key path names its screen).
int RunTour(const TourScreen* screens, int count, const TourOptions& options,
            std::vector<TourFinding>& findings, std::string& error);
