/*
 * Reads every switch through the parser, assigns the job options in turn, then applies the rules
 * that tie them together: clean methods imply CleanDest, and cleaning together with two-way
 * synchronisation is dropped and reported.
 */
#include "app/parse_options.h"

#include <algorithm>

#include "base/numeric_text.h"
#include "engine/reporting.h"

namespace quillmere::app {

ParseFindings ParseOptions(engine::JobContext& context, CommandLine& parser,
                           const std::string& text) {
  engine::JobOptions& o = context.options;
  const auto flag = [&](const char* key) { return parser.CommandFlag(key, text); };
  const auto value = [&](const char* key) { return parser.CommandValue(key, text, ""); };
  const auto or_start_dir = [&](std::string v) { return v.empty() ? context.StartDir : v; };

  // Each of these is assigned whether or not its switch is present, so a text without /X clears
  // ExitAfter.
  o.ExitAfter = flag("X");
  o.AutoSync = flag("A");
  o.Compress = flag("Comp");
  o.CopyOlder = flag("O");
  o.TwoWay = flag("2");
  o.SubDirs = flag("D");
  o.IncludeHidden = flag("H");
  o.Silent = flag("S");
  o.EmailResults = flag("E");
  if (flag("L")) {
    o.LogToFile = true;
    context.log.LogActivity = true;
  }
  if (flag("V")) {
    o.LogToFile = true;
    context.log.LogActivity = true;
    o.Verbose = true;
  }
  o.UseEventLog = flag("N");

  o.SuccessCommand = value("SC");
  o.SuccessDir = or_start_dir(value("SD"));
  o.FailCommand = value("FC");
  o.FailDir = or_start_dir(value("FD"));
  o.SourceDir = or_start_dir(value("SRC"));
  const std::string destination = value("DST");
  // The raw value is kept apart so the findings can tell a named destination from the
  // start-directory fallback.
  o.DestDir = or_start_dir(destination);

  std::string extensions = value("IE");
  extensions.erase(std::remove(extensions.begin(), extensions.end(), '.'), extensions.end());
  o.IgnoreExtensions = extensions;

  o.CleanDest = flag("C");
  o.CleanRecycle = flag("CR");
  o.CleanOverwrite = flag("CO");
  o.CleanDod = flag("CD");
  o.CleanShred = flag("CS");
  // ShredPasses keeps its previous value when /CS carries no leading number; no clamping happens
  // here.
  if (const auto passes = base::LeadingNumberAsInt16(value("CS"))) o.ShredPasses = *passes;

  if (o.CleanRecycle || o.CleanOverwrite || o.CleanShred || o.CleanDod) o.CleanDest = true;

  if (o.CleanDest && o.TwoWay) {
    // TwoWay wins: every cleaning field is cleared, and AutoSync is turned off as well.
    o.CleanDest = o.CleanRecycle = o.CleanOverwrite = o.CleanShred = o.CleanDod = false;
    engine::ReportStatus(context, kTwoWayCleanConflict);
    o.AutoSync = false;
  }
  return {.destination_named = !destination.empty(),
          .unclosed_quote = parser.HasUnclosedQuote(text)};
}

}  // namespace quillmere::app
