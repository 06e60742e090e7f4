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

/// Takes the exclusive lock on the store's lock file for the duration of one change; the lock
/// goes with `lock`.
OsError LockStore(const std::string& path, FileDescriptor* lock) {
  *lock = FileDescriptor(
      ::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
  if (!lock->valid()) return LastError();
  for (;;) {
    if (::flock(lock->get(), LOCK_EX) == 0) return {};
    if (errno != EINTR) return LastError();
  }
}

/// Reads the store into `contents`; a missing store reads as empty. A store that exists but
/// cannot be read is an error, so that it is never replaced by a new one.
OsError Load(const std::string& path, RegistryText* contents) {
  std::string text;
  const OsError error = ReadFileBytes(path, &text);
  if (error.failed() && error.number != ENOENT) return error;
  *contents = RegistryText::Parse(text);
  return {};
}

/// Writes the whole store to a temporary file, flushes it and renames it over the store. On
/// failure the store is as it was and the temporary file is gone.
OsError Store(const std::string& path, const RegistryText& contents) {
  const std::string temporary = path + ".new";
  FileDescriptor fd(
      ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600));
  if (!fd.valid()) return LastError();
  // A temporary file left by an earlier failure keeps its mode through O_CREAT, and the umask
  // may have taken bits from a new one: the store holds a password, so the mode is set outright.
  OsError error = ResultOf(::fchmod(fd.get(), 0600));
  if (!error.failed()) error = WriteAll(fd.get(), contents.Render());
  // The data must be on disk before the rename makes it the store, or a crash could leave an
  // empty store where the old one was.
  if (!error.failed()) error = ResultOf(::fsync(fd.get()));
  const OsError closed = fd.Close();
  if (!error.failed()) error = closed;
  if (!error.failed()) error = ResultOf(::rename(temporary.c_str(), path.c_str()));
  if (error.failed()) ::unlink(temporary.c_str());
  return error;
}

}  // namespace

OsError RegistryStore::CreateKey(const std::string& key) const {
  FileDescriptor lock;
  if (OsError error = LockStore(path_, &lock); error.failed()) return error;
  RegistryText contents;
  if (OsError error = Load(path_, &contents); error.failed()) return error;
  if (contents.HasKey(key)) return {};
  contents.AddKey(key);
  return Store(path_, contents);
}

OsError RegistryStore::SetValue(const std::string& key, const std::string& name,
                                const RegistryValue& value) const {
  FileDescriptor lock;
  if (OsError error = LockStore(path_, &lock); error.failed()) return error;
  RegistryText contents;
  if (OsError error = Load(path_, &contents); error.failed()) return error;
  contents.Set(key, name, value);
  return Store(path_, contents);
}

OsError RegistryStore::QueryValue(const std::string& key, const std::string& name,
                                  RegistryValue* value) const {
  RegistryText contents;
  *value = {};
  if (OsError error = Load(path_, &contents); error.failed()) return error;
  *value = contents.Find(key, name);
  return {};
}

}  // namespace quillmere::platform
