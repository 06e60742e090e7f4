/*
 * Decides whether a file is ignored by framing both the list entries and the file's extension in
 * commas, so a search matches whole entries only.
 */
#include "engine/ignore_list.h"

#include <algorithm>

#include "base/text.h"

namespace quillmere::engine {

std::string BuildIgnoreList(const std::string& extensions) {
  std::string list = extensions;
  // Removing the dots makes ".tmp" and "tmp" the same entry.
  list.erase(std::remove(list.begin(), list.end(), '.'), list.end());
  if (list.empty()) return {};
  return "," + base::ToUpper(list) + ",";
}

std::string FileExtension(const std::string& name) {
  const std::size_t dot = name.find('.');
  return base::ToUpper(dot == std::string::npos ? name : name.substr(dot + 1));
}

bool IsIgnored(const std::string& ignore_list, const std::string& name) {
  // With ",TMP,BAK," the name "x.tmp" is found through ",TMP,". The name "a.tar.gz" looks for
  // ",TAR.GZ," and so is not ignored by ",GZ,". An empty list ignores nothing.
  return !ignore_list.empty() &&
         ignore_list.find("," + FileExtension(name) + ",") != std::string::npos;
}

}  // namespace quillmere::engine
