#pragma once

// Conversions from the POSIX records to the platform layer's own; used only inside platform/.

#include <dirent.h>
#include <sys/stat.h>

#include "platform/file_system.h"

namespace quillmere::platform {

inline EntryKind KindFromMode(mode_t mode) {
  if (S_ISREG(mode)) return EntryKind::kFile;
  if (S_ISDIR(mode)) return EntryKind::kDirectory;
  if (S_ISLNK(mode)) return EntryKind::kSymlink;
  return EntryKind::kSpecial;
}

/// The kind from a directory entry's type; kMissing when the file system does not say.
inline EntryKind KindFromDirentType(unsigned char type) {
  switch (type) {
    case DT_REG:
      return EntryKind::kFile;
    case DT_DIR:
      return EntryKind::kDirectory;
    case DT_LNK:
      return EntryKind::kSymlink;
    case DT_UNKNOWN:
      return EntryKind::kMissing;
    default:
      return EntryKind::kSpecial;
  }
}

inline FileStatus StatusFromStat(const struct stat& st) {
  FileStatus status;
  status.kind = KindFromMode(st.st_mode);
  status.mode = st.st_mode & 07777;
  status.size = st.st_size;
  status.modified_seconds = st.st_mtim.tv_sec;
  status.links = st.st_nlink;
  status.device = st.st_dev;
  status.inode = st.st_ino;
  return status;
}

}  // namespace quillmere::platform
