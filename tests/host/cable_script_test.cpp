// The script command that connects a line under test: a bad line file stops the script
// before it runs, naming the file's line; a connected line is what the instrument
// measures, the same on every run; 'cable none' brings the recorded waveform back.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/headless/script.h"
#include "host/line_connection.h"
#include "measure_model/sample_table.h"

namespace {

std::string Temp(const std::string& name) { return ::testing::TempDir() + name; }

void Write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

std::vector<int> Samples(const std::string& path) {
  std::ifstream in(path);
  std::vector<int> values;
  std::string line;
  while (std::getline(in, line)) values.push_back(std::stoi(line.substr(line.find_last_of(" \t") + 1)));
  return values;
}

const std::string kMeasure = "press power\nwait 5000\npress f1\nwait 500\npress enter\nwait 500\npress start\nwait 1000\n";

TEST(CableScript, BadLineFileStopsTheScriptNamingTheFilesLine) {
  const std::string file = Temp("bad_line.txt");
  Write(file, "section PE04 350\nsection PE04 nan\n");
  std::string error;
  EXPECT_EQ(RunScriptText("press power\ncable " + file + "\n", error), 2);
  EXPECT_EQ(error, "line 2: " + file + ":2: bad length 'nan'");
  EXPECT_FALSE(LineConnected());
}

TEST(CableScript, ConnectedLineIsMeasuredTheSameOnEveryRunUntilDisconnected) {
  const std::string file = Temp("open_line.txt");
  Write(file, "section PE04 350\nend open\n");
  const std::string script = "cable " + file + "\n" + kMeasure + "dump trace raw " + Temp("line_a.txt") +
                             "\ncable none\nwait 1000\ndump trace raw " + Temp("line_b.txt") + "\n";
  std::string error;
  ASSERT_EQ(RunScriptText(script, error), 0) << error;
  const std::vector<int> first = Samples(Temp("line_a.txt"));
  const std::vector<int> recorded = Samples(Temp("line_b.txt"));
  ASSERT_EQ(recorded.size(), static_cast<std::size_t>(TRACE_LEN));
  for (int i = 0; i < TRACE_LEN; ++i) ASSERT_EQ(recorded[i], SampleTable[i] + SAMPLE_OFFSET) << i;
  EXPECT_NE(first, recorded);
  ASSERT_EQ(RunScriptText(script, error), 0) << error;
  EXPECT_EQ(Samples(Temp("line_a.txt")), first);
}

}  // namespace
