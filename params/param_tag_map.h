#pragma once

// The fixed map between the tags of stored parameter sets and the string ids of the
// parameters and enumeration values they stand for. Its order is the order in which a
// whole set is written; positions in it are the resume points of a split set.

#include <cstdint>

struct TagPair {
  std::uint32_t tag;
  std::uint32_t id;
};

constexpr int TAG_MAP_PAIRS = 125;
extern const TagPair TagMap[TAG_MAP_PAIRS];
