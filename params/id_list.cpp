/*
 * Translates between list pointers and reference numbers: built-in lists use their index in
 * ParamBuiltInLists, others get the next number after those when IdListReference first sees them.
 * Lists are compared by address, not by content, and only the pointer is kept, so a list must
 * outlive its number.
 */
#include "params/id_list.h"

#include "params/param_definitions.h"
#include "platform/check.h"

namespace {

// Lists handed in by other modules (SetParamList, change lists), numbered after the
// built-in ones.
constexpr int kExtraListCapacity = 32;
struct ExtraLists {
  IdList lists[kExtraListCapacity];
  int count;
};
ExtraLists extraLists;

}  // namespace

std::uint32_t IdListReference(IdList list) {
  if (list == nullptr) return LIST_NONE;
  for (std::uint32_t i = 1; i < LIST_BUILT_IN_COUNT; ++i) {
    if (ParamBuiltInLists[i] == list) return i;
  }
  for (int i = 0; i < extraLists.count; ++i) {
    if (extraLists.lists[i] == list) return LIST_BUILT_IN_COUNT + static_cast<std::uint32_t>(i);
  }
  // Checked before the store, since the array holds 32 extra lists.
  VELKARO_CHECK(extraLists.count < kExtraListCapacity);
  extraLists.lists[extraLists.count] = list;
  return LIST_BUILT_IN_COUNT + static_cast<std::uint32_t>(extraLists.count++);
}

IdList IdListOfReference(std::uint32_t reference) {
  if (reference < LIST_BUILT_IN_COUNT) return ParamBuiltInLists[reference];
  std::uint32_t extra = reference - LIST_BUILT_IN_COUNT;
  if (extra < static_cast<std::uint32_t>(extraLists.count)) return extraLists.lists[extra];
  return nullptr;
}

int IdListLength(IdList list) {
  int n = 0;
  if (list != nullptr) {
    while (list[n] != 0) ++n;
  }
  return n;
}

int IdListIndexOf(IdList list, std::uint32_t id) {
  if (list == nullptr) return -1;
  for (int i = 0; list[i] != 0; ++i) {
    if (list[i] == id) return i;
  }
  return -1;
}

// No bounds check: index must lie within the list.
std::uint32_t IdListAt(IdList list, int index) { return list[index]; }

// Numbers given to extra lists before this call no longer stand for them.
void ResetIdLists() { extraLists = ExtraLists{}; }
