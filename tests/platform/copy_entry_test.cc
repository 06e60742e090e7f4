#include "platform/copy_entry.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string>

#include "test_support/temp_dir.h"

namespace quillmere::platform {
namespace {

using testing::Exists;
using testing::MTime;
using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

constexpr std::int64_t kNoon = 1704456000;  // 2024-01-05 12:00:00 UTC

/// The copy is handed the status read when the directory was examined; the file may have
/// changed since (the walk examines levels ahead of the copies). Whatever happened in between,
/// the copy holds the file as it is when copied, with that version's time and mode, or fails
/// leaving no working file behind.
TEST(CopyEntryTest, AFileChangedSinceItWasExaminedIsCopiedAsItIsNow) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> change;
    std::string content;  ///< the copy's expected content; empty: the copy fails
    int error = 0;
    std::int64_t mtime = kNoon;
    mode_t mode = 0640;
  };
  const Case cases[] = {
      {"unchanged", [](const std::string&) {}, "examined"},
      {"rewritten, same size, new time",
       [](const std::string& path) { WriteFile(path, "rewrote!", kNoon + 60); }, "rewrote!", 0,
       kNoon + 60},
      {"rewritten with the old time restored",
       [](const std::string& path) { WriteFile(path, "REWROTE!", kNoon); }, "REWROTE!"},
      {"grown", [](const std::string& path) { WriteFile(path, "examined and more", kNoon); },
       "examined and more"},
      {"mode changed", [](const std::string& path) { ::chmod(path.c_str(), 0604); }, "examined", 0,
       kNoon, 0604},
      {"replaced by another file",
       [](const std::string& path) {
         WriteFile(path + ".new", "replaced", kNoon);
         ::chmod((path + ".new").c_str(), 0600);
         ::rename((path + ".new").c_str(), path.c_str());
       },
       "replaced", 0, kNoon, 0600},
      {"replaced by a FIFO",
       [](const std::string& path) {
         ::unlink(path.c_str());
         ::mkfifo(path.c_str(), 0600);
       },
       "", EINVAL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    testing::MakeDirs(dir / "src");
    testing::MakeDirs(dir / "dst");
    WriteFile(dir / "src/f", "examined", kNoon);
    ::chmod((dir / "src/f").c_str(), 0640);
    Directory source;
    Directory target;
    ASSERT_FALSE(Directory::Open(dir / "src", &source).failed());
    ASSERT_FALSE(Directory::Open(dir / "dst", &target).failed());
    FileStatus examined;
    ASSERT_FALSE(source.Stat("f", &examined).failed());
    c.change(dir / "src/f");

    WorkingCopy copy;
    const OsError error = CopyToWorkingName(source, "f", examined, target, false, &copy);
    std::string left;
    testing::RunCommand("ls -A '" + (dir / "dst") + "'", &left);
    if (c.content.empty()) {
      EXPECT_EQ(error.number, c.error);
      EXPECT_EQ(left, "");
      continue;
    }
    ASSERT_FALSE(error.failed()) << error.text;
    const std::string copied = dir / ("dst/" + copy.working_name);
    EXPECT_EQ(ReadFile(copied), c.content);
    EXPECT_EQ(MTime(copied), c.mtime);
    EXPECT_EQ(copy.times.modified.seconds, c.mtime);
    struct stat st {};
    ASSERT_EQ(::stat(copied.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, c.mode);
    EXPECT_TRUE(Exists(dir / "src/f"));
  }
}

}  // namespace
}  // namespace quillmere::platform
