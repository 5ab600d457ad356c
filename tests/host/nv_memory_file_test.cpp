/*
 * Tests how the instrument's nonvolatile memory is loaded from a file, written back after changes
 * and protected from damage, failed writes and a second program. The memory and the keeping state
 * belong to the whole process, so the fixture resets both before each test and gives it a
 * temporary folder. A test starts keeping on a path, changes words, asks for a write and inspects
 * the file. A later run is simulated by resetting the memory and the keeping state and then
 * starting again on the same path.
 */
#include "host/nv_memory_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/resource.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "host/headless/headless_host.h"
#include "platform/device.h"

namespace {

std::string ReadBytes(const std::string& path) {
  // A file that cannot be opened reads as an empty string, so a test that needs it to exist must
  // check that separately.
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

void PutWord(int offset, std::uint16_t value) { NvWrite(offset, &value, 1); }

int NonZeroWords() {
  int count = 0;
  for (int i = 0; i < NV_WORDS; ++i) count += NvWords()[i] != 0;
  return count;
}

class NvMemoryFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so the pattern must be a writable array and not
    // a pointer to a literal.
    char pattern[] = "/tmp/velkaro-nv-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    path_ = (folder_ / "memory.nv").string();
    HeadlessReset();
    ResetNvMemoryKeeping();
  }
  void TearDown() override {
    // The keeping state is dropped first, so that it does not carry a path in the deleted folder
    // into the next test.
    ResetNvMemoryKeeping();
    std::filesystem::remove_all(folder_);
  }

  // A valid file holding words 0, 1000 and 65535.
  std::string ValidFile() {
    // The words include the first and the last offset, so the file covers both ends of the memory.
    // The write goes straight to WriteNvMemoryFile without starting to keep, and the reset
    // afterwards means that a test sees these words again only by loading them.
    PutWord(0, 0x0102);
    PutWord(1000, 0xBEEF);
    PutWord(NV_WORDS - 1, 0xFFFF);
    std::string message;
    EXPECT_EQ(WriteNvMemoryFile(path_, &message), 1) << message;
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
  // NvReadWord returns a signed value: 0x8001 comes back as -32767, and without the cast it would
  // be compared with 32769.
  EXPECT_EQ(NvReadWord(4096), static_cast<std::int16_t>(0x8001));
  EXPECT_EQ(NonZeroWords(), 2);
}

TEST_F(NvMemoryFileTest, ADamagedFileIsKeptAsideAndTheInstrumentStartsEmpty) {
  const std::string valid = ValidFile();
  std::string badChecksum = valid;
  // The words start at byte 16 and take two bytes each, so this is byte 2016, the first of word
  // 1000. Flipping one bit leaves the length, magic and version as they were, so only the check
  // sum can tell.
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
    std::filesystem::remove(path_ + ".bad");
    std::filesystem::remove(path_ + ".bad.2");
    // With .bad already taken, the damaged file has to go to .bad.2, and the earlier one must
    // survive. Both names are removed at the start of each round because the round before left
    // them filled.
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
  // Reading a folder as a file fails for every user, root included, which taking away read
  // permission would not achieve.
  std::filesystem::create_directory(path_);  // a folder where the file should be
  EXPECT_EQ(StartKeepingNvMemory(path_, &message_), NV_FILE_NOT_KEPT);
  EXPECT_NE(message_.find(path_), std::string::npos);
  EXPECT_FALSE(KeepingNvMemory());
  PutWord(3, 3);
  // When nothing is being kept there is nothing to write, and that counts as success.
  EXPECT_EQ(KeepNvMemoryNow(&message_), 1);
  EXPECT_TRUE(std::filesystem::is_directory(path_));
}

TEST_F(NvMemoryFileTest, AFailedWriteLeavesTheOldFileWholeAndIsReported) {
  const std::string valid = ValidFile();
  ASSERT_EQ(StartKeepingNvMemory(path_, &message_), NV_FILE_LOADED);
  // A full disk (a file-size limit, as the writer sees it): the file itself must not be
  // touched, and the message says why.
  struct rlimit saved {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // By default SIGXFSZ ends the process; ignored, it lets the write fail with EFBIG. Only the soft
  // limit is lowered, so the old value can be restored without privileges.
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit limited = saved;
  limited.rlim_cur = 1000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  PutWord(1000, 1);
  const int written = KeepNvMemoryNow(&message_);
  // The limit holds for the whole process, so it is lifted before the checks, which may themselves
  // print to a file.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);
  EXPECT_EQ(written, 0);
  EXPECT_NE(message_.find("cannot be written: " + std::string(std::strerror(EFBIG))), std::string::npos)
      << message_;
  EXPECT_EQ(ReadBytes(path_), valid);
  // The failed write must leave the change pending, or this call would find nothing to do and the
  // file would stay as it was.
  EXPECT_EQ(KeepNvMemoryNow(&message_), 1);  // tried again, and now it works
  EXPECT_NE(ReadBytes(path_), valid);
  for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "memory.nv" || name == "memory.nv.lock") << name;
  }
}

