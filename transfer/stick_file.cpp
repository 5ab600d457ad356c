/*
 * Packs 16-bit words into a little-endian byte file and unpacks them again. EncodeStickFile
 * appends header, words and checksum to one vector, and DecodeStickFile tests length, header and
 * checksum before it hands out a word. Two further checks work on the decoded words:
 * IsStoredResult walks the records of a result, and SetupImageOfFile compares and strips the build
 * stamp that EncodeSetupFile put ahead of the image. A caller therefore decodes first and then
 * applies the check for its kind.
 */
#include "transfer/stick_file.h"

#include <cstring>

#include "menus/device_info.h"
#include "params/build_stamp.h"
#include "params/param_ids.h"
#include "params/param_table.h"
#include "params/setup_store.h"
#include "platform/nv_layout.h"
#include "platform/nv_record.h"

namespace {

constexpr std::uint8_t kMagic[8] = {'V', 'E', 'L', 'K', 'A', 'R', 'O', 0x1A};
constexpr std::uint16_t kVersion = 1;
constexpr std::size_t kModelBytes = 16;
// A full record is 6 + 500 / 2 = 256 words and the last one 6 + 96 / 2 = 54, so a waveform takes
// 822 words.
constexpr int kTraceRecordsPerWaveform = 4;
// Words of the four trace records of one waveform: 6 header words and 500, 500, 500 and
// 96 bytes.
constexpr int kTraceRecordWords[kTraceRecordsPerWaveform] = {256, 256, 256, 54};

// Shifts rather than a memory copy fix the byte order whatever the processor: 0x1234 goes out as
// 34 12.
void PutU16(std::vector<std::uint8_t>& out, std::uint16_t value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  PutU16(out, static_cast<std::uint16_t>(value & 0xFFFF));
  PutU16(out, static_cast<std::uint16_t>(value >> 16));
}

// Does no range check: the caller must know that at + 1 lies inside the vector.
std::uint16_t U16At(const std::vector<std::uint8_t>& in, std::size_t at) {
  return static_cast<std::uint16_t>(in[at] | (in[at + 1] << 8));
}

std::uint32_t U32At(const std::vector<std::uint8_t>& in, std::size_t at) {
  // The upper half is widened before the shift, because a promoted 16-bit value with its top bit
  // set would overflow a signed int.
  return U16At(in, at) | (static_cast<std::uint32_t>(U16At(in, at + 2)) << 16);
}

// The device type code names the model and its options (00E1A, 00ECA, ...), which decide
// the modes a result may have been measured in.
void ModelOf(std::uint8_t (&model)[kModelBytes]) {
  // The zero padding matters: DecodeStickFile compares all 16 bytes, not just the text.
  std::memset(model, 0, sizeof model);
  static_assert(DEVICE_INFO_TEXT_SIZE == kModelBytes);
  // At most 15 characters are taken, so the last byte stays zero.
  const std::size_t length = strnlen(DeviceInfo.deviceTypeCode, kModelBytes - 1);
  std::memcpy(model, DeviceInfo.deviceTypeCode, length);
}

void StampWords(std::uint16_t (&words)[NV_BUILD_STAMP_WORDS]) {
  for (int i = 0; i < NV_BUILD_STAMP_WORDS; ++i) {
    // The first character of each pair is the low byte, so "AB" gives 0x4241. Without the unsigned
    // casts a character above 0x7F would sign-extend into the other byte.
    words[i] = static_cast<std::uint16_t>(static_cast<unsigned char>(BuildStamp[2 * i]) |
                                          (static_cast<unsigned char>(BuildStamp[2 * i + 1]) << 8));
  }
}

}  // namespace

// Works a byte at a time from a table that the first call fills. The ASCII digits 123456789 give
// 0xCBF43926, and a length of zero gives 0.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t length) {
  static std::uint32_t table[256];
  static bool made = false;
  if (!made) {
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      // Bits leave at the low end, hence the reflected polynomial. For n = 128 seven shifts bring
      // the value to 1 and the eighth makes the entry 0xEDB88320.
      for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      table[n] = c;
    }
    made = true;
  }
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < length; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

std::vector<std::uint8_t> EncodeStickFile(StickFileKind kind, const std::uint16_t* words, std::size_t count) {
  std::vector<std::uint8_t> out;
  out.reserve(STICK_FILE_HEADER_BYTES + 2 * count + STICK_FILE_TRAILER_BYTES);
  for (const std::uint8_t byte : kMagic) out.push_back(byte);
  PutU16(out, kVersion);
  PutU16(out, kind);
  std::uint8_t model[kModelBytes];
  ModelOf(model);
  for (const std::uint8_t byte : model) out.push_back(byte);
  // The count lands at offset 8 + 2 + 2 + 16 = 28, where DecodeStickFile reads it.
  PutU32(out, static_cast<std::uint32_t>(count));
  for (std::size_t i = 0; i < count; ++i) PutU16(out, words[i]);
  // The checksum is computed before PutU32 appends it, so it covers everything but itself.
  PutU32(out, Crc32(out.data(), out.size()));
  return out;
}

