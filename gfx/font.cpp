#include "gfx/font.h"
void SelectFont(std::uint32_t) {}
