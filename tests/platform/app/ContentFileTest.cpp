// Every file the game reads at start goes through one check: a regular file of at most a limit,
// read whole; a folder, a pipe or a device is refused without reading.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/app/ContentFile.h"

namespace eng::content {
namespace {

namespace fs = std::filesystem;
using Kind = ReadFailure::Kind;

class ContentFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clears what an earlier run that ended midway may have left under the same process id.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path Write(const std::string& name, const std::string& bytes) {
    const fs::path file = folder_ / name;
    // The stream is a temporary, closed at the end of this statement, so the bytes are in the file
    // before the path is handed to a reader.
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }

  // The process id keeps test processes that run at the same time out of each other's folder.
  const fs::path folder_ = fs::temp_directory_path() / ("newsproof-read-" + std::to_string(::getpid()));
};

TEST_F(ContentFileTest, ReadsARegularFileUpToItsLimitWhole) {
  // Exactly the limit of 4096 bytes, which must still be accepted; the refusal test below uses
  // 4097.
  const std::string limitBytes(4096, 'x');
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {{"empty", ""}, {"a little", "[\"a\"]\n"}, {"at the limit", limitBytes}};
  for (const Case& c : cases) {
    auto read = ReadWholeFile(Write("file.json", c.bytes), 4096);
    ASSERT_TRUE(read) << c.what << ": " << read.error().text;
    EXPECT_EQ(*read, c.bytes) << c.what;
  }
}

TEST_F(ContentFileTest, RefusesWhatIsNotARegularFileWithinItsLimit) {
  // Opening a pipe for reading normally waits for a writer, and none ever comes here, so a reader
  // that did not check the file's type first would hang the test.
  const fs::path fifo = folder_ / "pipe.json";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const fs::path endless = folder_ / "zero.json";
  // The link leads to a device that never reaches an end, so the type has to be judged on the
  // link's target, before any reading.
  fs::create_symlink("/dev/zero", endless);
  fs::create_directories(folder_ / "folder.json");
  struct Case {
    const char* what;
    fs::path file;
    Kind kind;
    const char* says;
  };
  // A folder shares its kind with the pipe and the device but has its own wording, so both the
  // kind and the text are compared. The limit of 4096 bytes is told as 4 KB.
  const Case cases[] = {
      {"missing", folder_ / "absent.json", Kind::CannotOpen, "cannot be read"},
      {"a pipe nobody writes to", fifo, Kind::NotAFile, "is not a regular file"},
      {"an endless device", endless, Kind::NotAFile, "is not a regular file"},
      {"a folder", folder_ / "folder.json", Kind::NotAFile, "is a folder"},
      {"one byte over", Write("big.json", std::string(4097, 'x')), Kind::TooLarge, "is larger than 4 KB"},
  };
  for (const Case& c : cases) {
    auto read = ReadWholeFile(c.file, 4096);
    ASSERT_FALSE(read) << c.what;
    EXPECT_EQ(read.error().kind, c.kind) << c.what;
    EXPECT_NE(read.error().text.find(c.says), std::string::npos) << c.what << ": " << read.error().text;
  }
}

TEST_F(ContentFileTest, AJsonReaderNamesAPipeInsteadOfWaitingForIt) {
  const fs::path fifo = folder_ / "list.json";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  Log::SetStderrEnabled(false);
  Log::Capture log;
  // A refused file yields the caller's fallback list, and the reason goes to the log behind the
  // file's path.
  EXPECT_EQ(ReadTextList(fifo, {"spare"}), std::vector<std::string>{"spare"});
  EXPECT_TRUE(log.Contains(fifo.string() + ": is not a regular file"));
}

}  // namespace
}  // namespace eng::content
