// The line file: a good file gives its chain; a bad one is refused with file, line and
// reason, and describes nothing.

#include <gtest/gtest.h>

#include <string>

#include "line/line_file.h"

namespace {

// The text gives one of each element word, mixed with comments and spellings that the parser must
// accept, so the ten checks below follow the order of its lines. An "end" closes the first pair
// and "pair 2" opens the second.
TEST(LineFile, DescribesEachPairElementByElement) {
  const std::string text =
      "# exchange to customer\n"
      "section PE04 350   # feeder\n"
      "splice\n"
      "section pe06 120\n"
      "tap PE05 80\n"
      "wet PE06 40 3.5\n"
      "series 12\n"
      "shunt 2e5 1500\n"
      "coils 0.088 1830\n"
      "section ideal 100 0.66 900\n"
      "split RG59 10\n"
      "end short\n"
      "pair 2\n"
      "section PE04 350\n"
      "end 600\n";
  LineDescription line;
  std::string error;
  ASSERT_EQ(ParseLineFile(text, "loop.txt", line, error), 1) << error;
  const auto& e = line.pair1.elements;
  ASSERT_EQ(e.size(), 10u);
  EXPECT_EQ(e[0].cable.kind, CableKind::PE04);
  EXPECT_EQ(e[0].length, 350.0);
  EXPECT_EQ(e[1].kind, ElementKind::Splice);
  // Written as "pe06" in the text: cable names are matched without regard to case.
  EXPECT_EQ(e[2].cable.kind, CableKind::PE06);
  EXPECT_EQ(e[3].kind, ElementKind::BridgedTap);
  EXPECT_EQ(e[4].factor, 3.5);
  EXPECT_EQ(e[5].ohms, 12.0);
  EXPECT_EQ(e[6].breakdownVolts, 1500.0);
  EXPECT_EQ(e[7].spacing, 1830.0);
  EXPECT_EQ(e[8].cable.idealImpedance, 100.0);
  // "RG59" is taken without the hyphen that the cable list in the error message shows.
  EXPECT_EQ(e[9].cable.kind, CableKind::RG59);
  EXPECT_EQ(line.pair1.farEnd, FarEnd::Short);
  ASSERT_EQ(line.pair2.elements.size(), 1u);
  EXPECT_EQ(line.pair2.farEnd, FarEnd::Resistance);
  EXPECT_EQ(line.pair2.farEndOhms, 600.0);
}

TEST(LineFile, WithoutASecondPairTheSecondIsTheFirstsTwin) {
  LineDescription line;
  std::string error;
  // A shunt of 0 ohms is a legal dead short, although a section of length 0 is refused; the two
  // limits differ on purpose of the range texts, "0 to" against "above 0 to".
  ASSERT_EQ(ParseLineFile("section PE09 1000\nshunt 0\nsection PE09 10\n", "f", line, error), 1) << error;
  // All three elements turn up in the second pair although the text never says "pair 2".
  EXPECT_EQ(line.pair2.elements.size(), 3u);
  EXPECT_EQ(line.pair2.elements[1].kind, ElementKind::ShuntFault);
}

struct BadCase {
  const char* text;
  const char* message;
};

class BadLineFile : public testing::TestWithParam<BadCase> {};

// Several cases put a good line before the bad one. A parser that filled the caller's line as it
// read would leave that first section behind, so the result may be handed over only once the whole
// text has passed.
TEST_P(BadLineFile, IsRefusedWithFileLineAndReason) {
  LineDescription line;
  line.pair1.farEnd = FarEnd::Short;  // untouched on refusal
  std::string error;
  EXPECT_EQ(ParseLineFile(GetParam().text, "bad.txt", line, error), 0);
  EXPECT_EQ(error, GetParam().message);
  EXPECT_EQ(line.pair1.farEnd, FarEnd::Short);
  EXPECT_TRUE(line.pair1.elements.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadLineFile,
    testing::Values(
        BadCase{"section PE04 100\ncable PE04 3\n",
                "bad.txt:2: unknown word 'cable' (section, split, wet, splice, series, shunt, tap, coils, end, pair)"},
        BadCase{"section PE07 100\n",
                "bad.txt:1: unknown cable 'PE07' (PE04, PE05, PE06, PE09, RG-6, RG-59, RG-58, ideal)"},
        BadCase{"section PE04 -5\n", "bad.txt:1: length -5 out of range (above 0 to 100000)"},
        BadCase{"section PE04 0\n", "bad.txt:1: length 0 out of range (above 0 to 100000)"},
        BadCase{"section PE04 nan\n", "bad.txt:1: bad length 'nan'"},
        BadCase{"section PE04 1e999\n", "bad.txt:1: bad length '1e999'"},
        BadCase{"section PE04 12abc\n", "bad.txt:1: bad length '12abc'"},
        BadCase{"section PE04 200000\n", "bad.txt:1: length 200000 out of range (above 0 to 100000)"},
        BadCase{"section ideal 0 0.66 100\n", "bad.txt:1: impedance 0 out of range (1 to 10000)"},
        BadCase{"section ideal -50 0.66 100\n", "bad.txt:1: impedance -50 out of range (1 to 10000)"},
        BadCase{"section PE04 10\nend 0\n", "bad.txt:2: resistance 0 out of range (above 0 to 1e+09)"},
        BadCase{"section PE04 10\nshunt -1\n", "bad.txt:2: resistance -1 out of range (0 to 1e+09)"},
        BadCase{"section PE04 10\nwet PE04 10\n", "bad.txt:2: missing factor"},
        BadCase{"section PE04 10 20\n", "bad.txt:1: unexpected '20'"},
        BadCase{"section PE04 10\nend open\nsection PE04 10\n", "bad.txt:3: 'section' after the far end"},
        BadCase{"section PE04 60000\nsection PE04 60000\n", "bad.txt:2: the pair is longer than 100000 m"},
        BadCase{"pair 2\nsection PE04 10\n", "bad.txt: no section: the line has no length"},
        BadCase{"# nothing\n", "bad.txt: no section: the line has no length"},
        BadCase{"section PE04 10\npair 3\n", "bad.txt:2: pair 3 out of range (1 to 2)"}));

TEST(LineFile, UnreadableFileIsRefusedWithItsReason) {
  LineDescription line;
  std::string error;
  EXPECT_EQ(ReadLineFile("/nonexistent/line.txt", line, error), 0);
  EXPECT_EQ(error, "/nonexistent/line.txt: no such file");
  // A directory exists but cannot be read as a line file, so it gets a reason other than the
  // missing path above. This relies on /tmp being a directory on the machine that runs the test.
  EXPECT_EQ(ReadLineFile("/tmp", line, error), 0);
  EXPECT_EQ(error, "/tmp: not a file");
}

}  // namespace
