// Runs the real executable with faults made real: a process killed in the middle of a job, a
// directory swapped for a link, a full log file system, a FAT file system, hostile file names.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sstream>
#include <vector>

#include "test_support/temp_dir.h"

namespace quillmere::testing {
namespace {

bool IsWorkingName(const std::string& name) {
  return name.starts_with(".quillmere-") && name.ends_with(".partial");
}

/// The names in `directory` (not recursive), sorted.
std::vector<std::string> Names(const std::string& directory) {
  std::string out;
  RunCommand("ls -A '" + directory + "'", &out);
  std::vector<std::string> names;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) names.push_back(line);
  return names;
}

class ReliabilityTest : public ::testing::Test {
 protected:
  ReliabilityTest() { MakeDirs(dir_ / "home"); }

  /// Runs `prefix` (for example strace) with the executable and `args` in the test directory;
  /// `beside` is a shell command started in the background first and waited for afterwards;
  /// `setup` runs first in the same shell (for example to lower a limit).
  int Run(const std::string& args, const std::string& prefix = "", const std::string& beside = "",
          const std::string& setup = "") {
    MakeDirs(dir_ / "tmp");
    const std::string command =
        "cd '" + dir_.path() + "' || exit 99; " + setup +
        (beside.empty() ? "" : "( " + beside + " ) & ") + "QUILLMERE_HOME='" + (dir_ / "home") +
        "' TMPDIR='" + (dir_ / "tmp") + "' " + prefix + " " + QUILLMERE_EXECUTABLE + " " + args +
        " 2>'" + (dir_ / "stderr") + "' >/dev/null; status=$?; wait; exit $status";
    return RunCommand(command);
  }
  std::string Stderr() { return ReadFile(dir_ / "stderr"); }
  std::string Logs() {
    std::string logs;
    RunCommand("cat '" + (dir_ / "home/LOGS") + "'/*.txt 2>/dev/null", &logs);
    return logs;
  }

  /// strace makes the faults of several tests real; without it they would prove nothing.
  static void RequireStrace() {
    ASSERT_TRUE(Exists("/usr/bin/strace"))
        << "strace is missing: scripts/setup.sh test installs it";
  }

  TempDir dir_;
};

TEST_F(ReliabilityTest, JobKilledWhileCopiesTakeTheirNamesLeavesOnlyWholeFiles) {
  RequireStrace();
  // A job killed at any point of its copies must leave every destination file either as it was
  // or complete, never empty or torn under its real name; the next run finishes the work.
  for (int file = 0; file < 6; ++file) {
    WriteFile(dir_ / ("src/f" + std::to_string(file) + ".txt"), std::string(100000, 'a' + file));
    WriteFile(dir_ / ("dst/f" + std::to_string(file) + ".txt"), "old");
  }
  for (int file = 0; file < 6; ++file) {
    const std::string path = dir_ / ("dst/f" + std::to_string(file) + ".txt");
    const struct timespec old_times[2] = {{1000000000, 0}, {1000000000, 0}};
    ::utimensat(AT_FDCWD, path.c_str(), old_times, 0);
  }
  for (const int when : {2, 4}) {
    const int status =
        Run("/S /X /A /SRC:src /DST:dst",
            "strace -f -o /dev/null -e trace=rename,renameat,renameat2 -e inject=rename,renameat,"
            "renameat2:signal=KILL:when=" +
                std::to_string(when));
    EXPECT_NE(status, 0) << "the job was meant to be killed";
    for (const std::string& name : Names(dir_ / "dst")) {
      if (IsWorkingName(name)) continue;
      const std::string content = ReadFile(dir_ / ("dst/" + name));
      const std::string complete(100000, 'a' + (name[1] - '0'));
      EXPECT_TRUE(content == "old" || content == complete)
          << name << " holds " << content.size() << " bytes";
    }
  }
  EXPECT_EQ(Run("/S /X /A /SRC:src /DST:dst"), 0) << Stderr();
  const std::vector<std::string> names = Names(dir_ / "dst");
  EXPECT_EQ(names.size(), 6u) << "leftovers were not removed";
  for (const std::string& name : names) {
    EXPECT_EQ(ReadFile(dir_ / ("dst/" + name)), std::string(100000, 'a' + (name[1] - '0')));
  }
}

TEST_F(ReliabilityTest, CopiesReachTheDiskBeforeTheyTakeTheirNames) {
  RequireStrace();
  for (int file = 0; file < 3; ++file) WriteFile(dir_ / ("src/f" + std::to_string(file)), "data");
  const std::string trace = dir_ / "trace";
  ASSERT_EQ(Run("/S /X /A /SRC:src /DST:dst",
                "strace -f -o '" + trace + "' -e trace=syncfs,rename,renameat,renameat2"),
            0)
      << Stderr();
  // Every rename that gives a working file a user's name comes after a flush of the disk.
  std::istringstream lines(ReadFile(trace));
  bool flushed = false;
  int renames = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.find("syncfs(") != std::string::npos) flushed = true;
    if (line.find("rename") != std::string::npos && line.find("\"f") != std::string::npos) {
      EXPECT_TRUE(flushed) << line;
      ++renames;
    }
  }
  EXPECT_EQ(renames, 3);
}

