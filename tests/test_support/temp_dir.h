#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace quillmere::testing {

/// A fresh directory under the system's temporary directory, removed with everything in it
/// when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  /// `relative` under this directory.
  std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }

 private:
  std::string path_;
};

/// Writes `content` to `path` (creating parent directories) and, when `mtime` is not 0, sets
/// its modification time to `mtime` seconds since the epoch.
void WriteFile(const std::string& path, const std::string& content, std::int64_t mtime = 0);

/// The content of `path`; empty when it cannot be read.
std::string ReadFile(const std::string& path);

/// True when something (file, directory or link) exists at `path`, without following links.
bool Exists(const std::string& path);

/// The modification time of `path` in whole seconds (not following links); -1 when missing.
std::int64_t MTime(const std::string& path);

/// Creates the directory `path` and its parents.
void MakeDirs(const std::string& path);

/// Sets environment variable `name` for the object's lifetime, restoring it afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const std::string& name, const std::string& value);
  ~ScopedEnv();

 private:
  std::string name_;
  std::string old_;
  bool had_ = false;
};

/// Sets the time zone to `zone` (a TZ value) for the object's lifetime. The C library reads TZ
/// again on tzset() only, so both the change and the restoring call it: a suite that changed the
/// zone would otherwise leave it changed for every test that runs after it.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const std::string& zone);
  ~ScopedTimeZone();
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

 private:
  std::unique_ptr<ScopedEnv> env_;
};

/// Sets the locale of `category` (LC_TIME, ...) to `name` for the object's lifetime.
class ScopedLocale {
 public:
  ScopedLocale(int category, const std::string& name);
  ~ScopedLocale();
  ScopedLocale(const ScopedLocale&) = delete;
  ScopedLocale& operator=(const ScopedLocale&) = delete;

 private:
  int category_;
  std::string old_;
};

/// The command prefix that runs a program as an unprivileged user: empty when the tests do not
/// run as root; as root, setpriv as "nobody", after giving `directory` (and everything in it)
/// to that user. Root reads every file, so a test of an unreadable file needs this.
std::string UnprivilegedPrefix(const std::string& directory);

/// Runs `command` through /bin/sh and returns its exit status; its standard output goes to
/// `output` when given.
int RunCommand(const std::string& command, std::string* output = nullptr);

}  // namespace quillmere::testing
