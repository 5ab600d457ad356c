/*
 * Powers the instrument up by script, dumps the measuring state and one trace to files, and checks
 * the text; a trace name that is not known must stop the script with status 2.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "host/headless/headless_host.h"
#include "host/headless/script.h"

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(MeasureDump, FirstStartShowsThe1600mDefaultsAndEmptyTraces) {
  const std::string measure = ::testing::TempDir() + "measure_dump.txt";
  const std::string trace = ::testing::TempDir() + "trace_dump.txt";
  std::string error;
  ASSERT_EQ(RunScriptText("press power\nwait 3000\ndump measure " + measure + "\ndump trace min " +
                              trace + "\n",
                          error),
            0)
      << error;
  const std::string dump = ReadFile(measure);
  for (const char* line :
       {"mode\tL1 CONTINUOUS\n", "range\t1600 m\n", "full_scale_m\t1595.00\n", "trace_state\t0\n",
        "cursor\t0\n", "zoom\tOFF\n", "zoom_step\t5\n", "layout\tnormal\n", "selected\tnone\n",
        "found_count\t0\n"}) {
    // The tab and the line end belong to the text searched for, so a longer value such as 16000 m
    // cannot pass for 1600 m.
    EXPECT_NE(dump.find(line), std::string::npos) << line << "in:\n" << dump;
  }
  const std::string samples = ReadFile(trace);
  // One line for each of the 1596 samples, the last one ended as well.
  EXPECT_EQ(std::count(samples.begin(), samples.end(), '\n'), 1596);
  EXPECT_EQ(samples.substr(0, 4), "0\n0\n");
}

TEST(MeasureDump, UnknownTraceNameIsRefused) {
  std::string error;
  EXPECT_EQ(RunScriptText("dump trace envelope x.txt\n", error), 2);
  EXPECT_NE(error.find("line 1: unknown trace 'envelope'"), std::string::npos) << error;
}

}  // namespace
