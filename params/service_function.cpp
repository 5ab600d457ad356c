#include <cstdlib>

#include "params/param_ids.h"
#include "params/param_table.h"

namespace {

// The service code is a key of the service staff, not a constant of the program: it is
// read from VELKARO_SERVICE_CODE (a number 0..65535) and falls back to the factory code.
constexpr std::uint32_t kFactoryServiceCode = 31415;

std::uint32_t ServiceCode() {
  const char* setting = std::getenv("VELKARO_SERVICE_CODE");
  if (setting == nullptr || *setting == 0) return kFactoryServiceCode;
  char* end = nullptr;
  unsigned long code = std::strtoul(setting, &end, 10);
  if (*end != 0 || code > 65535) return kFactoryServiceCode;
  return static_cast<std::uint32_t>(code);
}

}  // namespace

std::uint32_t StartServiceFunction(std::uint32_t) {
  if (GetParam(PARAM_SERVICE_FUNCTION) == ServiceCode()) ServiceMode = true;
  return 0;
}
