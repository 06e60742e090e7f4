#include "app/switch_table.h"

#include "base/text.h"

namespace quillmere::app {

using base::Quoted;

const std::vector<std::string>& SwitchHelpLines() {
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
  std::string text = " /SRC:" + Quoted(o.SourceDir) + " /DST:" + Quoted(o.DestDir);
  const std::string extensions = base::TrimSpaces(o.IgnoreExtensions);
  if (!extensions.empty()) text += " /IE:" + extensions;
  text += " /A";
  if (o.CopyOlder) text += " /O";
  if (o.Compress) text += " /COMP";
  if (o.Silent) text += " /S";
  if (o.TwoWay) text += " /2";
  if (o.CleanRecycle) text += " /CR";
  if (o.CleanOverwrite) text += " /CO";
  if (o.CleanShred) text += " /CS:" + std::to_string(o.ShredPasses);
  if (o.CleanDod) text += " /CD";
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

}  // namespace quillmere::app
