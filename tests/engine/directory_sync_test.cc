/*
 * Tests SyncDirectoryPair, the one-way pass that copies newer files into a destination tree and,
 * when asked, removes entries the source lacks. The cases cover which files are copied given
 * modification times and the copy-older flag, how hidden, ignored, link, special and leftover
 * working files are handled, the order of work within a level, and guards against descending into
 * the destination or treating a missing source as empty. The fixture makes src and dst, and Sync
 * passes them as slash-terminated option directories. A nonnegative result counts copies plus
 * deletions, and a negative one means the pass failed; errors surface in ui_.progress_text or the
 * daily log.
 */
#include "engine/directory_sync.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_system.h"
#include "test_support/context_fixture.h"

namespace quillmere::engine {
namespace {

using testing::Exists;
using testing::MTime;
using testing::ReadFile;
using testing::WriteFile;

constexpr std::int64_t kNoon = 1704456000;  // 2024-01-05 12:00:00 UTC

class DirectorySyncTest : public testing::ContextTest {
 protected:
  void SetUp() override {
    testing::MakeDirs(Src());
    testing::MakeDirs(Dst());
    // The trailing slashes match what ShownDirectory strips when it shows (SRC) and (DST) in
    // verbose lines.
    options().SourceDir = Src() + "/";
    options().DestDir = Dst() + "/";
    options().AutoSync = true;
    options().Silent = true;
  }
  std::string Src(const std::string& rel = "") const {
    return rel.empty() ? dir_ / "src" : dir_ / ("src/" + rel);
  }
  std::string Dst(const std::string& rel = "") const {
    return rel.empty() ? dir_ / "dst" : dir_ / ("dst/" + rel);
  }

