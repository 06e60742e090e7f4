/*
 * Test helpers over the file system, the environment, the time zone, the locale and shell
 * commands. TempDir gives each test its own directory and deletes it on destruction. Each Scoped
 * class saves a process-wide setting in its constructor and puts it back in its destructor.
 * UnprivilegedPrefix and RunCommand let a test run programs, as another user when the tests run as
 * root.
 */
#include "test_support/temp_dir.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace quillmere::testing {

namespace fs = std::filesystem;

TempDir::TempDir() {
  std::string pattern = (fs::temp_directory_path() / "quillmere-test-XXXXXX").string();
  // No test can run without its directory, so a failure here aborts the process.
  if (::mkdtemp(pattern.data()) == nullptr) std::abort();
  path_ = pattern;
}

TempDir::~TempDir() {
  // Make everything removable first: tests leave read-only files and directories behind.
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(path_, ec);
       it != fs::recursive_directory_iterator(); it.increment(ec)) {
    // Symlinks are skipped because fs::permissions follows them and would change the target, which
    // may lie outside this directory. The error_code overloads keep the destructor from throwing.
    if (!it->is_symlink())
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  }
  fs::remove_all(path_, ec);
}

void MakeDirs(const std::string& path) { fs::create_directories(path); }

void WriteFile(const std::string& path, const std::string& content, std::int64_t mtime) {
  fs::create_directories(fs::path(path).parent_path());
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
  }
  // Both the access and the modification time are set. An mtime of 0 keeps the times the write
  // gave.
  if (mtime != 0) {
    const struct timespec times[2] = {{static_cast<time_t>(mtime), 0},
                                      {static_cast<time_t>(mtime), 0}};
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
  }
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool Exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

std::int64_t MTime(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return -1;
  return st.st_mtim.tv_sec;
}

ScopedEnv::ScopedEnv(const std::string& name, const std::string& value) : name_(name) {
  // had_ tells an unset variable from one set to an empty string, so the destructor unsets the
  // first and restores the second.
  if (const char* old = std::getenv(name.c_str())) {
    had_ = true;
    old_ = old;
  }
  ::setenv(name.c_str(), value.c_str(), 1);
}

ScopedEnv::~ScopedEnv() {
  if (had_) {
    ::setenv(name_.c_str(), old_.c_str(), 1);
  } else {
    ::unsetenv(name_.c_str());
  }
}

ScopedTimeZone::ScopedTimeZone(const std::string& zone)
    : env_(std::make_unique<ScopedEnv>("TZ", zone)) {
  ::tzset();
}

ScopedTimeZone::~ScopedTimeZone() {
  // The variable must be restored before tzset, because tzset reads TZ only when it is called.
  env_.reset();
  ::tzset();
}

ScopedLocale::ScopedLocale(int category, const std::string& name) : category_(category) {
  // setlocale may reuse its returned buffer on the next call, so the old name is copied into old_
  // before the change.
  if (const char* old = std::setlocale(category, nullptr)) old_ = old;
  std::setlocale(category, name.c_str());
}

ScopedLocale::~ScopedLocale() { std::setlocale(category_, old_.c_str()); }

std::string UnprivilegedPrefix(const std::string& directory) {
  if (::geteuid() != 0) return "";
  const passwd* nobody = ::getpwnam("nobody");
  if (nobody == nullptr) return "false ";  // no such user: the run fails, and so the test
  std::error_code ec;
  // lchown changes the links themselves and never their targets.
  const auto give = [&](const fs::path& path) {
    ::lchown(path.c_str(), nobody->pw_uid, nobody->pw_gid);
  };
  give(directory);
  for (auto it = fs::recursive_directory_iterator(directory, ec);
       it != fs::recursive_directory_iterator(); it.increment(ec)) {
    give(it->path());
  }
  return "setpriv --reuid=" + std::to_string(nobody->pw_uid) +
         " --regid=" + std::to_string(nobody->pw_gid) + " --clear-groups ";
}

int RunCommand(const std::string& command, std::string* output) {
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return -1;
  std::string text;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
  const int status = ::pclose(pipe);
  if (output) *output = text;
  // A command killed by a signal gives -1, the same as a failed popen.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace quillmere::testing
