// The state file: a line naming it, then little-endian numbers: the format version, the
// cable text with its length, the memory as runs of words that are not zero (offset,
// count, words; the words between runs are zero), and an FNV-1a check sum of everything
// before it.

#include "host/movie_start_state.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "host/files/output_file.h"
#include "measure_model/measurement_reset.h"
#include "platform/device.h"

namespace {

constexpr char kMagic[] = "VELKARO movie start\n";
constexpr std::size_t kMagicSize = sizeof kMagic - 1;
constexpr std::uint32_t kVersion = 1;
constexpr std::size_t kMemoryWords = 65536;
constexpr std::uint32_t kMaximumCableBytes = 1 << 20;
constexpr std::size_t kMaximumFileBytes = 4 << 20;
// Zero words shorter than this stay inside a run: a run's head costs eight bytes.
constexpr std::size_t kZerosThatSplitARun = 5;

DescribeCableHook describeCable = nullptr;
ConnectCableHook connectCable = nullptr;

void AppendNumber(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

std::uint32_t CheckSum(const std::uint8_t* bytes, std::size_t size) {
  std::uint32_t hash = 2166136261u;
  for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 16777619u;
  return hash;
}

class Reader {
 public:
  Reader(const std::uint8_t* bytes, std::size_t size) : bytes_(bytes), size_(size) {}
  bool TakeNumber(std::uint32_t& value) {
    if (size_ - at_ < 4) return false;
    value = 0;
    for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(bytes_[at_ + i]) << (8 * i);
    at_ += 4;
    return true;
  }
  bool Get(void* destination, std::size_t count) {
    if (size_ - at_ < count) return false;
    std::memcpy(destination, bytes_ + at_, count);
    at_ += count;
    return true;
  }
  std::size_t Position() const { return at_; }

 private:
  const std::uint8_t* bytes_;
  std::size_t size_;
  std::size_t at_ = 0;
};

}  // namespace

void SetMovieCableHooks(DescribeCableHook describe, ConnectCableHook connect) {
  describeCable = describe;
  connectCable = connect;
}

std::string MovieStartStatePath(const std::string& moviePath) { return moviePath + ".start"; }

MovieStartState CaptureMovieStartState() {
  MovieStartState state;
  const std::uint16_t* words = NvWords();
  state.memory.assign(words, words + kMemoryWords);
  if (describeCable != nullptr) state.cable = describeCable();
  return state;
}

std::vector<std::uint8_t> EncodeMovieStartState(const MovieStartState& state) {
  std::vector<std::uint8_t> bytes(kMagic, kMagic + kMagicSize);
  AppendNumber(bytes, kVersion);
  AppendNumber(bytes, static_cast<std::uint32_t>(state.cable.size()));
  bytes.insert(bytes.end(), state.cable.begin(), state.cable.end());
  // Runs of words that are not zero, found first, then written with their count.
  std::vector<std::pair<std::size_t, std::size_t>> runs;
  const std::size_t words = state.memory.size();
  std::size_t at = 0;
  while (at < words) {
    while (at < words && state.memory[at] == 0) ++at;
    if (at == words) break;
    const std::size_t start = at;
    std::size_t end = at;  // one past the last word that is not zero
    while (at < words) {
      if (state.memory[at] != 0) {
        end = ++at;
        continue;
      }
      std::size_t zeros = 0;
      while (at + zeros < words && state.memory[at + zeros] == 0) ++zeros;
      if (zeros >= kZerosThatSplitARun || at + zeros == words) break;
      at += zeros;
    }
    runs.emplace_back(start, end - start);
    at = end;
  }
  AppendNumber(bytes, static_cast<std::uint32_t>(runs.size()));
  for (const auto& [start, count] : runs) {
    AppendNumber(bytes, static_cast<std::uint32_t>(start));
    AppendNumber(bytes, static_cast<std::uint32_t>(count));
    for (std::size_t i = start; i < start + count; ++i) {
      bytes.push_back(static_cast<std::uint8_t>(state.memory[i]));
      bytes.push_back(static_cast<std::uint8_t>(state.memory[i] >> 8));
    }
  }
  AppendNumber(bytes, CheckSum(bytes.data(), bytes.size()));
  return bytes;
}

int DecodeMovieStartState(const std::uint8_t* bytes, std::size_t size, MovieStartState& state,
                          std::string& error) {
  const auto refuse = [&error](const char* reason) {
    error = reason;
    return 0;
  };
  if (size < kMagicSize + 16 || std::memcmp(bytes, kMagic, kMagicSize) != 0) {
    return refuse("not a movie's start state");
  }
  std::uint32_t stored = 0;
  Reader sum(bytes + size - 4, 4);
  sum.TakeNumber(stored);
  if (CheckSum(bytes, size - 4) != stored) return refuse("damaged (check sum)");
  Reader in(bytes + kMagicSize, size - 4 - kMagicSize);
  std::uint32_t version = 0;
  std::uint32_t cableSize = 0;
  if (!in.TakeNumber(version) || version != kVersion) return refuse("a version this program does not know");
  if (!in.TakeNumber(cableSize) || cableSize > kMaximumCableBytes) return refuse("damaged (cable)");
  MovieStartState decoded;
  decoded.cable.resize(cableSize);
  if (!in.Get(decoded.cable.data(), cableSize)) return refuse("damaged (cable)");
  decoded.memory.assign(kMemoryWords, 0);
  std::uint32_t runs = 0;
  if (!in.TakeNumber(runs) || runs > kMemoryWords) return refuse("damaged (memory)");
  std::size_t end = 0;
  for (std::uint32_t run = 0; run < runs; ++run) {
    std::uint32_t start = 0;
    std::uint32_t count = 0;
    if (!in.TakeNumber(start) || !in.TakeNumber(count) || start < end || count == 0 ||
        count > kMemoryWords - start) {
      return refuse("damaged (memory)");
    }
    std::vector<std::uint8_t> words(static_cast<std::size_t>(count) * 2);
    if (!in.Get(words.data(), words.size())) return refuse("damaged (memory)");
    for (std::uint32_t i = 0; i < count; ++i) {
      decoded.memory[start + i] = static_cast<std::uint16_t>(words[2 * i] | words[2 * i + 1] << 8);
    }
    end = start + count;
  }
  if (in.Position() != size - 4 - kMagicSize) return refuse("damaged (length)");
  state = std::move(decoded);
  return 1;
}

int WriteMovieStartState(const std::string& moviePath, const MovieStartState& state,
                         std::string& error) {
  const std::vector<std::uint8_t> bytes = EncodeMovieStartState(state);
  return WriteWholeFile(MovieStartStatePath(moviePath), std::string(bytes.begin(), bytes.end()), error);
}

int ReadMovieStartState(const std::string& moviePath, MovieStartState& state, std::string& error) {
  error.clear();
  const std::string path = MovieStartStatePath(moviePath);
  // Only a regular file is read: a FIFO or a device at that name would block or never end.
  struct stat info = {};
  if (stat(path.c_str(), &info) != 0) return 0;
  if (!S_ISREG(info.st_mode)) {
    error = path + ": not a regular file";
    return 0;
  }
  if (info.st_size > static_cast<off_t>(kMaximumFileBytes)) {
    error = path + ": too long";
    return 0;
  }
  std::ifstream file(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (!file.eof() && file.fail()) {
    error = path + ": cannot be read";
    return 0;
  }
  if (DecodeMovieStartState(bytes.data(), bytes.size(), state, error) == 1) return 1;
  error = path + ": " + error;
  return 0;
}

void ApplyMovieStartState(const MovieStartState& state) {
  // What the measurement keeps only while the program runs (the cursor and the marker, the
  // waveforms) is as at program start too, so that every loop shows the same distances.
  ResetMeasurementModel();
  if (state.memory.size() == kMemoryWords) {
    NvWrite(0, state.memory.data(), static_cast<std::int32_t>(kMemoryWords));
  }
  if (connectCable != nullptr) {
    std::string ignored;  // a cable that no longer connects leaves the one connected
    connectCable(state.cable, ignored);
  }
}
