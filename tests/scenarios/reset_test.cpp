#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/headless/script.h"

// Every run of a script starts from host start: whatever a run leaves behind in any module
// (language taken from the host, settings, a stored result, the measurement, the memory)
// must not show in the next one. The script passes through the modules that keep state
// and writes shots and dumps along the way; run twice, the files must be the same bytes.

namespace {

namespace fs = std::filesystem;

// OUT/ stands for the run's own folder.
constexpr const char* kScript = R"(lang de
clock 2026-03-01T10:00:00
press power
wait 3000
shot OUT/main.png
text OUT/main.txt
# GENERAL SETTINGS: the language, the operator's name, the power-off time
press up
wait 200
press enter
wait 500
press down
press down
press down
press down
wait 200
press enter
wait 300
press down
wait 200
press enter
wait 500
press up
press up
press up
press up
wait 200
press enter
wait 300
press 2
wait 100
press 2
wait 900
press 3
wait 900
press enter
wait 300
press down
wait 100
press enter
wait 300
press down
wait 100
press enter
wait 300
shot OUT/settings.png
text OUT/settings.txt
dump params OUT/params.txt
press esc
wait 500
# A measurement, stored as a result; the zoom stepped on the measuring screen
press down
wait 200
press enter
wait 1000
press start
wait 1000
press start
wait 300
shot OUT/measured.png
dump measure OUT/measure.txt
press f1
wait 500
press f1
wait 500
press 5
wait 900
press enter
wait 1000
press f2
wait 500
press 7
wait 900
press enter
wait 1000
shot OUT/after_save.png
text OUT/after_save.txt
press esc
wait 500
press esc
wait 500
dump results OUT/results.txt
# Another main-menu choice, then off and on again: the start-up with the stored parameters
press down
wait 100
press down
wait 100
press down
wait 300
text OUT/choice.txt
press power
wait 2000
press power
wait 3000
shot OUT/restarted.png
text OUT/restarted.txt
dump nv OUT/nv.bin
)";

std::string ScriptFor(const fs::path& folder) {
  std::string script = kScript;
  const std::string marker = "OUT/";
  for (std::size_t at = script.find(marker); at != std::string::npos; at = script.find(marker, at)) {
    const std::string replacement = (folder / "").string();
    script.replace(at, marker.size(), replacement);
    at += replacement.size();
  }
  return script;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TEST(InstrumentResetTest, AScriptRunTwiceGivesTheSameShotsAndDumps) {
  const fs::path base = fs::temp_directory_path() / ("velkaro_reset_test_" + std::to_string(getpid()));
  const fs::path first = base / "first";
  const fs::path second = base / "second";
  fs::create_directories(first);
  fs::create_directories(second);

  std::string error;
  ASSERT_EQ(RunScriptText(ScriptFor(first), error), 0) << error;
  ASSERT_EQ(RunScriptText(ScriptFor(second), error), 0) << error;

  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(first)) names.push_back(entry.path().filename());
  ASSERT_EQ(names.size(), 14u);
  for (const std::string& name : names) {
    const std::string a = ReadFile(first / name);
    ASSERT_FALSE(a.empty()) << name;
    EXPECT_TRUE(a == ReadFile(second / name)) << name << " differs between the two runs";
  }
  // The run did change what a reset must undo: the host's language was taken, a result
  // was stored.
  EXPECT_NE(ReadFile(first / "main.txt").find("HAUPTMEN"), std::string::npos);
  EXPECT_NE(ReadFile(first / "results.txt").find("SAVED"), std::string::npos);
  fs::remove_all(base);
}

}  // namespace
