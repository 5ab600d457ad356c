// Text drawing on any characters, in every language's character set and at any place.

#include <cstddef>
#include <cstdint>
#include <string>

#include "gfx/font.h"
#include "gfx/frame_buffer.h"
#include "gfx/language.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  // Static, so the address given to SetLanguageReference stays valid after this call returns.
  static std::int32_t language = LANGUAGE_ENGLISH;
  language = LANGUAGE_ENGLISH + data[0] % LANGUAGE_COUNT;
  SetLanguageReference(&language);
  const std::string text(reinterpret_cast<const char*>(data + 4), size - 4);
  SetNormalColours();
  // Doubling the byte gives even x positions from 0 to 510, so text can also start right of the
  // 320 columns; y reaches 255, below the last row.
  SetTextPos(data[1] * 2u, data[2]);
  switch (data[3] % 4) {
    case 0: DrawString(text.c_str()); break;
    case 1: DrawStringCentred(text.c_str()); break;
    case 2: DrawStringRight(text.c_str()); break;
    default: DrawFormatted("%s", text.c_str()); break;
  }
  StringWidth(text.c_str());
  return 0;
}
