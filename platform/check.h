#pragma once

// Stops the program with a clear message when an invariant of the instrument logic is
// broken. Bad data from outside is never checked with this: it is a result to handle.
#define VELKARO_CHECK(condition)                                                    \
  do {                                                                              \
    if (!(condition)) ::CheckFailed(#condition, __FILE__, __LINE__);                \
  } while (0)

[[noreturn]] void CheckFailed(const char* condition, const char* file, int line);
