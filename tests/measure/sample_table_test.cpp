/*
 * Checks the recorded waveform's sample table in display units, and the generator tool that makes
 * and validates its data file. The tabled runs and the stretches together cover samples 0 to 1595
 * without a gap, exact values where the echoes rise and bounds elsewhere; a third test adds the
 * shape that bounds cannot express. The generator tests run the tool as a separate process and
 * judge it by its exit code, its output file and its error text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "measure_model/sample_table.h"
#include "tools/sample_table_location.h"

namespace {

// Turns a stored sample into display units: the shift by 8 divides by 256 and rounds down, so a
// sum of 1100 gives 4 and a sum of -1 gives -1, not 0.
int DisplayValue(int i) { return (SampleTable[i] + SAMPLE_OFFSET) >> 8; }

// The value at position k belongs to sample first + k: the run from 1116 has 23 values and so ends
// at 1138, on the peak.
struct TabledRun {
  int first;
  std::vector<int> values;
};

TEST(SampleTable, TabledSamplesHaveTheirRecordedValues) {
  const TabledRun runs[] = {
      {0, {11, 35, 38, 24, 10, 14, 35, 57, 51, 19, -9, -15, -2, 13, 17}},
      {200, {4, 4, 4, 5, 6, 7, 8, 10, 11, 12, 12, 11, 10, 8, 7}},
      {1116, {5, 5, 7, 9, 13, 18, 24, 30, 38, 46, 55, 63, 70, 77, 83, 88, 92, 95, 97, 99, 100,
              101, 101}},
  };
  for (const TabledRun& run : runs) {
    for (std::size_t k = 0; k < run.values.size(); ++k) {
      const int i = run.first + static_cast<int>(k);
      EXPECT_EQ(DisplayValue(i), run.values[k]) << "sample " << i;
    }
  }
}

// Both ends and both bounds are inclusive.
struct Stretch {
  int first, last, lowest, highest;
};

TEST(SampleTable, EachStretchStaysInItsRange) {
  const Stretch stretches[] = {
      {15, 199, -4, 16},   // noise after the launch
      {215, 1115, 0, 8},   // base line
      {1139, 1199, 34, 100},  // slow decay of the far-end echo
      {1200, 1299, 6, 34},  // tail
      {1300, 1595, -1, 7},  // base line after the echo
  };
  for (const Stretch& s : stretches) {
    for (int i = s.first; i <= s.last; ++i) {
      EXPECT_GE(DisplayValue(i), s.lowest) << "sample " << i;
      EXPECT_LE(DisplayValue(i), s.highest) << "sample " << i;
    }
  }
}

TEST(SampleTable, ShapeBetweenTheEchoes) {
  std::vector<int> base;
  for (int i = 215; i <= 1115; ++i) base.push_back(DisplayValue(i));
  // Samples 215 to 1115 are 901 values, so position 450 is the true middle; nth_element puts the
  // right value there without sorting the rest.
  std::nth_element(base.begin(), base.begin() + base.size() / 2, base.end());
  EXPECT_EQ(base[base.size() / 2], 4) << "median of the base line";
  // The noise settles towards 4 before the joint echo.
  int late = 0;
  // A largest distance of 3 from 4 means values from 1 to 7, much tighter than the -4 to 16
  // allowed for the whole noise stretch.
  for (int i = 150; i < 200; ++i) late = std::max(late, std::abs(DisplayValue(i) - 4));
  EXPECT_LE(late, 3);
  // The tail falls from 34 to 6 and never rises; the far-end peak is the largest value.
  EXPECT_EQ(DisplayValue(1200), 34);
  EXPECT_EQ(DisplayValue(1299), 6);
  for (int i = 1139; i <= 1299; ++i) EXPECT_LE(DisplayValue(i), DisplayValue(i - 1)) << i;
  for (int i = 0; i < TRACE_LEN; ++i) {
    // Comparing two truth values checks both ways at once: 101 must stand at 1137 and 1138 and
    // nowhere else.
    EXPECT_EQ(DisplayValue(i) == 101, i == 1137 || i == 1138) << "peak only at 1137, 1138: " << i;
  }
  EXPECT_EQ(DisplayValue(TRACE_LEN - 1), 0);
}

// Gives the whole text, or an empty string when the file cannot be opened.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string TempPath(const char* name) {
  return std::string(::testing::TempDir()) + "/" + name;
}

TEST(SampleTableGenerator, DataFileIsWhatTheFormulaGives) {
  const std::string path = TempPath("synthesised_sample_table.txt");
  const std::string command = std::string(SAMPLE_TABLE_GENERATOR_PATH) + " --synthesise " + path;
  // The run must succeed before the files are compared, or a file left by an earlier run could be
  // read instead. A change to the formula needs the data file made anew, since the texts must
  // match exactly.
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(ReadFile(path), ReadFile(VELKARO_SOURCE_DIR "/data/waveform/sample_table.txt"));
}

struct BrokenFile {
  const char* what;
  int line;  // 0 = the line after the last sample
  std::string replacement;
};

TEST(SampleTableGenerator, RefusesBrokenDataNamingTheLine) {
  const std::string original = ReadFile(VELKARO_SOURCE_DIR "/data/waveform/sample_table.txt");
  std::vector<std::string> lines;
  std::istringstream in(original);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  // Line 4 of the file holds sample 0, line 4 + i sample i.
  const BrokenFile cases[] = {
      {"not a number", 10, "6 x"},
      {"out of order", 10, "7 -8000"},
      {"value too large", 10, "6 40000"},
      {"extra word", 10, "6 100 7"},
      {"sample missing at the end", 1599, ""},
  };
  for (const BrokenFile& c : cases) {
    std::vector<std::string> broken = lines;
    broken[c.line - 1] = c.replacement;
    const std::string path = TempPath("broken_sample_table.txt");
    {
      // The inner block closes the stream, so the file is completely written before the generator
      // reads it.
      std::ofstream out(path);
      for (const std::string& l : broken) out << l << "\n";
    }
    const std::string errors = TempPath("broken_sample_table.err");
    // The shell sends the error text to a file that is emptied on each run, so a message from the
    // case before cannot satisfy the checks.
    const std::string command = std::string(SAMPLE_TABLE_GENERATOR_PATH) + " --source " + path +
                                " --output " + ::testing::TempDir() + " 2>" + errors;
    EXPECT_NE(std::system(command.c_str()), 0) << c.what;
    EXPECT_NE(ReadFile(errors).find(path + ":"), std::string::npos) << c.what << ": "
                                                                    << ReadFile(errors);
    // A missing last sample must be refused with the file named, but which line the message gives
    // is left open.
    if (c.line != 1599) {
      EXPECT_NE(ReadFile(errors).find(":" + std::to_string(c.line) + ":"), std::string::npos)
          << c.what << ": " << ReadFile(errors);
    }
  }
}

}  // namespace
