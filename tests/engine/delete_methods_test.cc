/*
 * Tests the secure deletion methods: building the repeating fill block, the overwrite, shred and
 * DoD-style passes, and DeleteByMethod, which picks a method from the job options and writes a
 * progress line for it. It also covers recycling to the freedesktop trash, tree deletion and
 * removal of extra destination directories. Every test works in a directory "d" that SetUp opens
 * once as d_. The methods receive an EntryRef that pairs that open handle with a name, while D()
 * gives the plain path for checking results. One test forks a job and kills it partway through an
 * overwrite, to show that half-wiped data is left only under a working name and that the next run
 * removes it.
 */
#include "engine/delete_methods.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/extra_directories.h"
#include "engine/job_runner.h"
#include "platform/working_name.h"
#include "test_support/context_fixture.h"

namespace quillmere::engine {
namespace {

using testing::Exists;
using testing::ReadFile;
using testing::WriteFile;

class DeleteMethodsTest : public testing::ContextTest {
 protected:
  void SetUp() override {
    testing::MakeDirs(dir_ / "d");
    options().Silent = true;
    // d_ must open in every test because Entry hands it to each method; a failed assertion here
    // stops the test before any method runs.
    ASSERT_FALSE(platform::Directory::Open(dir_ / "d", &d_).failed());
  }
  // The directory part ends in a slash, like D(""), which the DoD test expects right before the
  // renamed name in the progress line.
  EntryRef Entry(const std::string& name) { return EntryRef{d_, dir_ / "d/", name}; }
  std::string D(const std::string& name) { return dir_ / ("d/" + name); }

  platform::Directory d_;
};

TEST_F(DeleteMethodsTest, FillBlockRestartsThePatternEvery256Bytes) {
  const std::string block = BuildFillBlock("\x92\x49\x24");
  ASSERT_EQ(block.size(), kFillBlockSize);
  // Each 256-byte unit starts the pattern again, so a 3-byte pattern puts its first byte at offset
  // 255 of every unit, since 255 = 85 × 3.
  for (std::size_t unit = 0; unit < kFillBlockSize; unit += 256) {
    EXPECT_EQ(block.substr(unit, 3), "\x92\x49\x24");
    EXPECT_EQ(block[unit + 255], '\x92');
  }
  // For a 252-byte pattern, offsets 250 and 251 hold its last two bytes, then offsets 252 to 257
  // all read 'x', both before and after the unit restarts at 256.
  EXPECT_EQ(BuildFillBlock(std::string(250, 'x') + "yz").substr(250, 8), "yzxxxxxx");
}

// 100000 bytes gives whole blocks plus a tail unless the size is a multiple of kFillBlockSize;
// every byte must become 'A'. An empty file must still pass and stay empty.
TEST_F(DeleteMethodsTest, OverwriteWritesWholeBlocksThenTheRest) {
  WriteFile(D("big"), std::string(100000, 'z'));
  WriteFile(D("empty"), "");
  EXPECT_TRUE(SecureOverwriteFile(*context_, Entry("big"), false).pass_ok);
  EXPECT_EQ(ReadFile(D("big")), std::string(100000, 'A'));
  EXPECT_TRUE(SecureOverwriteFile(*context_, Entry("empty"), false).pass_ok);
  EXPECT_EQ(ReadFile(D("empty")), "");
}

TEST_F(DeleteMethodsTest, ShredOverwritesWithRandomPatternsAndKeepsTheLength) {
  const std::string original(70000, 'z');
  WriteFile(D("f"), original);
  EXPECT_TRUE(ShredFile(*context_, Entry("f"), 0, false).pass_ok);
  const std::string after = ReadFile(D("f"));
  EXPECT_EQ(after.size(), original.size());
  EXPECT_NE(after, original);
  // The two 256-byte units match because the fill block restarts its pattern in every unit, as the
  // first test shows; the whole file still differs from the original even with 0 as the pass
  // argument.
  EXPECT_EQ(after.substr(0, 256), after.substr(256, 256));
}

TEST_F(DeleteMethodsTest, DodEndsWithZerosAndRenamesBeforeRemoval) {
  WriteFile(D("wipe.txt"), std::string(1000, 'z'));
  std::string name = "wipe.txt";
  // Called directly, SecureDodDelete leaves the file under its own name, so it can be read back;
  // the last pass leaves all 1000 bytes zero.
  SecureDodDelete(*context_, d_, name, false);
  EXPECT_EQ(ReadFile(D("wipe.txt")), std::string(1000, '\0'));

  WriteFile(D("report.txt"), "secret");
  options().CleanDod = true;
  // Through DeleteByMethod the file is renamed and then removed, and the progress line shows the
  // new name rather than report.txt.
  EXPECT_FALSE(DeleteByMethod(*context_, Entry("report.txt")).failed());
  EXPECT_FALSE(Exists(D("report.txt")));
  const std::string line = ui_.progress_text;
  const std::string prefix = "(Secure DOD Delete) " + D("");
  ASSERT_TRUE(line.starts_with(prefix)) << line;
  // Drops the prefix and the trailing "\r\n" that ends every progress line, which leaves only the
  // random name: 10 capital letters.
  const std::string renamed = line.substr(prefix.size(), line.size() - prefix.size() - 2);
  EXPECT_EQ(renamed.size(), 10u);
  for (char c : renamed) EXPECT_TRUE(c >= 'A' && c <= 'Z') << renamed;
}

/// An interface whose process is killed at the first yield after a file of `directory` stopped
/// beginning with its original bytes: a job killed halfway through an overwrite.
class KilledMidOverwriteUi : public HeadlessUi {
 public:
  KilledMidOverwriteUi(std::string directory, char original)
      : directory_(std::move(directory)), original_(original) {
    echo_messages = false;
  }

