/*
 * Tests the file helpers that the engine builds on: making directory paths, normalising directory
 * names, creating exclusive temporary files, reading, writing and appending whole files, listing
 * files, splitting file names and reading INI values. Each test uses the plain context fixture and
 * checks both the returned strings and the files left on disk.
 */
#include "engine/file_support.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "test_support/context_fixture.h"

namespace quillmere::engine {
namespace {

using testing::Exists;
using testing::WriteFile;

class FileSupportTest : public testing::ContextTest {};

TEST_F(FileSupportTest, CreateDirectoryPathMakesEveryLevel) {
  const std::string path = dir_ / "a/b/c";
  // An empty message means success, and every missing level is made.
  EXPECT_EQ(CreateDirectoryPath(*context_, path), "");
  EXPECT_TRUE(Exists(dir_ / "a/b/c"));
  EXPECT_EQ(CreateDirectoryPath(*context_, dir_ / "a/b/d/"), "");
  EXPECT_TRUE(Exists(dir_ / "a/b/d"));
  // A relative name returns success without creating anything in the working directory.
  EXPECT_EQ(CreateDirectoryPath(*context_, "x"), "");
  EXPECT_FALSE(Exists("x"));
  EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(FileSupportTest, CreateDirectoryPathReportsAFileInTheWay) {
  WriteFile(dir_ / "file", "x");
  const std::string path = dir_ / "file/sub";
  const std::string message = CreateDirectoryPath(*context_, path);
  // The failure message carries the full path and errno 20, and the same text also goes to the
  // interface's messages.
  EXPECT_EQ(message, "DIRECTORY CREATION FAILURE (" + path + ")  20:Not a directory");
  EXPECT_EQ(ui_.messages, std::vector<std::string>{message});
}

TEST_F(FileSupportTest, NormaliseDirectory) {
  // An empty name becomes the start directory.
  EXPECT_EQ(NormaliseDirectory(*context_, "", false), context_->StartDir);
  EXPECT_EQ(NormaliseDirectory(*context_, dir_ / "n", false), dir_ / "n/");
  EXPECT_FALSE(Exists(dir_ / "n"));
  EXPECT_EQ(NormaliseDirectory(*context_, dir_ / "n", true), dir_ / "n/");
  EXPECT_TRUE(Exists(dir_ / "n"));
  // Only the last level is created, so with p missing nothing is made; the slash-terminated name
  // is still returned.
  EXPECT_EQ(NormaliseDirectory(*context_, dir_ / "p/q", true), dir_ / "p/q/");
  EXPECT_FALSE(Exists(dir_ / "p"));
}

TEST_F(FileSupportTest, MakeTempFileNameCreatesNewExclusiveFiles) {
  std::string directory;
  // An empty directory argument is filled in with dir_/tmp.
  const std::string first = MakeTempFileName(directory, "synchro");
  const std::string second = MakeTempFileName(directory, "synchro");
  EXPECT_EQ(directory, dir_ / "tmp");
  ASSERT_NE(first, "");
  EXPECT_NE(first, second);
  EXPECT_EQ(FileNamePart(first).substr(0, 3), "syn");
  EXPECT_TRUE(first.ends_with(".tmp"));
  struct stat st {};
  ASSERT_EQ(::stat(first.c_str(), &st), 0);
  EXPECT_EQ(st.st_size, 0);
  // The file already exists, empty and with mode 0600; its name starts with the first three
  // characters of the prefix and ends in ".tmp". A missing directory gives "".
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  std::string missing = dir_ / "no-such-dir";
  EXPECT_EQ(MakeTempFileName(missing, "syn"), "");
}

TEST_F(FileSupportTest, ReadWriteAppendAndExists) {
  const std::string path = dir_ / "t.txt";
  // A missing file reads as an empty string.
  EXPECT_EQ(ReadWholeFile(*context_, path), "");
  EXPECT_FALSE(FileExists(path));
  WriteTextToFile(path, "one\r\n");
  // Append adds text with no separator, and a later write of "" truncates the file.
  AppendTextToFile(path, "two");
  EXPECT_EQ(ReadWholeFile(*context_, path), "one\r\ntwo");
  EXPECT_TRUE(FileExists(path));
  WriteTextToFile(path, "");
  EXPECT_EQ(ReadWholeFile(*context_, path), "");
}

TEST_F(FileSupportTest, ListFilesGivesOrdinaryFilesWithCommas) {
  EXPECT_EQ(ListFiles(dir_ / "home", "*.txt"), "");
  WriteFile(dir_ / "l/a.txt", "");
  WriteFile(dir_ / "l/.hidden.txt", "");
  WriteFile(dir_ / "l/b.log", "");
  testing::MakeDirs(dir_ / "l/dir.txt");
  // Only regular, non-hidden files that match are listed, each followed by a comma; a directory
  // named dir.txt is excluded, and a missing directory gives "".
  EXPECT_EQ(ListFiles(dir_ / "l", "*.txt"), "a.txt,");
}

TEST_F(FileSupportTest, FileNamePart) {
  EXPECT_EQ(FileNamePart("/dst/file.txt"), "file.txt");
  EXPECT_EQ(FileNamePart("file.txt"), "file.txt");
  EXPECT_EQ(FileNamePart("/dst/a:b.txt"), "a:b.txt");
  // A colon stays in the name, and a trailing slash leaves an empty name.
  EXPECT_EQ(FileNamePart("/dst/"), "");
}

TEST_F(FileSupportTest, ReadIniValueLooksInTheProgramDirectory) {
  WriteFile(
      Home() + "/version.ini",
      "; comment\r\n[Other]\r\nVersion=9\r\n[Quillmere]\r\n version = \"1.2.3\" \r\nurl=x=y\r\n");
  // Sections and keys match regardless of case, surrounding spaces and quotes are stripped, the
  // value is split at the first '=' only, and comment lines are skipped; a bare file name is
  // looked up in Home(), while an absolute path is used as given.
  EXPECT_EQ(ReadIniValue(*context_, "version.ini", "quillmere", "VERSION"), "1.2.3");
  EXPECT_EQ(ReadIniValue(*context_, "version.ini", "Quillmere", "url"), "x=y");
  EXPECT_EQ(ReadIniValue(*context_, "version.ini", "Quillmere", "missing"), "");
  EXPECT_EQ(ReadIniValue(*context_, Home() + "/version.ini", "Other", "Version"), "9");
}

}  // namespace
}  // namespace quillmere::engine