TEST_F(NvMemoryFileTest, ChangesAreWrittenWhileWaitingAtMostOnceASecond) {
  ASSERT_EQ(StartKeepingNvMemory(path_, &message_), NV_FILE_NEW);
  // This look writes nothing but still starts the one-second interval. The call at 10500 comes too
  // early and must not restart it, or 11000 would be only 500 ms later and would not write. After
  // the write at 11000, 11999 is 999 ms on and waits, while 12000 is due.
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

// Runs body in a child process killed after five seconds; its exit status, or -1 when it
// blocked or died.
template <typename Body>
int InChild(Body body) {
  // The child works on a copy of the process, so its changes to the memory never reach the parent.
  // Failed expectations there would not count in the parent either, so bodies report through their
  // exit status.
  const pid_t child = fork();
  if (child == 0) {
    alarm(5);
    // _exit skips the exit handlers and stream buffers inherited from the parent, which would
    // otherwise run or be flushed twice.
    _exit(body());
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(NvMemoryFileTest, APipeOrADeviceIsRefusedAtOnceAndLeftWhereItIs) {
  const std::string pipe = (folder_ / "pipe").string();
  const std::string device = (folder_ / "null").string();
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  // Making a device node needs privileges; without them only the pipe is tested.
  const bool haveDevice = mknod(device.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;  // as /dev/null
  for (const std::string& path : {pipe, device}) {
    if (path == device && !haveDevice) continue;
    SCOPED_TRACE(path);
    // Opening a pipe that has no writer can block for ever, so the attempt runs under the child's
    // alarm and a hang shows as -1. Status 1 means the path was not refused, 2 that the later keep
    // call failed.
    const int status = InChild([&] {
      std::string message;
      ResetNvMemoryKeeping();
      if (StartKeepingNvMemory(path, &message) != NV_FILE_NOT_KEPT || KeepingNvMemory()) return 1;
      PutWord(3, 3);
      return KeepNvMemoryNow(&message) == 1 ? 0 : 2;
    });
    EXPECT_EQ(status, 0);
    struct stat status2 {};
    ASSERT_EQ(lstat(path.c_str(), &status2), 0);
    EXPECT_FALSE(S_ISREG(status2.st_mode));
    EXPECT_FALSE(std::filesystem::exists(path + ".bad"));
  }
}

TEST_F(NvMemoryFileTest, ASecondProgramOnTheFileKeepsNothingAndIsTold) {
  ValidFile();
  ASSERT_EQ(StartKeepingNvMemory(path_, &message_), NV_FILE_LOADED);
  PutWord(2000, 0x4A4A);  // this program's result
  ASSERT_EQ(KeepNvMemoryNow(&message_), 1);
  const std::string path = path_;
  const int second = InChild([&] {
    // The fork copied the parent's keeping state; dropping it makes the child begin like a
    // separate program.
    ResetNvMemoryKeeping();
    HeadlessReset();
    std::string message;
    StartKeepingNvMemory(path, &message);
    if (NvReadWord(2000) != 0x4A4A) return 3;  // it sees what the first one kept
    PutWord(2000, 0x4242);  // its own result
    KeepNvMemoryNow(&message);
    return message.find("in use") != std::string::npos ? 0 : 1;
  });
  EXPECT_EQ(second, 0);
  // The first program still keeps the file. The reload below must find its 0x4A4A and not the
  // child's 0x4242.
  EXPECT_EQ(KeepNvMemoryNow(&message_), 1);
  HeadlessReset();
  ResetNvMemoryKeeping();
  ASSERT_EQ(StartKeepingNvMemory(path_, &message_), NV_FILE_LOADED);
  EXPECT_EQ(NvReadWord(2000), 0x4A4A);
}

TEST_F(NvMemoryFileTest, ALinkedFileIsWrittenThroughTheLinkAndALinkAtTheTemporaryIsNot) {
  const std::string target = (folder_ / "target.nv").string();
  const std::string victim = (folder_ / "victim.txt").string();
  WriteBytes(victim, "the victim's text");
  // The relative target is resolved from the link's own folder. It does not exist yet, so the
  // start reports a new file.
  ASSERT_EQ(symlink("target.nv", path_.c_str()), 0);
  // Temporary names are planted beside both the target and the link, so the victim is at risk
  // whichever folder the temporary is made in.
  ASSERT_EQ(symlink(victim.c_str(), (target + ".new").c_str()), 0);
  ASSERT_EQ(symlink(victim.c_str(), (path_ + ".new").c_str()), 0);
  ASSERT_EQ(StartKeepingNvMemory(path_, &message_), NV_FILE_NEW);
  PutWord(9, 9);
  EXPECT_EQ(KeepNvMemoryNow(&message_), 1) << message_;
  struct stat status {};
  ASSERT_EQ(lstat(path_.c_str(), &status), 0);
  // Renaming a finished file onto path_ itself would have replaced the link with a regular file.
  EXPECT_TRUE(S_ISLNK(status.st_mode));
  EXPECT_EQ(std::filesystem::file_size(target), std::uintmax_t{NV_FILE_BYTES});
  EXPECT_EQ(ReadBytes(victim), "the victim's text");
}

TEST_F(NvMemoryFileTest, AFolderThatDoesNotExistIsSaidAtStart) {
  const std::string path = (folder_ / "missing" / "memory.nv").string();
  // No word has been changed yet, so the message must come from the start itself and not from a
  // first write much later.
  EXPECT_NE(StartKeepingNvMemory(path, &message_), NV_FILE_NEW);
  EXPECT_NE(message_.find("cannot be written"), std::string::npos) << message_;
}

}  // namespace
