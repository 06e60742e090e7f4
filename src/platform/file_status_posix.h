#pragma once

// Conversions from the POSIX records to the platform layer's own; used only inside platform/.

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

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
  status.modified_nanoseconds = st.st_mtim.tv_nsec;
  status.accessed = FileTime{st.st_atim.tv_sec, st.st_atim.tv_nsec};
  status.changed = FileTime{st.st_ctim.tv_sec, st.st_ctim.tv_nsec};
  return status;
}

/// The same from an extended status record, which also tells whether the file is compressed
/// when the file system knows about compression.
inline FileStatus StatusFromStatx(const struct statx& sx) {
  FileStatus status;
  status.kind = KindFromMode(sx.stx_mode);
  status.mode = sx.stx_mode & 07777;
  status.size = static_cast<std::int64_t>(sx.stx_size);
  status.modified_seconds = sx.stx_mtime.tv_sec;
  status.links = sx.stx_nlink;
  status.device = makedev(sx.stx_dev_major, sx.stx_dev_minor);
  status.inode = sx.stx_ino;
  status.modified_nanoseconds = sx.stx_mtime.tv_nsec;
  status.accessed = FileTime{sx.stx_atime.tv_sec, sx.stx_atime.tv_nsec};
  status.changed = FileTime{sx.stx_ctime.tv_sec, sx.stx_ctime.tv_nsec};
  status.compression_known = (sx.stx_attributes_mask & STATX_ATTR_COMPRESSED) != 0;
  status.compressed = (sx.stx_attributes & STATX_ATTR_COMPRESSED) != 0;
  return status;
}

}  // namespace quillmere::platform
