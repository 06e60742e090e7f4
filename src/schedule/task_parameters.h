#pragma once

#include <string>
#include <vector>

namespace quillmere::schedule {

/// The arguments a task's parameter text stands for, read the way the program reads its own
/// command line: spaces separate them, a double quote toggles a quoted part and is dropped.
/// "/P:\"Nightly Backup\" /A" gives "/P:Nightly Backup" and "/A".
std::vector<std::string> SplitParameters(const std::string& parameters);

/// The parameter text for `arguments`, the reverse of SplitParameters: an argument holding a
/// space is quoted after its "/KEY:" part ("/P:\"Nightly Backup\""), or whole when it has none.
std::string JoinParameters(const std::vector<std::string>& arguments);

/// True when the switch text `switches` holds "/KEY" or "/KEY:value" for `key` (any letter
/// case), as the program itself would find it.
bool HasSwitch(const std::string& switches, const std::string& key);

}  // namespace quillmere::schedule
