// Help-page markup on any text: layout codes, numbers, pictures and lines in any order.

#include <cstddef>
#include <cstdint>
#include <string>

#include "gfx/frame_buffer.h"
#include "gfx/markup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);  // ends at its first NUL
  SetNormalColours();
  DrawMarkupText(text.c_str());
  return 0;
}
