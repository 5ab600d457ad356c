// The memory file (--memory FILE) on any bytes: the header, the check sum and setting a
// damaged file aside, then a change written back and read again. The first byte chooses
// whether the file's check sum (and its header) is made right, so that the words get
// loaded too.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/headless/headless_host.h"
#include "host/nv_memory_file.h"
#include "platform/device.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

std::uint32_t Crc32(const std::uint8_t* bytes, std::size_t length) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < length; ++i) {
    crc ^= bytes[i];
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ ((crc & 1) ? 0xEDB88320u : 0);
  }
  return crc ^ 0xFFFFFFFFu;
}

void Put32(std::uint8_t* bytes, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  EnterScratchFolder();
  std::vector<std::uint8_t> bytes(data + 1, data + size);
  if (data[0] & 1) {
    // A file of the right size whose words are the bytes, repeated.
    std::vector<std::uint8_t> whole(NV_FILE_BYTES, 0);
    const char magic[8] = {'V', 'E', 'L', 'K', 'A', 'R', 'N', 'V'};
    for (int i = 0; i < 8; ++i) whole[i] = static_cast<std::uint8_t>(magic[i]);
    Put32(&whole[8], NV_FILE_VERSION);
    Put32(&whole[12], NV_WORDS);
    for (std::size_t i = 16; i + 4 < whole.size() && !bytes.empty(); ++i) whole[i] = bytes[(i - 16) % bytes.size()];
    Put32(&whole[whole.size() - 4], Crc32(whole.data(), whole.size() - 4));
    bytes.swap(whole);
  }
  std::remove("memory.nv");
  std::remove("memory.nv.bad");
  for (int n = 2; n <= 100; ++n) std::remove(("memory.nv.bad." + std::to_string(n)).c_str());
  std::FILE* file = std::fopen("memory.nv", "wb");
  if (file == nullptr) return 0;
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);

  HeadlessReset();
  ResetNvMemoryKeeping();
  std::string message;
  const NvFileStart start = StartKeepingNvMemory("memory.nv", &message);
  if (start == NV_FILE_LOADED && message.empty() == false) std::abort();
  if ((start == NV_FILE_SET_ASIDE || start == NV_FILE_NOT_KEPT) && message.empty()) std::abort();
  const std::vector<std::uint16_t> loaded(NvWords(), NvWords() + NV_WORDS);
  std::uint16_t word = static_cast<std::uint16_t>(loaded[100] + 1);
  NvWrite(100, &word, 1);
  if (KeepNvMemoryNow(&message) == 0 && start != NV_FILE_NOT_KEPT) std::abort();
  // What was written comes back whole.
  HeadlessReset();
  ResetNvMemoryKeeping();
  if (StartKeepingNvMemory("memory.nv", &message) != NV_FILE_LOADED && start != NV_FILE_NOT_KEPT) std::abort();
  if (start != NV_FILE_NOT_KEPT) {
    for (int i = 0; i < NV_WORDS; ++i) {
      if (NvWords()[i] != (i == 100 ? word : loaded[i])) std::abort();
    }
  }
  ResetNvMemoryKeeping();
  return 0;
}
