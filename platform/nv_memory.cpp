// The instrument's non-volatile memory. It lives only as long as the program runs.

#include <algorithm>
#include <iterator>

#include "platform/device.h"
#include "platform/device_reset.h"

namespace {

std::uint16_t words[NV_WORDS];
std::uint32_t writeCount = 0;

// No caller reaches past the last word; an access that would is rejected whole rather
// than allowed to touch memory outside the 65,536 words.
bool InRange(std::int32_t offset, std::int32_t count) {
  return offset >= 0 && count >= 0 && offset <= NV_WORDS - count;
}

}  // namespace

std::int32_t NvReadWord(std::int32_t offset) {
  if (!InRange(offset, 1)) return 0;
  return static_cast<std::int16_t>(words[offset]);
}

void NvRead(std::uint16_t* destination, std::int32_t offset, std::int32_t count) {
  if (count <= 0 || !InRange(offset, count)) return;
  std::copy_n(words + offset, count, destination);
}

void NvWrite(std::int32_t offset, const std::uint16_t* source, std::int32_t count) {
  if (count <= 0 || !InRange(offset, count)) return;
  ++writeCount;
  std::copy_n(source, count, words + offset);
}

void NvMove(std::int32_t destination, std::int32_t source, std::int32_t count) {
  if (count <= 0 || !InRange(destination, count) || !InRange(source, count)) return;
  ++writeCount;
  // Word by word in ascending order, as the store's compaction expects.
  for (std::int32_t i = 0; i < count; ++i) words[destination + i] = words[source + i];
}

const std::uint16_t* NvWords() { return words; }

std::uint32_t NvWriteCount() { return writeCount; }

void ResetNvMemory() {
  ++writeCount;
  std::fill(std::begin(words), std::end(words), 0);
}
