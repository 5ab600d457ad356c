/*
 * Draws one text page in a chosen language and saves the frame buffer as a PNG. CheckPage
 * validates the words and RunPage parses them again without looking at the results, so a line has
 * to pass the check before it is run.
 */
#include "host/headless/page_command.h"

#include <cstdint>

#include "gfx/frame_buffer.h"
#include "gfx/language.h"
#include "gfx/markup.h"
#include "gfx/soft_keys.h"
#include "gfx/string_table.h"
#include "host/headless/png_writer.h"
#include "ui/dialogs.h"

namespace {

constexpr std::uint64_t kLastStringId = STRING_COUNT - 1;

int ParsePageId(const std::string& word, StringId& id) {
  std::uint64_t value = 0;
  // The limit is applied before the cast, so a value too large is refused, not cut down to another
  // id.
  if (ParseUnsigned(word, kLastStringId, value) != 1) return 0;
  id = static_cast<StringId>(value);
  return 1;
}

// The screen of a help topic: cleared, an empty title, the page.
void DrawPage(StringId id) {
  SetNormalColours();
  ClearScreen();
  SetTextPos(DIALOG_TITLE_X, DIALOG_TITLE_Y);
  DrawTextCentred(0);
  DrawMarkup(id);
}

}  // namespace

int CheckPage(const ScriptLine& line, std::string& error) {
  StringId id = 0;
  if (ParsePageId(line.args[0], id) == 0) {
    error = "bad text id '" + line.args[0] + "' (0..431)";
    return 0;
  }
  int language = 0;
  if (ParseLanguageCode(line.args[1], language) == 0) {
    error = "unknown language '" + line.args[1] + "' (en, ru, de, it, fr)";
    return 0;
  }
  return 1;
}

int RunPage(ScriptRun&, const ScriptLine& line, std::string& error) {
  StringId id = 0;
  ParsePageId(line.args[0], id);
  int language = 0;
  ParseLanguageCode(line.args[1], language);
  const std::int32_t pageLanguage = language;
  const std::int32_t* previous = LanguageReference();
  // The reference is a pointer to a local variable. It has to be put back before returning, or
  // later drawing would read a variable that no longer exists.
  SetLanguageReference(&pageLanguage);
  DrawPage(id);
  SetLanguageReference(previous);
  return WritePngIndexed(line.args[2], FrameBuffer, SCREEN_WIDTH, SCREEN_HEIGHT, error);
}