  // Runs at each yield and scans every regular file in the directory. It kills the whole process
  // as soon as any file's first 256 bytes are no longer all the original byte.
  void YieldToEvents() override {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(directory_, error)) {
      if (!entry.is_regular_file(error)) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      char start[256];
      // A short read gives a count of 0, so a file under 256 bytes never triggers the kill.
      const std::size_t count = in.read(start, sizeof start) ? sizeof start : 0;
      if (std::any_of(start, start + count, [this](char c) { return c != original_; })) {
        ::kill(::getpid(), SIGKILL);
      }
    }
  }

 private:
  std::string directory_;
  char original_;
};

TEST_F(DeleteMethodsTest, KilledSecureDeleteLeavesOnlyAWorkingFileThatTheNextRunRemoves) {
  struct Case {
    const char* name;
    std::function<void(JobOptions&)> set;
  };
  const Case cases[] = {
      {"overwrite", [](JobOptions& o) { o.CleanOverwrite = true; }},
      {"shred", [](JobOptions& o) { o.CleanShred = true, o.ShredPasses = 99; }},
      {"wipe", [](JobOptions& o) { o.CleanDod = true; }},
  };
  testing::MakeDirs(dir_ / "s");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string original(300000, 'x');
    WriteFile(D("extra.txt"), original, 1500000000);
    // Options are reset for each case so that the previous case's method flag does not carry over.
    options() = JobOptions{};
    // The source directory is empty, so CleanDest makes extra.txt an extra destination file that
    // is deleted with the case's method.
    options().Silent = options().AutoSync = true;
    options().SourceDir = dir_ / "s";
    options().DestDir = dir_ / "d";
    options().CleanDest = true;
    c.set(options());

    // Only the child runs the job, with the killing interface; the parent waits and checks what is
    // left on disk.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      KilledMidOverwriteUi ui(dir_ / "d", 'x');
      JobContext job(context_->program, ui, clock_);
      job.StartDir = context_->StartDir;
      job.options = options();
      // _exit is reached only if no yield saw changed bytes; the parent's SIGKILL assertion then
      // fails the case.
      RunJob(job, " /options");
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

    // The half-overwritten data is under a working name only, never under the user's name.
    EXPECT_FALSE(Exists(D("extra.txt")));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_ / "d")) {
      names.push_back(entry.path().filename());
    }
    // Exactly one entry remains, and it has a working name, the full length and changed content.
    // The rename therefore happened before the first overwrite pass.
    ASSERT_EQ(names.size(), 1u);
    EXPECT_TRUE(platform::IsWorkingName(names[0])) << names[0];
    const std::string leftover = ReadFile(D(names[0]));
    EXPECT_EQ(leftover.size(), original.size());
    EXPECT_NE(leftover, original);

    // A two-way run takes nothing from the leftover and removes it.
    options() = JobOptions{};
    // TwoWay would copy destination files back to the source, so the empty source afterwards shows
    // the leftover was not taken as user data.
    options().Silent = options().AutoSync = options().TwoWay = true;
    options().SourceDir = dir_ / "s";
    options().DestDir = dir_ / "d";
    EXPECT_EQ(RunJob(*context_, " /options"), JobOutcome::kSucceeded);
    EXPECT_TRUE(std::filesystem::is_empty(dir_ / "d"));
    EXPECT_TRUE(std::filesystem::is_empty(dir_ / "s"));
  }
}

