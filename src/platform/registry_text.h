#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/registry_store.h"

namespace quillmere::platform {

/// The settings store's text held as its lines, so that a change rewrites only the lines it
/// touches. A line that is neither a key, a value nor blank (a comment, or a hand edit this
/// reader does not understand) is never interpreted and is written back byte for byte.
///
/// The format, one item per line, with "\n" or "\r\n" line ends:
///   [Key\Path]
///   "Name"="text with \\, \" and \xHH escapes"
///   "Name"=dword:0000002A
class RegistryText {
 public:
  /// Reads a store's text. Never fails: whatever is not understood is kept as an opaque line.
  static RegistryText Parse(const std::string& text);

  /// The first value `name` under `key` (both compared without regard to ASCII case); Empty
  /// when there is none. Lines that could not be read never match.
  RegistryValue Find(const std::string& key, const std::string& name) const;
  /// True when the text has a header for `key`.
  bool HasKey(const std::string& key) const;
  /// Adds a header for `key` at the end unless the text has one.
  void AddKey(const std::string& key);
  /// Replaces the first value `name` under `key` in place, or adds it after the last line of
  /// the key's first section (adding the key when it is missing). Empty writes nothing.
  void Set(const std::string& key, const std::string& name, const RegistryValue& value);

  /// The whole text: untouched lines exactly as read; new lines end as the text's first line.
  std::string Render() const;

 private:
  enum class Kind { kBlank, kKey, kValue, kOther };
  struct Line {
    std::string raw;  ///< the bytes as read or written, with their line end
    Kind kind;
    std::string name;  ///< the key of a kKey line; the value's name of a kValue line
    RegistryValue value;
  };

  /// Inserts `line` before position `at`, giving the line before it a line end if it had none.
  void Insert(std::size_t at, Line line);
  /// The index of the header of the first section named `key`; lines_.size() when none.
  std::size_t FindKey(const std::string& key) const;

  std::vector<Line> lines_;
  std::string line_end_ = "\n";
};

}  // namespace quillmere::platform
