// Writing one stored result onto the USB stick in all four formats (RES, PDF, HTML, CSV),
// files written beside and renamed into a folder of /tmp, as a transfer of one result does.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "host/headless/headless_host.h"
#include "host/stick_folder.h"
#include "measure_model/trace_buffers.h"
#include "menus/device_info.h"
#include "params/param_ids.h"
#include "params/param_table.h"
#include "params/setup_store.h"
#include "store/result_store.h"
#include "transfer/stick_transfer.h"

namespace {

bool Unsaved() { return true; }

// A long-time result: its line and both envelopes, the most a result carries.
void StoreLongTimeResult() {
  HeadlessReset();
  LoadDeviceInfoDefaults();
  ParseDeviceType(DeviceInfo.deviceTypeCode);
  RebuildParamTable(0);
  InitSetupStore();
  for (Trace* trace : {&MainTrace, &SecondTrace, &MinEnvelope, &MaxEnvelope}) {
    for (int i = 0; i < TRACE_LEN; ++i) (*trace)[i] = static_cast<std::int8_t>((i * 37) % 200 - 100);
  }
  SetParam(PARAM_MODE, 11);  // L1 LONG TIME
  SetUnsavedResultTest(Unsaved);
  SaveResult(SAVE_AUTO);
}

void PutOneResultInAllFourFormats(benchmark::State& state) {
  StoreLongTimeResult();
  char folder[] = "/tmp/velkaro-bench-stick-XXXXXX";
  if (mkdtemp(folder) == nullptr) {
    state.SkipWithError("no folder in /tmp");
    return;
  }
  SetStickFolder(folder);
  StickFolderMakeFolder(STICK_RESULT_FOLDER);
  const std::uint16_t formats[4] = {1, 1, 1, 1};
  for (auto _ : state) {
    const int status = PutResultFiles(0, formats, nullptr);
    if (status != HOST_STICK_OK) state.SkipWithError("the stick refused a file");
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(PutOneResultInAllFourFormats)->Unit(benchmark::kMillisecond);

}  // namespace
