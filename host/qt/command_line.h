#pragma once

// The desktop program's command line.

#include <string>

struct DemoOptions {
  bool borderedDisplay = false;  // -d: the bordered LCD view and the "&Copy" command
  std::string memoryFile;        // --memory FILE: the non-volatile memory kept in a file
};

// --help and --version, answered before any window exists (so they work without a
// display). Returns the exit status when one of them was given, else -1.
int AnswerInformationOptions(int argc, char** argv);

// The options left after the window system took its own. Returns 0 and fills options, or
// 2 with a message in error for an unknown option.
int ParseDemoOptions(int argc, char** argv, DemoOptions* options, std::string* error);
