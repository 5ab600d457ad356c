#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/demonstrations.h"
#include "host/headless/headless_host.h"
#include "host/headless/script.h"

namespace {

namespace fs = std::filesystem;

TEST(Demonstrations, HeaderGivesTitlesAndDescriptionsWithEnglishForAMissingLanguage) {
  Demonstration d;
  ASSERT_EQ(ReadDemonstrationHeader("# A comment first\n"
                                    "# title.en: Find an open\n"
                                    "#   title.de:   Eine offene Ader finden  \n"
                                    "# about.en: A pair open at 450 m\n"
                                    "\n"
                                    "cable open-pair\n"
                                    "# title.ru: after the first command, not read\n",
                                    d),
            1);
  EXPECT_EQ(DemonstrationTitle(d, 245), "Find an open");
  EXPECT_EQ(DemonstrationTitle(d, 247), "Eine offene Ader finden");
  EXPECT_EQ(DemonstrationTitle(d, 246), "Find an open");  // no Russian before the command
  EXPECT_EQ(DemonstrationAbout(d, 249), "A pair open at 450 m");

  Demonstration untitled;
  EXPECT_EQ(ReadDemonstrationHeader("# title.de: Nur deutsch\npress power\n", untitled), 0);
}

// Every shipped script names itself and says what it shows in the five languages; the list
// holds those whose movie is there, in the order of their names.
TEST(Demonstrations, ShippedScriptsAreTitledInFiveLanguagesAndListedWhereTheirMoviesAre) {
  const std::string scripts = std::string(VELKARO_SOURCE_DIR) + "/data/demonstrations";
  const fs::path movies = fs::path(::testing::TempDir()) / "demonstration_movies";
  fs::remove_all(movies);
  fs::create_directories(movies);
  int count = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(scripts)) {
    std::ifstream in(entry.path());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Demonstration d;
    ASSERT_EQ(ReadDemonstrationHeader(text, d), 1) << entry.path();
    for (int i = 0; i < 5; ++i) {
      EXPECT_FALSE(d.title[i].empty()) << entry.path() << " language " << i;
      EXPECT_FALSE(d.about[i].empty()) << entry.path() << " language " << i;
    }
    ++count;
  }
  EXPECT_GE(count, 8);
  EXPECT_TRUE(ListDemonstrations(scripts, movies.string()).empty());
  std::ofstream(movies / "02-wet-section.mv") << "x";
  std::ofstream(movies / "01-open.mv") << "x";
  const std::vector<Demonstration> listed = ListDemonstrations(scripts, movies.string());
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0].name, "01-open");
  EXPECT_EQ(listed[1].moviePath, (movies / "02-wet-section.mv").string());
}

// A movie that starts from an empty memory creates the parameters afresh on every loop:
// each loop speaks the host's language, not only the first.
TEST(Demonstrations, EveryLoopOfAMovieFromAnEmptyMemorySpeaksTheHostsLanguage) {
  const std::string movie = ::testing::TempDir() + "language_loop.mv";
  std::string error;
  ASSERT_EQ(RunScriptText("lang de\nrecord " + movie +
                              "\nwait 1000\npress power\nwait 5000\npress down\nwait 500\nrecord stop\n"
                              "play " + movie + "\nwait 12000\nplay " + movie +
                              "\nwait 6000\nexpect text \"HAUPTMENÜ\"\n",
                          error),
            0)
      << error;
}

// The cursor lives only while the program runs: a second loop of a movie starts it where
// the first began, not where the first left it.
TEST(Demonstrations, EveryLoopOfAMovieReadsTheSameDistance) {
  const std::string movie = ::testing::TempDir() + "cursor_loop.mv";
  const std::string keys = "press power\nwait 5000\npress enter\nwait 500\npress start\nwait 2000\npress start\n"
                           "wait 500\npress right\nwait 300\npress right\nwait 300\n";
  std::string error;
  ASSERT_EQ(RunScriptText("cable open-pair\nrecord " + movie + "\nwait 1000\n" + keys + "record stop\n" +
                              "expect readout cursor 10\nplay " + movie + "\nwait 20000\nplay " + movie +
                              "\nwait 20000\nexpect readout cursor 10\n",
                          error),
            0)
      << error;
}

}  // namespace
