/*
 * Holds the program's switch vocabulary: the help text, the rendering of job options back into
 * switches, and the detection of tokens that are no switch. RunCommandLine puts the executable in
 * front of the rendered switches so the text can start the same job. UnknownSwitches checks tokens
 * against its own key list, so that list must change together with the help lines and the parser.
 */
#include "app/switch_table.h"

#include <algorithm>

#include "base/text.h"

namespace quillmere::app {

using base::Quoted;

const std::vector<std::string>& SwitchHelpLines() {
  // Built once on the first call and returned by reference, so every caller shares one vector.
  static const std::vector<std::string> lines = {
      "/?                 Help",
      "",
      "/SRC:[dir]         SouRCe directory",
      "/DST:[dir]         DeSTination directory",
      "/IE:[ext],[ext]... Ignore Extensions",
      "",
      "/A                 Auto sync",
      "/S                 Silent mode",
      "/X                 eXit program after sync job",
      "/O                 copy Older files",
      "/2                 2-way sychronization",
      "/D                 include subDirectories",
      "/H                 Hidden files",
      "/C                 Clean destination",
      "/COMP              Enable NTFS compression on destination",
      "/CR                Recycle on Clean destination",
      "/CD                DOD Secure Delete on Clean",
      "/CO                Overwrite on Clean",
      "/CS:[overwrites]   Secure Shred on Clean",
      "/E                 E-Mail Results",
      "",
      "/N                 use system eveNt log",
      "/L                 create Log file",
      "/V                 Verbose logging",
      "",
      "/SC:[cmd]          Success sync Command",
      "/SD:[dir]          Success command working Directory",
      "/FC:[cmd]          Failed sync Command",
      "/FD:[dir]          Failed command working Directory",
      "",
      "/P:[profile]       Load a saved profile",
  };
  return lines;
}

std::string OptionsToCommandLine(const engine::JobContext& context) {
  const engine::JobOptions& o = context.options;
  // Source and destination are always written and quoted, even when they are empty.
  std::string text = " /SRC:" + Quoted(o.SourceDir) + " /DST:" + Quoted(o.DestDir);
  const std::string extensions = base::TrimSpaces(o.IgnoreExtensions);
  if (!extensions.empty()) text += " /IE:" + extensions;
  // /A is always present, so every rendered text asks for an automatic run.
  text += " /A";
  if (o.CopyOlder) text += " /O";
  if (o.Compress) text += " /COMP";
  if (o.Silent) text += " /S";
  if (o.TwoWay) text += " /2";
  if (o.CleanRecycle) text += " /CR";
  if (o.CleanOverwrite) text += " /CO";
  if (o.CleanShred) text += " /CS:" + std::to_string(o.ShredPasses);
  if (o.CleanDod) text += " /CD";
  // /C is written only when no clean method is set. For example, CleanDest with CleanShred and 3
  // passes gives " /CS:3" alone.
  if (o.CleanDest && !o.CleanRecycle && !o.CleanOverwrite && !o.CleanShred && !o.CleanDod) {
    text += " /C";
  }
  if (o.SubDirs) text += " /D";
  if (o.IncludeHidden) text += " /H";
  if (o.ExitAfter) text += " /X";
  if (o.EmailResults) text += " /E";
  if (o.LogToFile) text += " /L";
  if (o.Verbose) text += " /V";
  if (o.UseEventLog) text += " /N";
  // A working directory is written only together with its command; /SD: without /SC: is dropped.
  if (!o.SuccessCommand.empty()) {
    text += " /SC:" + Quoted(o.SuccessCommand);
    if (!o.SuccessDir.empty()) text += " /SD:" + Quoted(o.SuccessDir);
  }
  if (!o.FailCommand.empty()) {
    text += " /FC:" + Quoted(o.FailCommand);
    if (!o.FailDir.empty()) text += " /FD:" + Quoted(o.FailDir);
  }
  return text;
}

std::string RunCommandLine(const engine::JobContext& context) {
  return Quoted(context.program.executable_path) + OptionsToCommandLine(context);
}

std::vector<std::string> UnknownSwitches(CommandLine& parser, const std::string& command_line) {
  static const std::vector<std::string> kKeys = {
      "?",  "SRC", "DST", "IE", "A", "S", "X", "O", "2",  "D",  "H",  "C",  "COMP",
      "CR", "CD",  "CO",  "CS", "E", "N", "L", "V", "SC", "SD", "FC", "FD", "P"};
  std::vector<std::string> unknown;
  // Commands() below reads the tokens this call leaves in the parser, so this call must come
  // first.
  parser.CommandFlag("?", command_line);  // splits the text into its tokens
  for (const std::string& token : parser.Commands()) {
    // The key is the upper-cased text between the first character and the first colon: "/dsr:x"
    // gives "DSR". Without a colon, find returns npos, and npos - 1 as a length takes the rest of
    // the token.
    const std::string key = base::ToUpper(token.substr(1, token.find(':') - 1));
    // A token that does not start with '/' is unknown whatever its key, for example "Files" from
    // an unquoted "/SRC:My Files".
    const bool known =
        token.starts_with('/') && std::find(kKeys.begin(), kKeys.end(), key) != kKeys.end();
    if (!known) unknown.push_back(token);
  }
  return unknown;
}

}  // namespace quillmere::app
