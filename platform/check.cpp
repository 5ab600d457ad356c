/*
 * Prints the failed condition and its place to stderr, then aborts.
 */
#include "platform/check.h"

#include <cstdio>
#include <cstdlib>

void CheckFailed(const char* condition, const char* file, int line) {
  std::fprintf(stderr, "velkaro: internal error: %s (%s:%d)\n", condition, file, line);
  std::abort();
}