TEST_F(DeleteMethodsTest, FileThatCannotBeMovedAsideIsNeitherOverwrittenNorRemoved) {
  WriteFile(D("kept.txt"), "secret");
  // An immutable directory refuses the rename while the file itself stays writable.
  if (testing::RunCommand("chattr +i '" + D("") + "' 2>/dev/null") != 0) {
    GTEST_SKIP() << "this file system cannot make a directory immutable";
  }
  struct Mutable {
    std::string dir;
    // The destructor clears the immutable flag even when an assertion ends the test early, so the
    // fixture can still delete the directory.
    ~Mutable() { testing::RunCommand("chattr -i '" + dir + "'"); }
  } restore{D("")};
  // The unary + turns each capture-free lambda into a plain function pointer, so the braced list
  // has a single element type.
  for (const auto set :
       {+[](JobOptions& o) { o.CleanOverwrite = true; },
        +[](JobOptions& o) { o.CleanShred = true; }, +[](JobOptions& o) { o.CleanDod = true; }}) {
    options() = JobOptions{};
    options().Silent = true;
    set(options());
    // Each method fails with the rename's EPERM and leaves "secret" intact, so none of them
    // overwrites a file before it has moved it aside.
    EXPECT_EQ(DeleteByMethod(*context_, Entry("kept.txt")).number, EPERM);
    EXPECT_EQ(ReadFile(D("kept.txt")), "secret");
  }
}

TEST_F(DeleteMethodsTest, MethodLinesFollowTheOptions) {
  struct Case {
    std::function<void(JobOptions&)> set;
    std::string line;
  };
  const Case cases[] = {
      {[](JobOptions&) {}, "(Delete) "},
      {[](JobOptions& o) { o.CleanOverwrite = true; }, "(Secure Overwrite Delete) "},
      {[](JobOptions& o) { o.CleanShred = true, o.ShredPasses = 0; }, "(Secure Shred-0 Delete) "},
      {[](JobOptions& o) { o.CleanShred = true, o.ShredPasses = 150; },
       "(Secure Shred-150 Delete) "},
      {[](JobOptions& o) { o.CleanShred = o.CleanOverwrite = true, o.ShredPasses = 2; },
       "(Secure Shred-2 Delete) "},
  };
  for (const Case& c : cases) {
    options() = JobOptions{};
    options().Silent = true;
    c.set(options());
    // Cleared so that each case compares only its own progress line.
    ui_.progress_text.clear();
    WriteFile(D("f"), "data");
    EXPECT_FALSE(DeleteByMethod(*context_, Entry("f")).failed());
    EXPECT_FALSE(Exists(D("f")));
    EXPECT_EQ(ui_.progress_text, c.line + D("f") + "\r\n");
  }
}

TEST_F(DeleteMethodsTest, OverwriteNeverReachesAnotherHardLinksData) {
  WriteFile(dir_ / "elsewhere", "shared data");
  // The file "linked" now shares its data with "elsewhere", so its link count is 2.
  ASSERT_EQ(::link((dir_ / "elsewhere").c_str(), D("linked").c_str()), 0);
  for (bool dod : {false, true}) {
    options().CleanOverwrite = !dod;
    options().CleanDod = dod;
    ui_.progress_text.clear();
    EXPECT_FALSE(DeleteByMethod(*context_, Entry("linked")).failed());
    EXPECT_FALSE(Exists(D("linked")));
    // Both overwrite and DoD remove only the name "linked"; the shared data stays unchanged and
    // the progress text says why.
    EXPECT_EQ(ReadFile(dir_ / "elsewhere"), "shared data");
    EXPECT_NE(ui_.progress_text.find("(not overwritten: it has other hard links)"),
              std::string::npos);
    ::link((dir_ / "elsewhere").c_str(), D("linked").c_str());
  }
}

TEST_F(DeleteMethodsTest, ReadOnlyFileIsOverwrittenAndRemoved) {
  WriteFile(D("ro"), "data");
  ::chmod(D("ro").c_str(), 0400);
  options().CleanOverwrite = true;
  EXPECT_FALSE(DeleteByMethod(*context_, Entry("ro")).failed());
  EXPECT_FALSE(Exists(D("ro")));
}

TEST_F(DeleteMethodsTest, MissingFileFailsWithTheRemovalError) {
  // No method flag is set here, so the error is the one the plain removal returns for a missing
  // name.
  const platform::OsError error = DeleteByMethod(*context_, Entry("missing"));
  EXPECT_EQ(error.number, ENOENT);
}

