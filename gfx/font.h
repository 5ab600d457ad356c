#pragma once
// Placeholder until the font module lands: the font helper replaces this file.
#include <cstdint>
void SelectFont(std::uint32_t font);
