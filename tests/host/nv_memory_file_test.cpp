/*
 * Checks how the instrument's memory is kept in a file: loaded at the start, written after
 * changes, set aside when damaged and left alone when unreadable. StartKeepingNvMemory comes first
 * and says what it found; KeepNvMemoryNow and KeepNvMemoryIfChanged then write changes made with
 * PutWord. The memory and the state of the keeping are global, so a test plays the next run of the
 * program by resetting both and starting again.
 */
#include "host/nv_memory_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "host/headless/headless_host.h"
#include "platform/device.h"

namespace {

std::string ReadBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

void PutWord(int offset, std::uint16_t value) { NvWrite(offset, &value, 1); }

// Looks at the whole memory, so that a word restored to the wrong place is noticed too.
int NonZeroWords() {
  int count = 0;
  for (int i = 0; i < NV_WORDS; ++i) count += NvWords()[i] != 0;
  return count;
}

class NvMemoryFileTest : public ::testing::Test {
 protected:
  // HeadlessReset and ResetNvMemoryKeeping clear different things, the memory and the tie to its
  // file, and a test needs both fresh.
  void SetUp() override {
    char pattern[] = "/tmp/velkaro-nv-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    path_ = (folder_ / "memory.nv").string();
    HeadlessReset();
    ResetNvMemoryKeeping();
  }
  void TearDown() override {
    // Ends the keeping while its folder still exists.
    ResetNvMemoryKeeping();
    std::filesystem::remove_all(folder_);
  }

  // A valid file holding words 0, 1000 and 65535.
  std::string ValidFile() {
    PutWord(0, 0x0102);
    PutWord(1000, 0xBEEF);
    PutWord(NV_WORDS - 1, 0xFFFF);
    std::string message;
    EXPECT_EQ(WriteNvMemoryFile(path_, &message), 1) << message;
    // Empties the memory again, so that words seen later can only have come from the file.
    HeadlessReset();
    return ReadBytes(path_);
  }

  std::filesystem::path folder_;
  std::string path_;
  std::string message_;
};

TEST_F(NvMemoryFileTest, TheMemoryComesBackFromItsFileInTheNextRun) {
  ASSERT_EQ(StartKeepingNvMemory(path_, &message_), NV_FILE_NEW);
  EXPECT_FALSE(std::filesystem::exists(path_));  // nothing changed, nothing written
  PutWord(17, 0x4142);
  PutWord(4096, 0x8001);
  EXPECT_EQ(KeepNvMemoryNow(&message_), 1) << message_;
  EXPECT_EQ(std::filesystem::file_size(path_), std::uintmax_t{NV_FILE_BYTES});
  struct stat status;
  ASSERT_EQ(stat(path_.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);  // the memory holds the WLAN password

  HeadlessReset();  // the next run
  ResetNvMemoryKeeping();
  ASSERT_EQ(StartKeepingNvMemory(path_, &message_), NV_FILE_LOADED);
  EXPECT_TRUE(message_.empty());
  EXPECT_EQ(NvReadWord(17), 0x4142);
  // The word is read as signed: 0x8001 comes back as -32767, so the expected value is cast to
  // match.
  EXPECT_EQ(NvReadWord(4096), static_cast<std::int16_t>(0x8001));
  EXPECT_EQ(NonZeroWords(), 2);
}

TEST_F(NvMemoryFileTest, ADamagedFileIsKeptAsideAndTheInstrumentStartsEmpty) {
  const std::string valid = ValidFile();
  std::string badChecksum = valid;
  // The words start at byte 16 with two bytes each. Flipping a bit at 16 + 2000 = 2016 changes
  // word 1000, and the stored check sum no longer fits. The magic starts at byte 0 and the version
  // at byte 8.
  badChecksum[16 + 2 * 1000] ^= 1;
  std::string badMagic = valid;
  badMagic[0] = 'X';
  std::string badVersion = valid;
  badVersion[8] = 2;
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"short", valid.substr(0, valid.size() - 1)},
      {"long", valid + "x"},
      {"check sum", badChecksum},
      {"magic", badMagic},
      {"version", badVersion},
  };
  for (const auto& damaged : cases) {
    SCOPED_TRACE(damaged.name);
    // Clears what the previous case left. The name .bad is then taken on purpose, so the damaged
    // file must go to .bad.2 and the earlier one must survive.
    std::filesystem::remove(path_ + ".bad");
    std::filesystem::remove(path_ + ".bad.2");
    WriteBytes(path_ + ".bad", "an earlier damaged file");
    WriteBytes(path_, damaged.bytes);
    HeadlessReset();
    PutWord(5, 5);  // whatever the memory held is not what the file said
    HeadlessReset();
    ASSERT_EQ(StartKeepingNvMemory(path_, &message_), NV_FILE_SET_ASIDE);
    EXPECT_NE(message_.find(path_ + ".bad.2"), std::string::npos) << message_;
    EXPECT_EQ(ReadBytes(path_ + ".bad.2"), damaged.bytes);
    EXPECT_EQ(ReadBytes(path_ + ".bad"), "an earlier damaged file");
    EXPECT_FALSE(std::filesystem::exists(path_));
    EXPECT_EQ(NonZeroWords(), 0);
    // Kept from here on: the first change writes a fresh file.
    PutWord(3, 3);
    EXPECT_EQ(KeepNvMemoryNow(&message_), 1);
    EXPECT_EQ(std::filesystem::file_size(path_), std::uintmax_t{NV_FILE_BYTES});
  }
}

