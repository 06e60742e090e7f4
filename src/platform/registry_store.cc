#include "platform/registry_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_descriptor.h"
#include "platform/file_system.h"
#include "platform/registry_text.h"

namespace quillmere::platform {
namespace {

/// Holds an exclusive lock on the store's lock file for the duration of one change.
class StoreLock {
 public:
  explicit StoreLock(const std::string& path)
      : fd_(::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600)) {
    if (fd_.valid()) {
      while (::flock(fd_.get(), LOCK_EX) != 0 && errno == EINTR) {
      }
    }
  }
  bool held() const { return fd_.valid(); }

 private:
  FileDescriptor fd_;
};

/// Reads the store into `contents`; a missing store reads as empty. 0 on success, else an errno
/// value, so that a store that exists but cannot be read is never replaced by a new one.
int Load(const std::string& path, RegistryText* contents) {
  std::string text;
  OsError error;
  if (!ReadFileBytes(path, &text, &error) && error.number != ENOENT) return error.number;
  *contents = RegistryText::Parse(text);
  return 0;
}

/// Writes the whole store to a temporary file, flushes it and renames it over the store.
int Store(const std::string& path, const RegistryText& contents) {
  const std::string temporary = path + ".new";
  FileDescriptor fd(
      ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600));
  if (!fd.valid()) return errno;
  ::fchmod(fd.get(), 0600);
  const std::string text = contents.Render();
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd.get(), text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int error = errno;
      ::unlink(temporary.c_str());
      return error;
    }
    done += static_cast<std::size_t>(n);
  }
  // The data must be on disk before the rename makes it the store, or a crash could leave an
  // empty store where the old one was.
  if (::fsync(fd.get()) != 0 || fd.Close().failed() ||
      ::rename(temporary.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    return error;
  }
  return 0;
}

}  // namespace

int RegistryStore::CreateKey(const std::string& key) const {
  StoreLock lock(path_);
  if (!lock.held()) return errno;
  RegistryText contents;
  if (const int error = Load(path_, &contents)) return error;
  if (contents.HasKey(key)) return 0;
  contents.AddKey(key);
  return Store(path_, contents);
}

int RegistryStore::SetValue(const std::string& key, const std::string& name,
                            const RegistryValue& value) const {
  StoreLock lock(path_);
  if (!lock.held()) return errno;
  RegistryText contents;
  if (const int error = Load(path_, &contents)) return error;
  contents.Set(key, name, value);
  return Store(path_, contents);
}

RegistryValue RegistryStore::QueryValue(const std::string& key, const std::string& name) const {
  RegistryText contents;
  Load(path_, &contents);
  return contents.Find(key, name);
}

}  // namespace quillmere::platform
