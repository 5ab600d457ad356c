/*
 * Defines the stamp text: 20 characters plus the terminator fill the array.
 */
#include "params/build_stamp.h"

const char BuildStamp[21] = "May 11 2021 11:29:17";