  // The parameters map in order to copy-older, clean-destination and the ignore string, and
  // directories always come from the current options.
  std::int32_t Sync(bool copy_older = false, bool clean = false, const std::string& ignore = "") {
    return SyncDirectoryPair(*context_, copy_older, clean, options().SourceDir, options().DestDir,
                             ignore);
  }
};

TEST_F(DirectorySyncTest, CopyRulesAtOneSecondResolution) {
  struct Case {
    std::int64_t source, destination;
    bool copy_older, copied;
  };
  // Equal times never copy; an older source copies only with copy_older; a newer source always
  // copies. A copied file takes the source's modification time.
  const Case cases[] = {
      {kNoon, kNoon, false, false},     {kNoon, kNoon, true, false},
      {kNoon - 1, kNoon, false, false}, {kNoon - 1, kNoon, true, true},
      {kNoon + 1, kNoon, false, true},  {kNoon + 1, kNoon, true, true},
  };
  for (const Case& c : cases) {
    WriteFile(Src("a.txt"), "source", c.source);
    WriteFile(Dst("a.txt"), "destination", c.destination);
    EXPECT_EQ(Sync(c.copy_older), c.copied ? 1 : 0) << c.source - kNoon << " " << c.copy_older;
    EXPECT_EQ(ReadFile(Dst("a.txt")), c.copied ? "source" : "destination");
    if (c.copied) {
      EXPECT_EQ(MTime(Dst("a.txt")), c.source);
    }
  }
}

TEST_F(DirectorySyncTest, TimesDifferingBelowOneSecondAreEqual) {
  WriteFile(Src("a.txt"), "source", kNoon);
  WriteFile(Dst("a.txt"), "destination");
  // The destination is kNoon plus 0.9 s against a source at kNoon. Even with copy_older nothing is
  // copied, because times are compared in whole seconds.
  const struct timespec times[2] = {{kNoon, 900000000}, {kNoon, 900000000}};
  ASSERT_EQ(::utimensat(AT_FDCWD, Dst("a.txt").c_str(), times, 0), 0);
  EXPECT_EQ(Sync(true), 0);
}

TEST_F(DirectorySyncTest, NewFileIsCopiedWithItsTimeAndPermissionsAndVerboseLines) {
  options().Verbose = true;
  WriteFile(Src("a.txt"), "hello", kNoon);
  ::chmod(Src("a.txt").c_str(), 0640);
  EXPECT_EQ(Sync(), 1);
  EXPECT_EQ(ReadFile(Dst("a.txt")), "hello");
  EXPECT_EQ(MTime(Dst("a.txt")), kNoon);
  struct stat st {};
  ::stat(Dst("a.txt").c_str(), &st);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  // Verbose lines show the roots as (SRC) and (DST), and the copy kept mode 0640 and the source
  // time.
  EXPECT_EQ(ui_.progress_text,
            "BEGIN FILE: (SRC)/a.txt => (DST)/a.txt\r\nCREATE FILE: (DST)/a.txt\r\n");
}

TEST_F(DirectorySyncTest, IgnoredFilesAreNeitherCopiedNorCleaned) {
  options().Verbose = true;
  WriteFile(Src("keep.tmp"), "x");
  WriteFile(Dst("extra.tmp"), "x");
  // The ignore string ".tmp" matches both names, so the source file is not copied, the extra file
  // is not cleaned, and the count is 0.
  EXPECT_EQ(Sync(false, true, ".tmp"), 0);
  EXPECT_FALSE(Exists(Dst("keep.tmp")));
  EXPECT_TRUE(Exists(Dst("extra.tmp")));
  EXPECT_NE(ui_.progress_text.find("Ignored file \"keep.tmp\""), std::string::npos);
  EXPECT_NE(ui_.progress_text.find("Ignored extra file \"extra.tmp\""), std::string::npos);
}

TEST_F(DirectorySyncTest, HiddenFilesNeedIncludeHidden) {
  WriteFile(Src(".hidden"), "h");
  WriteFile(Src(".protects"), "p");
  // The destination .protects is at kNoon and so older than the freshly written source copy; it is
  // copied only once hidden files count.
  WriteFile(Dst(".protects"), "p", kNoon);
  WriteFile(Dst(".extra"), "e");
  EXPECT_EQ(Sync(false, true), 0);
  EXPECT_FALSE(Exists(Dst(".hidden")));
  EXPECT_TRUE(Exists(Dst(".extra")));
  options().IncludeHidden = true;
  EXPECT_EQ(Sync(false, true), 3);  // .hidden and .protects copied, .extra deleted
  EXPECT_TRUE(Exists(Dst(".hidden")));
  EXPECT_FALSE(Exists(Dst(".extra")));
}

TEST_F(DirectorySyncTest, SubdirectoriesAreCreatedAndExtraOnesRemovedOnlyWithSubDirs) {
  WriteFile(Src("d/e/f.txt"), "f");
  WriteFile(Dst("old/x.txt"), "x");
  // Without SubDirs, subdirectories are neither created nor cleaned, even with clean on.
  EXPECT_EQ(Sync(false, true), 0);
  EXPECT_TRUE(Exists(Dst("old/x.txt")));
  options().SubDirs = true;
  options().Verbose = true;
  EXPECT_EQ(Sync(false, true), 2);  // f.txt copied, old/ removed as one entry
  EXPECT_EQ(ReadFile(Dst("d/e/f.txt")), "f");
  EXPECT_FALSE(Exists(Dst("old")));
  EXPECT_NE(ui_.progress_text.find("CREATE DIRECTORY: " + Dst("d")), std::string::npos);
  EXPECT_NE(ui_.progress_text.find("DELETE DIRECTORY: '" + Dst("old") + "'"), std::string::npos);
}

TEST_F(DirectorySyncTest, LevelOrderIsCopyCleanDescendRemove) {
  options().SubDirs = true;
  options().Verbose = true;
  WriteFile(Src("a.txt"), "a");
  WriteFile(Src("sub/b.txt"), "b");
  WriteFile(Dst("z.txt"), "z");
  testing::MakeDirs(Dst("gone"));
  // Within one level, files are copied first, then extra files are deleted, then subdirectories
  // are entered, and extra directories are removed last; the progress text positions check that
  // order.
  Sync(false, true);
  const std::string& text = ui_.progress_text;
  const auto at = [&](const std::string& s) { return text.find(s); };
  ASSERT_NE(at("CREATE FILE: (DST)/a.txt"), std::string::npos);
  EXPECT_LT(at("CREATE FILE: (DST)/a.txt"), at("(Delete) " + Dst("z.txt")));
  EXPECT_LT(at("(Delete) " + Dst("z.txt")), at("CREATE FILE: (DST)/sub/b.txt"));
  EXPECT_LT(at("CREATE FILE: (DST)/sub/b.txt"), at("DELETE DIRECTORY: '" + Dst("gone") + "'"));
}

TEST_F(DirectorySyncTest, DestinationInsideSourceIsNotDescended) {
  options().SubDirs = true;
  WriteFile(Src("a.txt"), "a");
  WriteFile(Src("sub/b.txt"), "b");
  // Only a.txt is copied: neither sub nor backup is mirrored into backup, and no message is
  // raised.
  options().DestDir = Src("backup") + "/";
  testing::MakeDirs(Src("backup"));
  EXPECT_EQ(Sync(), 1);
  EXPECT_TRUE(Exists(Src("backup/a.txt")));
  EXPECT_FALSE(Exists(Src("backup/sub")));
  EXPECT_FALSE(Exists(Src("backup/backup")));
  EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(DirectorySyncTest, DestinationReachedUnderAnotherNameIsNotDescended) {
  options().SubDirs = true;
  WriteFile(Src("sub/b.txt"), "b");
  testing::MakeDirs(Src("backup"));
  ASSERT_EQ(::symlink(Src("backup").c_str(), (dir_ / "alias").c_str()), 0);
  // The destination is reached through a symlink named alias, yet backup is still recognised and
  // not copied into itself, while sub is copied.
  options().DestDir = dir_ / "alias/";
  EXPECT_EQ(Sync(), 1);
  EXPECT_TRUE(Exists(Src("backup/sub/b.txt")));
  EXPECT_FALSE(Exists(Src("backup/backup")));
}

TEST_F(DirectorySyncTest, FileNamedLikeASourceSubdirectoryFailsThePass) {
  options().SubDirs = true;
  WriteFile(Src("sub/b.txt"), "b");
  WriteFile(Dst("sub"), "a file");
  // A file where a subdirectory must go makes the pass negative and is left untouched.
  EXPECT_LT(Sync(), 0);
  EXPECT_EQ(ReadFile(Dst("sub")), "a file");
  EXPECT_NE(
      ui_.progress_text.find("ERROR - Not a valid destination directory: '" + Dst("sub/") + "'"),
      std::string::npos);
  EXPECT_NE(ui_.progress_text.find("Destination can not be synchronized with source"),
            std::string::npos);
}

TEST_F(DirectorySyncTest, MissingSourceIsNeverTakenForEmpty) {
  WriteFile(Dst("precious.txt"), "p");
  options().SourceDir = dir_ / "no-such-source/";
  // The missing source fails the pass before cleaning, so precious.txt survives even with clean
  // on.
  EXPECT_LT(Sync(false, true), 0);
  EXPECT_TRUE(Exists(Dst("precious.txt")));
  EXPECT_NE(
      ui_.progress_text.find("ERROR - Not a valid source directory: '" + dir_ / "no-such-source/'"),
      std::string::npos);
}

TEST_F(DirectorySyncTest, UpToDatePairReportsMatchUnlessAutoSync) {
  options().AutoSync = false;
  EXPECT_EQ(Sync(), 0);
  // With AutoSync off, a pass with nothing to do reports this line, which includes a space before
  // "\r\n".
  EXPECT_NE(ui_.progress_text.find("Destination already matched source \r\n"), std::string::npos);
}

// Root reads every file, so the job runs as an unprivileged user when the tests run as root.
TEST_F(DirectorySyncTest, UnreadableSourceFileIsReportedAndTheJobGoesOn) {
  WriteFile(Src("a.txt"), "a");
  WriteFile(Src("b.txt"), "b");
  ::chmod(Src("a.txt").c_str(), 0);
  // The prefix runs the program as an unprivileged user, and the flags give relative src and dst
  // under dir_.
  const std::string prefix = testing::UnprivilegedPrefix(dir_.path());
  EXPECT_EQ(
      testing::RunCommand("cd '" + dir_.path() + "' && QUILLMERE_HOME='" + Home() + "' " + prefix +
                          QUILLMERE_EXECUTABLE + " /S /X /A /L /SRC:src /DST:dst 2>/dev/null"),
      1);
  EXPECT_EQ(ReadFile(Dst("b.txt")), "b");
  EXPECT_FALSE(Exists(Dst("a.txt")));
  // The program exits 1 but still copies b.txt; the daily log names the file by its relative
  // destination path with errno 13.
  EXPECT_NE(DailyLogs().find("ERROR - COPY FAIL:13:Permission denied  'dst/a.txt'"),
            std::string::npos);
}

TEST_F(DirectorySyncTest, FailedCopyKeepsTheOldFileAndAsksToCancel) {
  // A directory where the file should go makes the copy fail after the data was written.
  testing::MakeDirs(Dst("a.txt"));
  // A source 100 s newer than the directory standing in the way makes the copy go ahead and then
  // fail.
  WriteFile(Src("a.txt"), "new", MTime(Dst("a.txt")) + 100);
  options().Silent = false;
  // Silent is off, so the failure asks the user; the queued cancel answer sets Canceled and makes
  // the result negative.
  ui_.QueueAnswer(kResultCancel);
  EXPECT_LT(Sync(), 0);
  EXPECT_TRUE(context_->state.Canceled);
  std::vector<platform::DirEntry> entries;
  ASSERT_FALSE(platform::ListDirectory(Dst(), &entries).failed());
  ASSERT_EQ(entries.size(), 1u);  // no temporary file left behind
  EXPECT_EQ(entries[0].name, "a.txt");
  EXPECT_EQ(entries[0].kind, platform::EntryKind::kDirectory);
  EXPECT_NE(ui_.progress_text.find("ERROR - COPY FAIL:21:Is a directory  '" + Dst("a.txt") + "'"),
            std::string::npos);
  EXPECT_NE(ui_.progress_text.find("CANCELED"), std::string::npos);
}

TEST_F(DirectorySyncTest, LeftoversOfAKilledCopyAreRemovedAndNeverCopied) {
  WriteFile(Src("a.txt"), "complete", kNoon);
  WriteFile(Src(".quillmere-0123456789ABCDEF.partial"), "half");
  WriteFile(Dst(".quillmere-FEDCBA9876543210.partial"), "half");
  options().IncludeHidden = true;
  // Names of the working-file form are never copied from the source, and any in the destination is
  // removed; the count of 1 is only a.txt.
  EXPECT_EQ(Sync(false, true), 1);
  EXPECT_EQ(ReadFile(Dst("a.txt")), "complete");
  EXPECT_FALSE(Exists(Dst(".quillmere-FEDCBA9876543210.partial")));
  EXPECT_FALSE(Exists(Dst(".quillmere-0123456789ABCDEF.partial")));
}

TEST_F(DirectorySyncTest, LinksAreCopiedAsLinksAndNeverFollowed) {
  options().SubDirs = true;
  WriteFile(dir_ / "outside/secret.txt", "s");
  ASSERT_EQ(::symlink((dir_ / "outside").c_str(), Src("dirlink").c_str()), 0);
  ASSERT_EQ(::symlink("target.txt", Src("filelink").c_str()), 0);
  ASSERT_EQ(::symlink("loop", Src("loop").c_str()), 0);
  // Three links are created as links, including the self-referring loop. The directory link is not
  // entered, so outside/secret.txt is never copied.
  EXPECT_EQ(Sync(), 3);
  char target[256] = {};
  ASSERT_GT(::readlink(Dst("filelink").c_str(), target, sizeof target - 1), 0);
  EXPECT_STREQ(target, "target.txt");
  struct stat st {};
  ASSERT_EQ(::lstat(Dst("dirlink").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(Sync(), 0);  // links compared by their own time
}

TEST_F(DirectorySyncTest, CleaningALinkToRootRemovesOnlyTheLink) {
  options().SubDirs = true;
  WriteFile(dir_ / "outside/keep.txt", "k");
  testing::MakeDirs(Dst("extra"));
  ASSERT_EQ(::symlink("/", Dst("extra/root").c_str()), 0);
  ASSERT_EQ(::symlink((dir_ / "outside").c_str(), Dst("extra/out").c_str()), 0);
  ASSERT_EQ(::symlink((dir_ / "outside").c_str(), Dst("toplink").c_str()), 0);
  // Cleaning extra removes the links to / and to outside, not what they point at, with and without
  // the overwrite method; the loop then rebuilds extra for the next round.
  for (bool overwrite : {false, true}) {
    options().CleanOverwrite = overwrite;
    Sync(false, true);
    EXPECT_FALSE(Exists(Dst("extra")));
    EXPECT_FALSE(Exists(Dst("toplink")));
    EXPECT_EQ(ReadFile(dir_ / "outside/keep.txt"), "k");
    testing::MakeDirs(Dst("extra"));
    ::symlink("/", Dst("extra/root").c_str());
  }
}

TEST_F(DirectorySyncTest, NonUtf8NamesAreCopiedAndCleaned) {
  options().Verbose = true;
  const std::string name = "caf\xe9.txt";
  WriteFile(Src(name), "latin1");
  WriteFile(Dst("old\xff"), "x");
  // The names are raw bytes that are not valid UTF-8; the count of 2 is one copy and one deletion.
  EXPECT_EQ(Sync(false, true), 2);
  EXPECT_EQ(ReadFile(Dst(name)), "latin1");
  EXPECT_FALSE(Exists(Dst("old\xff")));
  EXPECT_NE(ui_.progress_text.find("CREATE FILE: (DST)/" + name), std::string::npos);
}

TEST_F(DirectorySyncTest, SpecialFilesAreNeverOpened) {
  // Opening a FIFO to read blocks until a writer appears, so a pass that opened it would hang;
  // nothing is created for it.
  ASSERT_EQ(::mkfifo(Src("pipe").c_str(), 0600), 0);
  options().IncludeHidden = true;
  EXPECT_EQ(Sync(), 0);
  EXPECT_FALSE(Exists(Dst("pipe")));
}

TEST_F(DirectorySyncTest, NewSubdirectoryKeepsTheSourcePermissions) {
  options().SubDirs = true;
  WriteFile(Src("private/p.txt"), "p");
  ::chmod(Src("private").c_str(), 0700);
  Sync();
  struct stat st {};
  ASSERT_EQ(::stat(Dst("private").c_str(), &st), 0);
  // The new directory takes the source's 0700 mode.
  EXPECT_EQ(st.st_mode & 07777, 0700u);
}

TEST_F(DirectorySyncTest, ShownDirectory) {
  // The root prefix is replaced by the label whether or not the root ends in a slash, relative
  // roots included; paths outside the root come back unchanged.
  EXPECT_EQ(ShownDirectory("/data/sub/", "/data/", "(SRC)"), "(SRC)/sub/");
  EXPECT_EQ(ShownDirectory("/data/sub/", "/data", "(SRC)"), "(SRC)/sub/");
  EXPECT_EQ(ShownDirectory("s/sub/", "s", "(SRC)"), "(SRC)/sub/");
  EXPECT_EQ(ShownDirectory("/other/", "/data/", "(DST)"), "/other/");
}

TEST_F(DirectorySyncTest, RunningOutOfDescriptorsIsReportedWithItsReason) {
  options().SubDirs = true;
  std::string deep = "d";
  for (int i = 0; i < 40; ++i) deep += "/d";
  WriteFile(Src(deep + "/leaf.txt"), "leaf");
  struct rlimit old {};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &old), 0);
  // A few descriptors above what the process already holds: too few for two per level.
  int highest = ::open("/dev/null", O_RDONLY);
  ::close(highest);
  struct rlimit low = old;
  low.rlim_cur = static_cast<rlim_t>(highest + 20);
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
  const std::int32_t result = Sync();
  ::setrlimit(RLIMIT_NOFILE, &old);
  EXPECT_LT(result, 0);
  // Error 24 is EMFILE, and the text must carry its reason.
  EXPECT_NE(ui_.progress_text.find("24:Too many open files"), std::string::npos)
      << ui_.progress_text;
}

}  // namespace
}  // namespace quillmere::engine
