#pragma once

// The desktop program's command line.

#include <string>
#include <vector>

struct DemoOptions {
  bool borderedDisplay = false;  // -d: the bordered LCD view and the "&Copy" command
  std::string memoryFile;        // --memory FILE: the non-volatile memory kept in a file
  std::string cableFile;         // --cable NAME|FILE: the scenario connected (checked)
  bool kiosk = false;            // --kiosk [NAME...]: the demonstrations in a loop, full screen
  std::vector<std::string> kioskNames;  // the ones named (every one when empty)
};

// --help and --version, answered before any window exists (so they work without a
// display). Returns the exit status when one of them was given, else -1.
int AnswerInformationOptions(int argc, char** argv);

// Checks the whole command line before the window system starts: the program's own
// options, and the window system's standard options with their values, which are left for
// the window system. Returns 0 and fills options, or 2 with a message in error for an
// unknown option, a missing value or an argument that is not an option.
int ParseDemoOptions(int argc, char** argv, DemoOptions* options, std::string* error);
