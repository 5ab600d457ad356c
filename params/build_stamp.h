#pragma once

// The stamp of this build of the parameter table. The table's values in NvMemory belong to
// the build whose stamp is stored beside them; another stamp means they are rebuilt from
// the defaults.

// The 20 characters kept in NvMemory at NV_BUILD_STAMP (platform/nv_layout.h), two to a
// word.
extern const char BuildStamp[21];
