// The entries (text with multi-tap letters, digits, fixed-point numbers, date and time)
// driven by any key sequence. The first bytes choose the entry and its field.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "gfx/frame_buffer.h"
#include "host/headless/script.h"
#include "tests/fuzz/fuzz_support.h"
#include "ui/date_time.h"
#include "ui/fixed_point.h"
#include "ui/text_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 6) return 0;
  const int entry = data[0] % 6;
  const int cells = data[1] % 34;  // more than a buffer of 32 holds, to see it refused
  const std::uint32_t x = data[2] * 2u;
  const std::uint32_t y = data[3];
  const std::int32_t limit = static_cast<std::int16_t>(data[4] << 8 | data[5]);
  char text[40] = "VELKARO";
  const std::string keys = KeyScriptFrom(data + 6, size - 6);
  std::string error;
  RunScriptAround(
      [&] {
        switch (entry) {
          case 0: EditText(text, x, y, cells > 32 ? 32 : cells); break;
          case 1: EditTextFull(text, x, y, cells > 32 ? 32 : cells); break;
          case 2: EditDigits(text, x, y, cells > 32 ? 32 : cells); break;
          case 3: EditTextField(text, x, y, cells > 32 ? 32 : cells, data[1] % 9, LetterTaps, data[1] & 1); break;
          case 4: EditFixed(limit / 2, data[1] % 4, -std::abs(limit), std::abs(limit), x, y); break;
          default: EditDateTime(x, y, static_cast<std::uint32_t>(limit) * 86400u); break;
        }
      },
      keys, error);
  return 0;
}
