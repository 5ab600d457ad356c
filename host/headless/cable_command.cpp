#include "host/headless/cable_command.h"

#include "host/line_connection.h"
#include "line/line_file.h"

// The file is read when the script is checked, so that a bad line file stops the run
// before anything happens, and again when the command runs.
int CheckCable(const ScriptLine& line, std::string& error) {
  if (line.args[0] == "none") return 1;
  LineDescription description;
  return ReadLineFile(line.args[0], description, error);
}

int RunCable(ScriptRun&, const ScriptLine& line, std::string& error) {
  if (line.args[0] == "none") {
    DisconnectLine();
    return 1;
  }
  return ConnectLineFile(line.args[0], error);
}
