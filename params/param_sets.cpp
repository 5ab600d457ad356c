#include "params/param_sets.h"

// The bodies follow in the next steps.
int SerializeParams(std::uint16_t* buffer, int, IdList, IdList, int) {
  buffer[0] = 2;
  buffer[1] = PARAM_SET_MARK;
  return 0;
}
void DeserializeParams(const std::uint16_t*, int) {}
std::uint32_t TagToParamId(std::uint32_t) { return 0; }
std::uint32_t ParamIdToTag(std::uint32_t) { return 0; }
std::uint32_t TagAt(int) { return 0; }
void InstallParamSetHooks() {}
