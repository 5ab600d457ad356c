// Writing video: a minute of the main menu with a held arrow key (the highlight steps
// every 100 ms, so every other frame is new) as a video at 2x, 20 frames a second. The
// goal is a minute of video in at most 10 s.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "host/headless/script.h"

namespace {

void MinuteOfVideoAtTwice(benchmark::State& state, const char* ending) {
  const std::string path = "/tmp/velkaro-bench-" + std::to_string(getpid()) + ending;
  for (auto _ : state) {
    std::string error;
    const int status = RunScriptText(
        "press power\nwait 3000\nvideo start " + path + " 2\nhold down 60000\nvideo stop\n", error);
    if (status != 0) state.SkipWithError(error.c_str());
  }
  std::remove(path.c_str());
}
BENCHMARK_CAPTURE(MinuteOfVideoAtTwice, webm, ".webm")->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(MinuteOfVideoAtTwice, mp4, ".mp4")->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
