/*
 * Writes through WriteFileAtomically to different kinds of targets and checks what stands at the
 * path afterwards. A regular file is replaced as a whole, a link is followed to its target, a pipe
 * or device receives the bytes directly, and a folder is refused. The function returns 1 on
 * success and 0 with an error text on failure.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "host/headless/png_writer.h"

namespace {

class OutputFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/velkaro-output-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::system(("rm -rf " + dir_).c_str()); }

  std::string Path(const char* name) const { return dir_ + "/" + name; }
  // On a pipe this waits for a writer and reads until the writer closes it.
  static std::string Contents(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }
  // lstat looks at the link itself, where stat would follow it and fail on a dangling one.
  static bool IsLink(const std::string& path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
  }

  std::string dir_;
};

TEST_F(OutputFileTest, ARegularFileIsReplacedWholeAndNoPartFileIsLeft) {
  std::string error;
  // The longer text comes first, so that an overwrite in place would leave its tail behind the
  // word new.
  ASSERT_EQ(WriteFileAtomically(Path("dump.txt"), "old contents that are longer", error), 1);
  ASSERT_EQ(WriteFileAtomically(Path("dump.txt"), "new", error), 1) << error;
  EXPECT_EQ(Contents(Path("dump.txt")), "new");
  EXPECT_NE(access(Path("dump.txt.part").c_str(), F_OK), 0);
}

TEST_F(OutputFileTest, ALinkKeepsBeingALinkAndItsTargetIsReplaced) {
  std::string error;
  ASSERT_EQ(WriteFileAtomically(Path("target.txt"), "old", error), 1);
  // A relative target counts from the link's own folder, not from the current directory; the
  // dangling link has an absolute one.
  ASSERT_EQ(symlink("target.txt", Path("link.txt").c_str()), 0);
  ASSERT_EQ(symlink(Path("missing.txt").c_str(), Path("dangling.txt").c_str()), 0);

  ASSERT_EQ(WriteFileAtomically(Path("link.txt"), "through the link", error), 1) << error;
  ASSERT_EQ(WriteFileAtomically(Path("dangling.txt"), "created", error), 1) << error;

  EXPECT_TRUE(IsLink(Path("link.txt")));
  EXPECT_TRUE(IsLink(Path("dangling.txt")));
  EXPECT_EQ(Contents(Path("target.txt")), "through the link");
  EXPECT_EQ(Contents(Path("missing.txt")), "created");
}

TEST_F(OutputFileTest, APipeIsWrittenIntoAndStaysAPipe) {
  ASSERT_EQ(mkfifo(Path("pipe").c_str(), 0600), 0);
  std::string received;
  // Opening a pipe for writing needs a reader at the other end, so the reader runs in its own
  // thread. It is joined before its string is looked at.
  std::thread reader([&] { received = Contents(Path("pipe")); });
  std::string error;
  const int written = WriteFileAtomically(Path("pipe"), "piped text\n", error);
  reader.join();
  EXPECT_EQ(written, 1) << error;
  EXPECT_EQ(received, "piped text\n");
  struct stat status {};
  ASSERT_EQ(lstat(Path("pipe").c_str(), &status), 0);
  EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

TEST_F(OutputFileTest, ADeviceIsWrittenIntoAndAFolderIsRefused) {
  std::string error;
  EXPECT_EQ(WriteFileAtomically("/dev/null", "discarded", error), 1) << error;
  struct stat status {};
  ASSERT_EQ(stat("/dev/null", &status), 0);
  EXPECT_TRUE(S_ISCHR(status.st_mode));

  EXPECT_EQ(WriteFileAtomically(dir_, "x", error), 0);
  EXPECT_NE(error.find("Is a directory"), std::string::npos) << error;
}

}  // namespace
