/*
 * Checks captions from their text form to a movie that plays with them. ParseCaptions turns text
 * into a track, FormatCaptions writes it back, and CaptionShownAt picks the caption for a moment
 * from the times of the keys put so far. The last test goes through scripts instead: recording
 * writes a captions file beside the movie, and playing looks for it under the movie's name. It
 * works in a temporary folder and changes the process's current directory, so its closing steps
 * must put that back.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/headless/headless_host.h"
#include "host/headless/script.h"
#include "host/movie.h"
#include "host/movie_captions.h"

namespace {

TEST(MovieCaptions, ReadBackAsWrittenWithTheirTimingAndLanguages) {
  // The three captions cover the three ways to end: at a later key, after a time, and not at all.
  const std::string text =
      "# a demonstration\n"
      "at 1 until 3\n"
      "en \"Switch it on.\"\n"
      "de \"Einschalten.\"\n"
      "\n"
      "at 3 for 2.5\n"
      "en \"Say \\\"open\\\".\"\n"
      "ru \"Обрыв.\"\n"
      "at 4\n"
      "en \"Last.\"\n";
  CaptionTrack track;
  std::string error;
  ASSERT_EQ(ParseCaptions(text, "demo.captions", track, error), 1) << error;
  ASSERT_EQ(track.captions.size(), 3u);
  EXPECT_EQ(track.captions[0].untilKey, 3);
  EXPECT_EQ(track.captions[1].forMs, 2500u);
  EXPECT_EQ(track.captions[1].text[0], "Say \"open\".");
  // The language numbers used here are 246 for Russian, 247 for German and 248 for Italian. A
  // language without a text of its own falls back to English.
  EXPECT_EQ(CaptionText(track.captions[0], 247), "Einschalten.");
  EXPECT_EQ(CaptionText(track.captions[0], 248), "Switch it on.") << "Italian missing: English";
  EXPECT_EQ(CaptionText(track.captions[1], 246), "Обрыв.");
  CaptionTrack again;
  ASSERT_EQ(ParseCaptions(FormatCaptions(track), "again", again, error), 1) << error;
  // Two formatted texts are compared, not the source, whose comment and blank line need not
  // survive.
  EXPECT_EQ(FormatCaptions(again), FormatCaptions(track));

  // Which caption shows, by the keys put so far (their times) and the time now.
  const struct {
    // Times are in milliseconds, and key number n is entry n - 1. The result is an index into the
    // captions, or -1 for none.
    std::vector<std::uint32_t> keys;
    std::uint32_t now;
    int shown;
  } moments[] = {
      {{}, 0, -1},                      // before the first key
      {{100}, 150, 0},                  // from key 1 ...
      {{100, 900}, 1000, 0},            // ... through key 2
      {{100, 900, 2000}, 2100, 1},      // key 3 ends the first and starts the second
      {{100, 900, 2000}, 4600, -1},     // 2.5 s later the second is over
      {{100, 900, 2000, 5000}, 9000, 2},  // the last shows to the end
  };
  // Worked example: the second caption starts with key 3 at 2000 and lasts 2500, so it is over at
  // 4500 and nothing shows at 4600.
  for (const auto& moment : moments) {
    EXPECT_EQ(CaptionShownAt(track, moment.keys, moment.now), moment.shown)
        << moment.keys.size() << " keys, at " << moment.now;
  }
}

TEST(MovieCaptions, RefusedWithTheirLineAndReason) {
  const struct {
    const char* text;
    // A missing English text is reported at the caption's own 'at' line, the other faults at the
    // line they stand on.
    const char* message;
  } cases[] = {
      {"en \"early\"\n", "c:1: a text before the first 'at'"},
      {"at 0\nen \"x\"\n", "c:1: 'at' wants the number of a key"},
      {"at 3 until 2\nen \"x\"\n", "c:1: 'until' wants a later key"},
      {"at 1 for 0\nen \"x\"\n", "c:1: 'for' wants 0.1 to 600 seconds"},
      {"at 1 for 601\nen \"x\"\n", "c:1: 'for' wants 0.1 to 600 seconds"},
      {"at 1 after 2\nen \"x\"\n", "c:1: after 'at KEY' comes"},
      {"at 1\nxx \"x\"\n", "c:2: unknown word 'xx'"},
      {"at 1\nde \"nur deutsch\"\n", "c:1: the caption has no English text"},
      {"at 1\nen \"a\"\nen \"b\"\n", "c:3: a second 'en' text"},
      {"at 1\nen unquoted\n", "c:2: the text goes in double quotes"},
      {"at 1\nen \"open\n", "c:2: the text's closing quote is missing"},
      {"at 1\nen \"bad \xC3\x28 byte\"\n", "c:2: a text that is not printable UTF-8"},
      {"at 1\nen \"tab\there\"\n", "c:2: a text that is not printable UTF-8"},
      {"at 2\nen \"x\"\nat 1\nen \"y\"\n", "c:3: the captions go in the order of their keys"},
  };
  for (const auto& c : cases) {
    CaptionTrack track;
    std::string error;
    EXPECT_EQ(ParseCaptions(c.text, "c", track, error), 0) << c.text;
    // Searching backwards from position 0 can only match at the start, so this is a test for a
    // prefix.
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << c.text << " gave: " << error;
    // In the last case a good caption comes before the fault, and even that one must not stay in
    // the track.
    EXPECT_TRUE(track.Empty());
  }
}

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A script's captions go beside its movie with the keys they start at; the captioned movie
// plays to the same pictures as without them, and a broken caption file is said and the
// movie still plays.
TEST(MovieCaptions, AScriptNarratesItsMovieAndTheMoviePlaysTheSameWithOrWithout) {
  const std::filesystem::path previous = std::filesystem::current_path();
  // mkdtemp fills in the X's in place, so this must be a writable array. Afterwards it holds the
  // folder's name, which the clean-up uses.
  char pattern[] = "/tmp/velkaro-captions-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  std::filesystem::current_path(pattern);
  std::string error;
  // A caption belongs to the key that follows it: the first gets power, key 1, and the second gets
  // down, key 2. Its "for 2" reappears in the file as "at 2 for 2".
  ASSERT_EQ(RunScriptText("record demo.dat\ncaption en \"On.\" fr \"Marche.\"\npress power\nwait 3000\n"
                          "caption for 2 en \"Down.\"\npress down\nwait 1000\nrecord stop\n", error), 0) << error;
  EXPECT_EQ(ReadFile("demo.dat.captions"),
            "# Captions of the movie beside this file\nat 1\nen \"On.\"\nfr \"Marche.\"\nat 2 for 2\nen \"Down.\"\n");
  ASSERT_EQ(RunScriptText("play demo.dat\nwait 3500\ntext captioned.txt\nshot captioned.png\n", error), 0) << error;
  // Renaming takes the captions away from the name the player looks for, while the movie itself
  // stays the same.
  std::filesystem::rename("demo.dat.captions", "kept.captions");
  ASSERT_EQ(RunScriptText("play demo.dat\nwait 3500\ntext plain.txt\nshot plain.png\n", error), 0) << error;
  EXPECT_EQ(ReadFile("captioned.txt"), ReadFile("plain.txt"));
  EXPECT_EQ(ReadFile("captioned.png"), ReadFile("plain.png"));

  // The quote left open on the second line is what the ":2" in the expected message points to.
  std::ofstream("demo.dat.captions") << "at 1\nen \"no end\n";
  // The handler below captures nothing, so it can only write to a static. It is cleared first
  // because a static keeps its text if the test is repeated in one process.
  static std::string said;
  said.clear();
  SetMovieMessageHandler([](MovieMessage message, const char*, const char* text) {
    if (message == MOVIE_MESSAGE_BESIDE_FILE_IGNORED) said += text;
    return 0;
  });
  ASSERT_EQ(RunScriptText("play demo.dat\nwait 3500\ntext broken.txt\n", error), 0) << error;
  SetMovieMessageHandler(nullptr);
  EXPECT_NE(said.find("captions are not shown"), std::string::npos) << said;
  EXPECT_NE(said.find("demo.dat.captions:2"), std::string::npos) << said;
  EXPECT_EQ(ReadFile("broken.txt"), ReadFile("plain.txt"));
  EXPECT_EQ(RunScriptText("caption en \"not recording\"\n", error), 2);
  EXPECT_NE(error.find("a movie being recorded"), std::string::npos) << error;
  EXPECT_EQ(RunScriptText("caption xx \"text\"\n", error), 2);
  EXPECT_NE(error.find("unknown word 'xx'"), std::string::npos) << error;

  // The movie is reset and the folder left before the folder is removed.
  ResetMovie();
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(pattern);
}

}  // namespace