TEST_F(NvMemoryFileTest, AFileThatCannotBeReadIsLeftAloneAndNeverWritten) {
  std::filesystem::create_directory(path_);  // a folder where the file should be
  EXPECT_EQ(StartKeepingNvMemory(path_, &message_), NV_FILE_NOT_KEPT);
  EXPECT_NE(message_.find(path_), std::string::npos);
  EXPECT_FALSE(KeepingNvMemory());
  PutWord(3, 3);
  // With no file being kept there is nothing to write, and that counts as success.
  EXPECT_EQ(KeepNvMemoryNow(&message_), 1);
  EXPECT_TRUE(std::filesystem::is_directory(path_));
}

TEST_F(NvMemoryFileTest, AFailedWriteLeavesTheOldFileWholeAndIsReported) {
  const std::string valid = ValidFile();
  ASSERT_EQ(StartKeepingNvMemory(path_, &message_), NV_FILE_LOADED);
  // The temporary file cannot be created: the file itself must not be touched.
  std::filesystem::create_directory(path_ + ".new");
  // A folder with something in it can neither be opened for writing nor be removed like a plain
  // file, so the name stays blocked.
  std::filesystem::create_directory(path_ + ".new/blocker");
  PutWord(1000, 1);
  EXPECT_EQ(KeepNvMemoryNow(&message_), 0);
  EXPECT_NE(message_.find("cannot be written"), std::string::npos);
  EXPECT_EQ(ReadBytes(path_), valid);
  std::filesystem::remove_all(path_ + ".new");
  // No word has changed since the failure, so the failed write must have left the change marked as
  // unsaved.
  EXPECT_EQ(KeepNvMemoryNow(&message_), 1);  // tried again, and now it works
  EXPECT_NE(ReadBytes(path_), valid);
  EXPECT_FALSE(std::filesystem::exists(path_ + ".new"));
}

// The times are in milliseconds. The look at 10000 starts the second even though it finds no
// change: 10500 is too early and 11000 is due. After the write at 11000, 11999 is 999 ms later and
// still too early, while 12000 is due.
TEST_F(NvMemoryFileTest, ChangesAreWrittenWhileWaitingAtMostOnceASecond) {
  ASSERT_EQ(StartKeepingNvMemory(path_, &message_), NV_FILE_NEW);
  EXPECT_EQ(KeepNvMemoryIfChanged(10000, &message_), 1);
  EXPECT_FALSE(std::filesystem::exists(path_));  // unchanged
  PutWord(1, 1);
  EXPECT_EQ(KeepNvMemoryIfChanged(10500, &message_), 1);
  EXPECT_FALSE(std::filesystem::exists(path_));  // half a second after the last look
  EXPECT_EQ(KeepNvMemoryIfChanged(11000, &message_), 1);
  ASSERT_TRUE(std::filesystem::exists(path_));
  const std::string first = ReadBytes(path_);
  PutWord(2, 2);
  EXPECT_EQ(KeepNvMemoryIfChanged(11999, &message_), 1);
  EXPECT_EQ(ReadBytes(path_), first);
  EXPECT_EQ(KeepNvMemoryIfChanged(12000, &message_), 1);
  EXPECT_NE(ReadBytes(path_), first);
}

}  // namespace