TEST_F(ReliabilityTest, NewDirectorySwappedForALinkNeverChangesTheLinkTarget) {
  RequireStrace();
  // Between the making of a new destination directory and the setting of its mode, another
  // process puts a link to an outside directory in its place. The mode change used to follow
  // the link and make the outside directory world-writable.
  MakeDirs(dir_ / "src/open");
  WriteFile(dir_ / "src/open/f.txt", "f");
  ::chmod((dir_ / "src/open").c_str(), 0777);
  MakeDirs(dir_ / "dst");
  MakeDirs(dir_ / "outside");
  ::chmod((dir_ / "outside").c_str(), 0700);
  const std::string swapper =
      "for i in $(seq 200); do if [ -d dst/open ] && [ ! -L dst/open ]; "
      "then mv dst/open dst/moved && ln -s '" +
      (dir_ / "outside") + "' dst/open; break; fi; sleep 0.01; done";
  // Every directory creation pauses the job for half a second after it returns.
  Run("/S /X /A /D /SRC:src /DST:dst",
      "strace -f -o /dev/null -e trace=mkdir,mkdirat -e inject=mkdir,mkdirat:delay_exit=500000",
      swapper);
  struct stat st {};
  ASSERT_EQ(::stat((dir_ / "outside").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0700u);
  EXPECT_FALSE(Exists(dir_ / "outside/f.txt"));
  ASSERT_TRUE(Exists(dir_ / "dst/moved")) << "the swap did not happen; the test proved nothing";
}

TEST_F(ReliabilityTest, RefusedCleanSwitchesLeaveNoTemporaryLog) {
  // /2 with a clean switch ends the start early; its temporary log used to stay behind, and
  // every run made one even without /E.
  WriteFile(dir_ / "src/a.txt", "a");
  Run("/S /X /A /2 /C /E /SRC:src /DST:dst");
  Run("/S /X /A /SRC:src /DST:dst");
  EXPECT_TRUE(Names(dir_ / "tmp").empty());
}

TEST_F(ReliabilityTest, ControlCharactersInNamesCannotSplitOrForgeLogLines) {
  const std::string name = "evil\nJOB END: forged\x1b[2J.txt";
  WriteFile(dir_ / ("src/" + name), "x");
  ASSERT_EQ(Run("/S /X /A /V /SRC:src /DST:dst"), 0) << Stderr();
  EXPECT_EQ(ReadFile(dir_ / ("dst/" + name)), "x");
  const std::string logs = Logs();
  EXPECT_NE(logs.find("CREATE FILE: (DST)/evil\\nJOB END: forged\\x1B[2J.txt\r\n"),
            std::string::npos)
      << logs;
  EXPECT_EQ(logs.find("\nJOB END: forged"), std::string::npos);
  EXPECT_EQ(logs.find('\x1b'), std::string::npos);
}

TEST_F(ReliabilityTest, FullLogFileSystemIsSaidOnceAndTheJobGoesOn) {
  if (::geteuid() != 0) GTEST_SKIP() << "mounting a small file system for the logs needs root";
  MakeDirs(dir_ / "home/LOGS");
  ASSERT_EQ(::mount("tmpfs", (dir_ / "home/LOGS").c_str(), "tmpfs", 0, "size=64k"), 0);
  RunCommand("dd if=/dev/zero of='" + (dir_ / "home/LOGS/filler") + "' bs=4k 2>/dev/null");
  for (int file = 0; file < 5; ++file) WriteFile(dir_ / ("src/f" + std::to_string(file)), "data");
  const int status = Run("/S /X /A /V /SRC:src /DST:dst");
  ::umount2((dir_ / "home/LOGS").c_str(), MNT_DETACH);
  EXPECT_EQ(status, 0) << Stderr();
  EXPECT_EQ(Names(dir_ / "dst").size(), 5u);
  const std::string err = Stderr();
  const std::string warning = "quillmere: WARNING - the daily log cannot be written (";
  ASSERT_NE(err.find(warning), std::string::npos) << err;
  EXPECT_EQ(err.find(warning, err.find(warning) + 1), std::string::npos) << "said more than once";
  EXPECT_NE(err.find("28:No space left on device"), std::string::npos) << err;
}

TEST_F(ReliabilityTest, FatDestinationIsNotCopiedAgainOnEveryRun) {
  // FAT keeps two-second times and no Unix permissions: every copy used to fail on the mode,
  // and every later run copied every file again.
  if (::access("/dev/fuse", R_OK | W_OK) != 0) GTEST_SKIP() << "this kernel offers no FUSE device";
  const std::string image = dir_ / "fat.img";
  const std::string mount_point = dir_ / "fat";
  MakeDirs(mount_point);
  ASSERT_EQ(
      RunCommand("dd if=/dev/zero of='" + image + "' bs=1M count=8 2>/dev/null && mkfs.vfat '" +
                 image + "' >/dev/null && fusefat -o rw+ '" + image + "' '" + mount_point +
                 "' >/dev/null 2>&1"),
      0);
  for (int file = 0; file < 4; ++file) {
    // Odd seconds: a FAT file system cannot store them as they are.
    WriteFile(dir_ / ("src/f" + std::to_string(file) + ".txt"), "data", 1700000001 + 2 * file);
  }
  WriteFile(dir_ / "src/sub/g.txt", "g", 1700000101);
  const int first = Run("/S /X /A /D /V /SRC:src /DST:fat");
  const std::string first_logs = Logs();
  RunCommand("rm -f '" + (dir_ / "home/LOGS") + "'/*.txt");
  const int second = Run("/S /X /A /D /V /SRC:src /DST:fat");
  const std::string second_logs = Logs();
  const std::string copied = ReadFile(mount_point + "/sub/g.txt");
  RunCommand("fusermount -u '" + mount_point + "'");
  EXPECT_EQ(first, 0) << first_logs;
  EXPECT_EQ(copied, "g");
  EXPECT_NE(first_logs.find("CREATE FILE: (DST)/f3.txt"), std::string::npos) << first_logs;
  EXPECT_EQ(second, 0) << second_logs;
  EXPECT_EQ(second_logs.find("BEGIN FILE"), std::string::npos) << second_logs;
}

TEST_F(ReliabilityTest, PostJobCommandStartsWithTheCallersDescriptorLimit) {
  // The program raises its own limit for deep trees; a command it starts gets the one it was
  // given, since programs built around select() break above 1,024 descriptors.
  MakeDirs(dir_ / "src");
  ASSERT_EQ(
      Run("/S /X /A /SRC:src /DST:dst \"/FC:ulimit -Sn > limit.txt\"", "", "", "ulimit -Sn 512; "),
      0)
      << Stderr();
  for (int i = 0; i < 100 && ReadFile(dir_ / "limit.txt").empty(); ++i) usleep(20000);
  EXPECT_EQ(ReadFile(dir_ / "limit.txt"), "512\n");
}

TEST_F(ReliabilityTest, FileChangedDuringTheCopyIsNeverInstalledTorn) {
  // Another process appends to, or rewrites in place, the file while it is copied (every copy
  // call is held for 0.3 s so that the writer surely acts within it). The copy used to install
  // whatever it had read, with the source's time, and never copy it again.
  const std::string append = "echo y >> src/f.bin";
  const std::string rewrite = "printf y | dd of=src/f.bin bs=1 seek=7 conv=notrunc status=none";
  for (const std::string& change : {append, rewrite}) {
    WriteFile(dir_ / "src/f.bin", std::string(1 << 20, 'x'));
    WriteFile(dir_ / "dst/f.bin", "old", 1000000000);
    RunCommand("rm -rf '" + (dir_ / "home/LOGS") + "'");
    const std::string writer = "for i in $(seq 150); do " + change + "; sleep 0.01; done";
    EXPECT_EQ(Run("/S /X /A /L /SRC:src /DST:dst",
                  "strace -f -o /dev/null -e trace=copy_file_range "
                  "-e inject=copy_file_range:delay_exit=300000",
                  writer),
              1)
        << change;
    EXPECT_EQ(ReadFile(dir_ / "dst/f.bin"), "old") << change;
    EXPECT_NE(Logs().find("ERROR - COPY FAIL:16:the file changed while it was being copied  '"),
              std::string::npos)
        << change << Logs();
    EXPECT_EQ(Names(dir_ / "dst"), std::vector<std::string>{"f.bin"}) << "a working file was left";
  }
}

TEST_F(ReliabilityTest, ExitStatusComesFromFailuresNotFromTheWordsOfALine) {
  // A copied file named ERROR.txt put the word in a verbose line, and the job exited 1.
  WriteFile(dir_ / "src/ERROR.txt", "fine");
  EXPECT_EQ(Run("/S /X /A /V /SRC:src /DST:dst"), 0) << Stderr();
  EXPECT_EQ(ReadFile(dir_ / "dst/ERROR.txt"), "fine");
  MakeDirs(dir_ / "dst/blocked.txt");  // a directory where a file must go: a real failure
  WriteFile(dir_ / "src/blocked.txt", "b", 2000000000);
  EXPECT_EQ(Run("/S /X /A /V /SRC:src /DST:dst"), 1) << Stderr();
}

TEST_F(ReliabilityTest, AnUnattendedRunSaysOnStandardErrorWhatFailed) {
  // Without /L a failed unattended job used to print nothing at all, only exit with 1.
  EXPECT_EQ(Run("/S /X /A /SRC:no-such-source /DST:dst"), 1);
  EXPECT_EQ(Stderr(), "quillmere: ERROR - Not a valid source directory: 'no-such-source/'\n");
}

}  // namespace
}  // namespace quillmere::testing
