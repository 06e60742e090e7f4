#include <string>
#include <vector>

#include "app/program_entry.h"
#include "platform/process.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  // Ending the process skips every destructor, as an ended job does.
  quillmere::platform::EndProcess(quillmere::app::RunProgram(argc > 0 ? argv[0] : "", args));
}
