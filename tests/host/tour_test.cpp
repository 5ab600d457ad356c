/*
 * Checks the tour, which visits a list of screens in several languages and writes pictures, text
 * dumps, an index page and a manifest into a folder. A small tour of two screens is compared byte
 * for byte with files kept in the source tree, and with a second run of itself. FindTextFaults is
 * tried on hand-written dumps, and the full tour then has to come through without a finding on the
 * models listed. RunTour and ParseTourLanguages return 1 on success.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/headless/tour.h"

namespace {

namespace fs = std::filesystem;

// Two screens, two languages: small enough to keep its whole output under tests/.
constexpr TourScreen kSmallTour[] = {
    {"main-menu", ""},
    {"help.waveforms", "f5 down down down down down enter"},
};
// Two files for the whole tour, and a picture and a dump for each of two screens in two languages:
// 2 + 2 x 2 x 2 = 10.
const char* const kSmallTourFiles[] = {
    "index.html",          "tour.tsv",           "main-menu.en.png",      "main-menu.en.txt",
    "main-menu.de.png",    "main-menu.de.txt",   "help.waveforms.en.png", "help.waveforms.en.txt",
    "help.waveforms.de.png", "help.waveforms.de.txt",
};

// Binary mode keeps line ends as they are on disk. A file that cannot be opened gives an empty
// string.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

fs::path RunSmallTour(const std::string& name) {
  TourOptions options;
  options.folder = (fs::path(::testing::TempDir()) / name).string();
  // Files from an earlier run would upset the count of files the small tour is checked for.
  fs::remove_all(options.folder);
  ParseTourLanguages("en,de", options.languages);
  std::vector<TourFinding> findings;
  std::string error;
  // This is EXPECT and not ASSERT because the fatal form can only be used in a function that
  // returns void.
  EXPECT_EQ(RunTour(kSmallTour, 2, options, findings, error), 1) << error;
  EXPECT_TRUE(findings.empty());
  return options.folder;
}

// VELKARO_REFRESH_TOUR=1 writes the expected files anew from this run.
TEST(Tour, SmallTourWritesTheExpectedPagesManifestPicturesAndDumps) {
  const fs::path folder = RunSmallTour("tour_small");
  const fs::path expected = fs::path(VELKARO_SOURCE_DIR) / "tests/host/tour_expected";
  // Being set is enough: the value is not looked at, so 0 refreshes too.
  const bool refresh = std::getenv("VELKARO_REFRESH_TOUR") != nullptr;
  for (const char* file : kSmallTourFiles) {
    // The copy comes before the comparison, so a refreshing run compares each file with its own
    // copy.
    if (refresh) fs::copy_file(folder / file, expected / file, fs::copy_options::overwrite_existing);
    EXPECT_EQ(ReadBytes(folder / file), ReadBytes(expected / file))
        << file << " differs from tests/host/tour_expected (new output in " << folder << ")";
  }
  // The loop above looks only at the listed names; the count also notices a file that is not on
  // the list.
  std::size_t count = 0;
  for (const auto& entry : fs::directory_iterator(folder)) count += entry.is_regular_file() ? 1 : 0;
  EXPECT_EQ(count, std::size(kSmallTourFiles));
}

TEST(Tour, RunTwiceGivesTheSameBytes) {
  const fs::path first = RunSmallTour("tour_first"), second = RunSmallTour("tour_second");
  for (const char* file : kSmallTourFiles) EXPECT_EQ(ReadBytes(first / file), ReadBytes(second / file)) << file;
}

TEST(Tour, TextFaultsAreCutRunsClashingRunsAndTextsOverTheSoftKeyBar) {
  struct Case {
    const char* dump;
    std::vector<std::string> why;
  };
  // With a soft-key text at y 228, a text at y 216 is reported and one at y 215 is not. The order
  // of the reasons counts too: the cut of SAVE comes before TOUCHES over the bar, although its
  // line is the later one.
  const Case cases[] = {
      {"126 11 0 15 \"MAIN MENU\"\n161 228 15 0 \"MEMORY\"\n", {}},
      {"300 11 0 15 \"LONG TEXT\" CUT\n", {"cut at the display's edge"}},
      {"3 220 0 15 \"LOW\"\n161 228 15 0 \"MEMORY\"\n", {"over the soft-key bar"}},
      {"3 220 0 15 \"LOW\"\n", {}},  // the full-screen layout: no bar, the values sit there
      {"61 228 0 15 \"OFF\" INV\n", {}},
      {"3 215 0 15 \"ABOVE\"\n161 228 15 0 \"MEMORY\"\n", {}},
      {"3 216 0 15 \"TOUCHES\"\n4 228 15 0 \"SAVE\" CUT\n", {"cut at the display's edge", "over the soft-key bar"}},
      {"100 41 0 15 \"DIAMETER [mm\"\n220 41 0 15 \"V/2 [m/\xC2\xB5s]\" CLASH\n", {"overwrites or touches another text"}},
      {"300 11 0 15 \"BOTH\" CUT CLASH\n", {"cut at the display's edge", "overwrites or touches another text"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> why;
    for (const TourFinding& finding : FindTextFaults(c.dump)) why.push_back(finding.why);
    EXPECT_EQ(why, c.why) << c.dump;
  }
}

// Every screen of the tour, in every language and on every model: no text may be cut at
// the display's edge, run into the soft-key bar or into another text.
TEST(Tour, NoScreenOfTheTourCutsATextInAnyLanguageOrModel) {
  for (const char* model : {"", "00E2A", "00E3A", "00ECA"}) {
    TourOptions options;
    options.folder = (fs::path(::testing::TempDir()) / "tour_full").string();
    options.deviceType = model;
    ParseTourLanguages("en,ru,de,it,fr", options.languages);
    std::vector<TourFinding> findings;
    std::string error;
    ASSERT_EQ(RunTour(TourScreens, TourScreenCount, options, findings, error), 1) << error;
    // Each finding is a failure of its own that does not end the test, so one run lists the faults
    // of all models and languages.
    for (const TourFinding& finding : findings) {
      ADD_FAILURE() << (*model ? model : "default model") << ", " << finding.screen << " ("
                    << finding.language << "): " << finding.why << ": " << finding.run;
    }
  }
}

TEST(Tour, LanguageListsAreCheckedCodes) {
  std::vector<int> languages;
  EXPECT_EQ(ParseTourLanguages("fr,en", languages), 1);
  // The numbers keep the order of the list: 249 for fr, then 245 for en.
  EXPECT_EQ(languages, (std::vector<int>{249, 245}));
  // Refused are an empty list, a trailing comma, an unknown code, a repeated code and capitals.
  for (const char* bad : {"", "en,", "es", "en,en", "EN"}) EXPECT_EQ(ParseTourLanguages(bad, languages), 0) << bad;
}

}  // namespace