bool DecodeStickFile(const std::vector<std::uint8_t>& file, StickFileKind kind, std::vector<std::uint16_t>& words) {
  // Cleared first, so every refusal below leaves words empty.
  words.clear();
  // This test comes first because the reads at fixed offsets below rely on a whole header and
  // trailer being there.
  if (file.size() < STICK_FILE_HEADER_BYTES + STICK_FILE_TRAILER_BYTES || file.size() > STICK_FILE_MAX_BYTES) {
    return false;
  }
  if (std::memcmp(file.data(), kMagic, sizeof kMagic) != 0 || U16At(file, 8) != kVersion ||
      U16At(file, 10) != kind) {
    return false;
  }
  std::uint8_t model[kModelBytes];
  ModelOf(model);
  if (std::memcmp(file.data() + 12, model, kModelBytes) != 0) return false;
  const std::uint32_t count = U32At(file, 28);
  // The count must account for the exact length: 10 words need 32 + 20 + 4 = 56 bytes, and a file
  // of 55 or 57 is refused.
  if (file.size() != STICK_FILE_HEADER_BYTES + 2 * static_cast<std::size_t>(count) + STICK_FILE_TRAILER_BYTES) {
    return false;
  }
  const std::size_t body = file.size() - STICK_FILE_TRAILER_BYTES;
  if (Crc32(file.data(), body) != U32At(file, body)) return false;
  words.resize(count);
  for (std::uint32_t i = 0; i < count; ++i) words[i] = U16At(file, STICK_FILE_HEADER_BYTES + 2 * i);
  return true;
}

bool IsStoredResult(const std::vector<std::uint16_t>& words) {
  if (words.size() >= static_cast<std::size_t>(NV_RESULT_DATA_END - NV_RESULT_DATA)) return false;
  std::size_t position = 0;
  int parameterSets = 0;
  int traceRecords = 0;
  while (position < words.size()) {
    // Read as signed, so 0xFFFF becomes -1 and fails the minimum. The minimum also keeps the type
    // word inside the record and the walk moving forward.
    const int length = static_cast<std::int16_t>(words[position]);
    if (length < RECORD_MIN_WORDS || length > RECORD_MAX_WORDS ||
        position + static_cast<std::size_t>(length) > words.size()) {
      return false;
    }
    const std::uint16_t typeWord = words[position + 1];
    if (typeWord == RECORD_PARAM_SET) {
      if (traceRecords > 0) return false;
      ++parameterSets;
    } else if (typeWord == RECORD_TRACE) {
      // The remainder restarts the pattern for each waveform: trace record 4 must again have 256
      // words, record 7 again 54.
      if (length != kTraceRecordWords[traceRecords % kTraceRecordsPerWaveform]) return false;
      ++traceRecords;
    } else {
      return false;
    }
    position += static_cast<std::size_t>(length);
  }
  const int waveforms = traceRecords / kTraceRecordsPerWaveform;
  // The remainder test catches a cut waveform: five trace records divide to one waveform but leave
  // one over. Empty words fail for want of a parameter set.
  return parameterSets > 0 && traceRecords % kTraceRecordsPerWaveform == 0 &&
         waveforms >= 1 && waveforms <= 4;
}

std::vector<std::uint8_t> EncodeSetupFile(int index) {
  std::vector<std::uint16_t> words(NV_BUILD_STAMP_WORDS + static_cast<std::size_t>(SetupImageSize));
  std::uint16_t stamp[NV_BUILD_STAMP_WORDS];
  StampWords(stamp);
  std::memcpy(words.data(), stamp, sizeof stamp);
  ReadSetupImage(index, words.data() + NV_BUILD_STAMP_WORDS);
  return EncodeStickFile(STICK_FILE_SETUP, words.data(), words.size());
}

bool SetupImageOfFile(const std::vector<std::uint16_t>& words, std::vector<std::uint16_t>& image) {
  image.clear();
  // The sign is tested before the cast, which would turn a negative size into a huge one.
  if (SetupImageSize <= 0 || words.size() != NV_BUILD_STAMP_WORDS + static_cast<std::size_t>(SetupImageSize)) {
    return false;
  }
  std::uint16_t stamp[NV_BUILD_STAMP_WORDS];
  StampWords(stamp);
  if (std::memcmp(words.data(), stamp, sizeof stamp) != 0) return false;
  image.assign(words.begin() + NV_BUILD_STAMP_WORDS, words.end());
  return true;
}
