// The line file: any bytes as the file; a line it accepts is measured in each path, and
// every sample of its echo must be a number.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "line/line_file.h"
#include "tests/fuzz/echo_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  LineDescription line;
  std::string error;
  if (ParseLineFile(text, "fuzz.txt", line, error) == 0) {
    if (error.rfind("fuzz.txt", 0) != 0) std::abort();  // a refusal always names the file
    return 0;
  }
  AbortUnlessEveryEchoIsANumber(line);
  return 0;
}
