#include "platform/registry_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <map>
#include <vector>

#include "platform/file_descriptor.h"
#include "platform/file_system.h"

namespace quillmere::platform {
namespace {

std::string Folded(const std::string& text) {
  std::string out = text;
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

struct Entry {
  std::string name;
  RegistryValue value;
};

/// Keys in file order, each with its values; names kept as first written.
struct Contents {
  std::vector<std::pair<std::string, std::vector<Entry>>> keys;

  std::vector<Entry>* Find(const std::string& key) {
    for (auto& [name, values] : keys) {
      if (Folded(name) == Folded(key)) return &values;
    }
    return nullptr;
  }
  std::vector<Entry>& Make(const std::string& key) {
    if (std::vector<Entry>* values = Find(key)) return *values;
    keys.emplace_back(key, std::vector<Entry>{});
    return keys.back().second;
  }
};

std::string Escape(const std::string& text) {
  std::string out;
  for (const unsigned char c : text) {
    if (c == '\\' || c == '"') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

/// Reads a quoted, escaped text starting at `at` (just after the opening quote).
std::string Unescape(const std::string& line, std::size_t& at) {
  std::string out;
  while (at < line.size() && line[at] != '"') {
    if (line[at] == '\\' && at + 1 < line.size()) {
      if (line[at + 1] == 'x' && at + 3 < line.size()) {
        out += static_cast<char>(std::stoi(line.substr(at + 2, 2), nullptr, 16));
        at += 4;
        continue;
      }
      out += line[at + 1];
      at += 2;
      continue;
    }
    out += line[at++];
  }
  ++at;
  return out;
}

Contents Parse(const std::string& text) {
  Contents contents;
  std::vector<Entry>* current = nullptr;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    if (line.size() > 2 && line.front() == '[' && line.back() == ']') {
      current = &contents.Make(line.substr(1, line.size() - 2));
    } else if (current && line.size() > 2 && line.front() == '"') {
      std::size_t at = 1;
      const std::string name = Unescape(line, at);
      if (at >= line.size() || line[at] != '=') continue;
      ++at;
      if (line.compare(at, 6, "dword:") == 0) {
        const auto number = static_cast<std::uint32_t>(std::stoul(line.substr(at + 6), nullptr, 16));
        current->push_back({name, static_cast<std::int32_t>(number)});
      } else if (at < line.size() && line[at] == '"') {
        ++at;
        current->push_back({name, Unescape(line, at)});
      }
    }
  }
  return contents;
}

std::string Serialise(const Contents& contents) {
  std::string text = "; Quillmere settings. Edit only while Quillmere is not running.\n";
  for (const auto& [key, values] : contents.keys) {
    text += "\n[" + key + "]\n";
    for (const Entry& entry : values) {
      text += "\"" + Escape(entry.name) + "\"=";
      if (const auto* number = std::get_if<std::int32_t>(&entry.value)) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "dword:%08X", static_cast<std::uint32_t>(*number));
        text += hex;
      } else if (const auto* string = std::get_if<std::string>(&entry.value)) {
        text += "\"" + Escape(*string) + "\"";
      }
      text += "\n";
    }
  }
  return text;
}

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

Contents Load(const std::string& path) {
  std::string text;
  ReadFileBytes(path, &text);
  return Parse(text);
}

/// Writes the whole store to a temporary file, flushes it and renames it over the store.
int Store(const std::string& path, const Contents& contents) {
  const std::string temporary = path + ".new";
  FileDescriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600));
  if (!fd.valid()) return errno;
  ::fchmod(fd.get(), 0600);
  const std::string text = Serialise(contents);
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
  if (::fsync(fd.get()) != 0 || fd.Close().failed() || ::rename(temporary.c_str(), path.c_str()) != 0) {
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
  Contents contents = Load(path_);
  if (contents.Find(key)) return 0;
  contents.Make(key);
  return Store(path_, contents);
}

int RegistryStore::SetValue(const std::string& key, const std::string& name,
                            const RegistryValue& value) const {
  StoreLock lock(path_);
  if (!lock.held()) return errno;
  Contents contents = Load(path_);
  std::vector<Entry>& values = contents.Make(key);
  const auto same = std::find_if(values.begin(), values.end(),
                                 [&](const Entry& e) { return Folded(e.name) == Folded(name); });
  if (same != values.end()) {
    same->value = value;
  } else {
    values.push_back({name, value});
  }
  return Store(path_, contents);
}

RegistryValue RegistryStore::QueryValue(const std::string& key, const std::string& name) const {
  Contents contents = Load(path_);
  if (std::vector<Entry>* values = contents.Find(key)) {
    for (const Entry& entry : *values) {
      if (Folded(entry.name) == Folded(name)) return entry.value;
    }
  }
  return {};
}

}  // namespace quillmere::platform
