// Outputs and inputs when something goes wrong around them: a full disk, a link planted at
// a temporary name, a kill, a hostile script. Each output either appears whole or leaves
// what was there before, and a failure says why.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <png.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "host/headless/display_picture.h"
#include "host/headless/gif_commands.h"
#include "host/headless/headless_host.h"
#include "host/headless/script.h"

namespace {

std::string ReadBytes(const std::string& path) {
  // A missing file gives an empty string, the same as an empty file; the full-disk test relies on
  // this for an output that had no earlier version.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

bool IsLink(const std::string& path) {
  struct stat status {};
  // lstat examines the link itself, where stat would follow it and report on the target. A missing
  // path counts as no link.
  return lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

// Runs body with writes limited to bytes per file, as a full disk looks to the writer
// (EFBIG instead of ENOSPC; SIGXFSZ ignored so that the write fails instead of the process).
template <typename Body>
void WithFileSizeLimit(rlim_t bytes, Body body) {
  struct rlimit saved {};
  // A failed assertion returns from this helper only, and body is then not run. Callers must
  // therefore start from a result that fails their own checks, as the full-disk test does with
  // status 0.
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit limited = saved;
  limited.rlim_cur = bytes;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  body();
  // Limit and signal handler are restored before the caller checks anything, so that test output
  // going to a file is not cut off too.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);
}

// Runs body in a child process that is killed after seconds; the child's exit status, or
// -1 when it did not end by itself (it blocked or ran for ever).
int InChild(int seconds, const std::function<int()>& body) {
  const pid_t child = fork();
  if (child == 0) {
    // The alarm's default action kills the child, which the parent then sees as -1.
    alarm(static_cast<unsigned>(seconds));
    // _exit leaves out the exit handlers and buffered output copied from the parent. Only the low
    // eight bits of the result arrive.
    _exit(body());
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class OutputsInTroubleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/velkaro-trouble-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::string Path(const std::string& name) const { return folder_ + "/" + name; }
  int Run(const std::string& script) {
    // Cleared first, so that the text checked afterwards comes from this script and not from an
    // earlier one. In these tests the result is 0 for success, 1 for an expectation that did not
    // hold and 2 for a script that was refused.
    error_.clear();
    return RunScriptText(script, error_);
  }
  std::vector<std::string> FolderNames() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
      names.push_back(entry.path().filename().string());
    }
    // A directory iterator gives names in no fixed order, so they are sorted to compare with the
    // lists in the tests, which are written in sorted order.
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string folder_;
  std::string error_;
};

TEST_F(OutputsInTroubleTest, ALinkPlantedAtTheTemporaryNameIsNeverWrittenThrough) {
  WriteBytes(Path("victim.txt"), "the victim's text");
  ASSERT_EQ(symlink(Path("victim.txt").c_str(), Path("s.png.part").c_str()), 0);
  ASSERT_EQ(symlink(Path("victim.txt").c_str(), Path("dump.txt.part").c_str()), 0);
  EXPECT_EQ(Run("shot " + Path("s.png") + "\ndump nv " + Path("dump.txt") + "\n"), 0) << error_;
  EXPECT_EQ(ReadBytes(Path("victim.txt")), "the victim's text");
  // Opening the planted link for writing would change the victim, and renaming it into place would
  // leave s.png as a link. The checks cover both.
  EXPECT_FALSE(IsLink(Path("s.png")));
  // A PNG file begins with one non-text byte, followed by the letters PNG.
  EXPECT_EQ(ReadBytes(Path("s.png")).substr(1, 3), "PNG");
  EXPECT_FALSE(IsLink(Path("dump.txt")));
}

TEST_F(OutputsInTroubleTest, AFullDiskKeepsTheOldFilesAndSaysWhy) {
  const std::string on = "press power\nwait 3000\n";
  // This run has no limit and creates the earlier version of four outputs; the movie m.dat gets
  // none.
  ASSERT_EQ(Run(on + "shot " + Path("s.png") + "\ntext " + Path("t.txt") + "\ndump nv " + Path("nv.txt") +
                "\ngif start " + Path("g.gif") + "\npress f1\nwait 500\ngif stop\n"),
            0)
      << error_;
  const std::string shot = ReadBytes(Path("s.png"));
  const std::string gif = ReadBytes(Path("g.gif"));
  const std::string nv = ReadBytes(Path("nv.txt"));
  const std::string reason = std::strerror(EFBIG);
  // Each row pairs a script with the file it writes, and before lists the earlier contents in the
  // same order.
  const std::string outputs[][2] = {
      {"shot " + Path("s.png") + " 4", Path("s.png")},
      {"text " + Path("t.txt"), Path("t.txt")},
      {"dump nv " + Path("nv.txt"), Path("nv.txt")},
      {"gif start " + Path("g.gif") + " 4\npress f1\nwait 500\ngif stop", Path("g.gif")},
      {"record " + Path("m.dat") + "\npress power\nwait 1000\npress f1\nwait 100", Path("m.dat")},
  };
  const std::string before[] = {shot, ReadBytes(Path("t.txt")), nv, gif, ""};
  for (std::size_t i = 0; i < std::size(outputs); ++i) {
    SCOPED_TRACE(outputs[i][0]);
    int status = 0;
    // Two movie records (10 bytes) are more than the limit.
    WithFileSizeLimit(7, [&] { status = Run(on + outputs[i][0] + "\n"); });
    EXPECT_NE(status, 0);
    EXPECT_NE(error_.find(reason), std::string::npos) << error_;
    // For m.dat the empty string fits both a missing and an empty file; the folder listing after
    // the loop shows that it is missing.
    EXPECT_EQ(ReadBytes(outputs[i][1]), before[i]);
  }
  // Nothing half written stays behind.
  EXPECT_EQ(FolderNames(), (std::vector<std::string>{"g.gif", "nv.txt", "s.png", "t.txt"}));
}

TEST_F(OutputsInTroubleTest, AGifOfAFailedScriptLeavesTheOlderGifWhole) {
  ASSERT_EQ(Run("gif start " + Path("g.gif") + "\npress power\nwait 3000\npress f1\nwait 500\ngif stop\n"), 0)
      << error_;
  const std::string older = ReadBytes(Path("g.gif"));
  // The expectation fails before any gif stop, so the script ends with the new GIF unfinished. It
  // must be dropped, temporary included, and not replace the older one.
  EXPECT_EQ(Run("gif start " + Path("g.gif") + "\npress power\nwait 100\nexpect text \"NOT THERE\"\n"), 1);
  EXPECT_EQ(ReadBytes(Path("g.gif")), older);
  EXPECT_EQ(FolderNames(), std::vector<std::string>{"g.gif"});
}

TEST_F(OutputsInTroubleTest, TemporariesOfKilledRunsAreCleanedUpAtTheNextWrite) {
  // What a kill leaves: ours (old, nobody writing) go; one of another name stays.
  const std::string left[] = {"s.png.part", "s.png.Ab3dE9.part", "s.png.new"};
  for (const std::string& name : left) {
    WriteBytes(Path(name), "half a picture");
    // The pair sets access and modification time to one second after the epoch, so the files look
    // long abandoned and not like those of a run still writing.
    const struct timeval old[2] = {{1, 0}, {1, 0}};
    ASSERT_EQ(utimes(Path(name).c_str(), old), 0);
  }
  // Besides its other name, this file keeps its fresh modification time.
  WriteBytes(Path("other.png.part"), "someone else's");
  ASSERT_EQ(Run("shot " + Path("s.png") + "\n"), 0) << error_;
  EXPECT_EQ(FolderNames(), (std::vector<std::string>{"other.png.part", "s.png"}));
}

TEST_F(OutputsInTroubleTest, ControlCharactersInAScriptAreRefusedWithTheirLine) {
  WriteBytes(Path("notes.txt"), "my notes");
  const std::string lines[] = {
      "shot " + Path("notes.txt") + std::string(1, '\0') + ".png",
      "shot " + Path("s\033[2J.png"),
      "text " + Path("t\x01.txt"),
  };
  for (const std::string& line : lines) {
    EXPECT_EQ(Run("press power\n" + line + "\n"), 2);
    EXPECT_EQ(error_.rfind("line 2: ", 0), 0u) << error_;
    EXPECT_NE(error_.find("control character"), std::string::npos) << error_;
  }
  EXPECT_EQ(ReadBytes(Path("notes.txt")), "my notes");
  EXPECT_EQ(FolderNames(), std::vector<std::string>{"notes.txt"});
}

TEST_F(OutputsInTroubleTest, QuotedFileNamesMayHoldBlanksAndLongWordsAreCutInMessages) {
  EXPECT_EQ(Run("shot \"" + Path("with blank.png") + "\"\ntext \"" + Path("a b.txt") + "\"\n"), 0) << error_;
  EXPECT_EQ(FolderNames(), (std::vector<std::string>{"a b.txt", "with blank.png"}));
  // The word is 1048576 characters long; the message may quote only a part of it, whether it is a
  // key name here or an unknown command below.
  EXPECT_EQ(Run("press " + std::string(1 << 20, 'x') + "\n"), 2);
  EXPECT_LT(error_.size(), 2000u);
  EXPECT_EQ(Run(std::string(1 << 20, 'y') + "\n"), 2);
  EXPECT_LT(error_.size(), 200u) << error_.substr(0, 200);
}

TEST_F(OutputsInTroubleTest, AnEmptyMovieIsRefusedInsteadOfPlayingForEver) {
  // The second movie has two bytes, less than one 5-byte record, so it is not empty and yet holds
  // no complete key.
  for (const std::string& bytes : {std::string(), std::string("\x01\x02", 2)}) {
    WriteBytes(Path("e.dat"), bytes);
    EXPECT_EQ(Run("play " + Path("e.dat") + "\n"), 2);
    EXPECT_NE(error_.find("the movie holds no key"), std::string::npos) << error_;
    const std::string movie = Path("e.dat"), gif = Path("e.gif");
    // A conversion that never ended would hang the whole test program; in the child it is killed
    // after 20 seconds and gives -1.
    const int status = InChild(20, [&] {
      std::string error;
      const int written = WriteMovieGif(movie, gif, 1, HeadlessSettings{}, error);
      return written == 0 && error == "the movie holds no key" ? 0 : 1;
    });
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(std::filesystem::exists(gif));
  }
}

// Writes the picture as an interlaced PNG (Adam7), as image editors may save it.
void WriteInterlacedPng(const std::string& path, const std::vector<std::uint8_t>& rgb, int width, int height) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, file);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_ADAM7,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_bytep> rows(height);
  // The rows point straight into rgb, which must hold width * height * 3 bytes without padding and
  // outlive the write. libpng takes non-const row pointers, hence the cast.
  for (int y = 0; y < height; ++y) rows[y] = const_cast<png_bytep>(rgb.data() + y * width * 3);
  png_set_rows(png, info, rows.data());
  // This one call writes the header, all the interlace passes and the end, using the rows set just
  // before.
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(file);
}

TEST_F(OutputsInTroubleTest, AnInterlacedPictureOfTheSameScreenMatches) {
  ASSERT_EQ(Run("press power\nwait 3000\nshot " + Path("plain.png") + "\n"), 0) << error_;
  std::vector<std::uint8_t> rgb;
  int width = 0, height = 0;
  ASSERT_EQ(ReadPngRgb(Path("plain.png"), rgb, width, height, error_), 1) << error_;
  WriteInterlacedPng(Path("interlaced.png"), rgb, width, height);
  // The same keys and waits bring up the same screen. The two files differ in their bytes but
  // decode to equal pixels, so the comparison must work on decoded pictures and put the interlaced
  // rows in order.
  EXPECT_EQ(Run("press power\nwait 3000\nexpect shot " + Path("interlaced.png") + "\n"), 0) << error_;
}

}  // namespace