TEST_F(DeleteMethodsTest, RecycleMovesToTheTrashWithItsOrigin) {
  // Points the trash at dir_/data so the test never touches the user's real trash.
  testing::ScopedEnv data_home("XDG_DATA_HOME", dir_ / "data");
  WriteFile(D("old report.txt"), "r");
  options().CleanRecycle = true;
  EXPECT_FALSE(DeleteByMethod(*context_, Entry("old report.txt")).failed());
  EXPECT_FALSE(Exists(D("old report.txt")));
  EXPECT_EQ(ReadFile(dir_ / "data/Trash/files/old report.txt"), "r");
  const std::string info = ReadFile(dir_ / "data/Trash/info/old report.txt.trashinfo");
  // The trashinfo Path percent-encodes the space as %20.
  EXPECT_NE(info.find("Path=" + D("old%20report.txt") + "\n"), std::string::npos) << info;
  WriteFile(D("old report.txt"), "second");
  // A second file with the same name is stored as "old report.txt.2" beside the first instead of
  // replacing it.
  EXPECT_FALSE(RecycleFile(Entry("old report.txt")).failed());
  EXPECT_EQ(ReadFile(dir_ / "data/Trash/files/old report.txt.2"), "second");
  testing::MakeDirs(D("folder"));
  // RecycleFile refuses directories with EISDIR.
  EXPECT_EQ(RecycleFile(Entry("folder")).number, EISDIR);

  ASSERT_TRUE(Exists("/usr/bin/trash-list"))
      << "trash-cli is missing: scripts/setup.sh test installs it";
  std::string listed;
  // trash-list runs with the redirected XDG_DATA_HOME in its environment, so it reads the same
  // trash and must list the original path.
  ASSERT_EQ(testing::RunCommand("trash-list 2>/dev/null", &listed), 0);
  EXPECT_NE(listed.find(D("old report.txt")), std::string::npos) << listed;
}

TEST_F(DeleteMethodsTest, RecycleIntoATrashThatCannotBeMadeFailsTheJobAndKeepsTheFile) {
  // A regular file stands where the trash directory should be made; the destination is on the
  // same file system, so no other trash may take the file either.
  testing::ScopedEnv data_home("XDG_DATA_HOME", dir_ / "data");
  // Making Trash/files under a regular file fails with error 20, "Not a directory".
  WriteFile(dir_ / "data/Trash", "in the way");
  testing::MakeDirs(dir_ / "s");
  WriteFile(D("stale.txt"), "keep me");
  options().SourceDir = dir_ / "s";
  options().DestDir = dir_ / "d";
  options().CleanDest = options().CleanRecycle = true;
  options().AutoSync = true;
  EXPECT_EQ(RunJob(*context_, " /options"), JobOutcome::kFailed);
  EXPECT_EQ(ReadFile(D("stale.txt")), "keep me");
  const std::vector<std::string> lines = ProgressLines();
  const auto recycle = std::find(lines.begin(), lines.end(), "(Recycle) " + D("stale.txt"));
  ASSERT_NE(recycle, lines.end()) << ui_.progress_text;
  ASSERT_NE(recycle + 1, lines.end());
  // The line right after "(Recycle)" reports that error against the destination file, and the file
  // keeps its content.
  EXPECT_EQ(recycle[1], "ERROR - Delete fail:20:Not a directory  '" + D("stale.txt") + "'");
  EXPECT_EQ(ReadFile(dir_ / "data/Trash"), "in the way");
}

TEST_F(DeleteMethodsTest, DelTreeStopsAtAHiddenSubdirectoryAfterDeletingFiles) {
  WriteFile(D("tree/a.txt"), "a");
  WriteFile(D("tree/.hidden/h.txt"), "h");
  // The plain file is deleted but the hidden subdirectory stays, so removing "tree" fails with 39,
  // "Directory not empty", reported with the slash-terminated path.
  const std::string message = DelTree(*context_, Entry("tree"));
  EXPECT_EQ(message, "DELTREE ERROR - (" + D("tree/") + ")39:Directory not empty");
  EXPECT_FALSE(Exists(D("tree/a.txt")));
  EXPECT_TRUE(Exists(D("tree/.hidden/h.txt")));
}

TEST_F(DeleteMethodsTest, ExtraDirectoryThatIsAFileInTheSourceStays) {
  testing::MakeDirs(dir_ / "s");
  WriteFile(dir_ / "s/old", "file");
  testing::MakeDirs(D("old"));
  testing::MakeDirs(D("gone/deeper"));
  testing::MakeDirs(D(".hidden"));
  platform::Directory source;
  ASSERT_FALSE(platform::Directory::Open(dir_ / "s", &source).failed());
  std::int32_t deleted = 0;
  // "old" is a file in the source, so that directory stays; ".hidden" is skipped. Only "gone" is
  // removed, together with its child, and it counts as one deletion.
  RemoveExtraDirectories(*context_, source, d_, D(""), deleted);
  EXPECT_EQ(deleted, 1);
  EXPECT_TRUE(Exists(D("old")));
  EXPECT_TRUE(Exists(D(".hidden")));
  EXPECT_FALSE(Exists(D("gone")));
}

}  // namespace
}  // namespace quillmere::engine
