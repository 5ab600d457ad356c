#include "store/store_list.h"

#include "params/param_values.h"

// The list screen follows in the next steps; until then it leaves at once.
int RunStoreList(int, int, StoreListFilter, const ListColumn*) { return 0; }

std::uint32_t ShortTextId(std::uint32_t id) { return ShortParamName(id); }
