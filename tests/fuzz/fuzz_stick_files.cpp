// Result (RES) and setup files read from the USB stick, as any file there may be: the file
// is read from a stick folder, decoded, checked, and when it passes, stored and (for a
// result) turned into its report pages; the stores must keep their rules. The first byte
// chooses the kind and whether the length and checksum are made to fit, so that the checks
// behind them are reached too.

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "host/stick_folder.h"
#include "life_cycle/instrument_reset.h"
#include "menus/device_info.h"
#include "params/param_table.h"
#include "params/setup_store.h"
#include "platform/host_boundary.h"
#include "store/result_store.h"
#include "transfer/result_report.h"
#include "transfer/stick_file.h"
#include "transfer/stick_transfer.h"

namespace {

const std::string& StickRoot() {
  static const std::string root = [] {
    char folder[] = "/tmp/velkaro-fuzz-stick-XXXXXX";
    if (mkdtemp(folder) == nullptr) abort();
    SetStickFolder(folder);
    StickFolderMakeFolder(STICK_RESULT_FOLDER);
    return std::string(folder);
  }();
  return root;
}

void MakeFit(std::vector<std::uint8_t>& file) {
  if (file.size() < STICK_FILE_HEADER_BYTES + STICK_FILE_TRAILER_BYTES) return;
  if ((file.size() - STICK_FILE_HEADER_BYTES - STICK_FILE_TRAILER_BYTES) % 2 != 0) file.pop_back();
  const auto words = static_cast<std::uint32_t>((file.size() - STICK_FILE_HEADER_BYTES - STICK_FILE_TRAILER_BYTES) / 2);
  for (int i = 0; i < 4; ++i) file[28 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(words >> (8 * i));
  const std::uint32_t crc = Crc32(file.data(), file.size() - 4);
  for (int i = 0; i < 4; ++i) file[file.size() - 4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(crc >> (8 * i));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::string& root = StickRoot();
  ResetInstrumentState();
  SetStickFolder(root);
  LoadDeviceInfoDefaults();
  ParseDeviceType(DeviceInfo.deviceTypeCode);
  RebuildParamTable(0);
  InitSetupStore();
  DeleteAllSetups(0);
  const bool setup = (data[0] & 1) != 0;
  std::vector<std::uint8_t> bytes(data + 1, data + size);
  if ((data[0] & 2) != 0) MakeFit(bytes);
  {
    std::ofstream out(root + "/" + STICK_RESULT_FOLDER + "/FILE.RES", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  std::vector<std::uint8_t> file;
  if (HostStickReadFile(STICK_RESULT_FOLDER, "FILE.RES", STICK_FILE_MAX_BYTES, file) != HOST_STICK_OK) abort();
  std::vector<std::uint16_t> words;
  if (setup) {
    std::vector<std::uint16_t> image;
    if (DecodeStickFile(file, STICK_FILE_SETUP, words) && SetupImageOfFile(words, image)) {
      // An empty store asks no question.
      if (AddSetupImage(image.data()) != 1 || SetupCount != 1) abort();
      LoadSetupSlot(0, nullptr, KeepOnLoadIds);
    }
    return 0;
  }
  if (!DecodeStickFile(file, STICK_FILE_RESULT, words) || !IsStoredResult(words)) return 0;
  if (StoreResultRecords(words.data(), static_cast<std::int32_t>(words.size())) != 2) return 0;
  // What was stored is what the file held, and the store takes it at its next start.
  if (StoredResultWords(0) != words || CheckResultDirectory() != -1 || ResultDirectory[0].state != RES_SAVED) abort();
  StickReport report;
  BuildResultReport(words, report);
  ReportCsv(report);
  ReportHtml(report);
  return 0;
}
