/*
 * Draws a title and a marked-up body on a cleared screen, then blocks on the key pad until an
 * accepted key closes the dialog.
 */
#include "ui/dialogs.h"

#include "gfx/frame_buffer.h"
#include "gfx/markup.h"
#include "gfx/soft_keys.h"
#include "gfx/string_ids.h"
#include "platform/device.h"

namespace {

void DrawDialog(StringId title, StringId body) {
  ClearScreen();
  SetTextPos(DIALOG_TITLE_X, DIALOG_TITLE_Y);
  DrawTextCentred(title);
  DrawMarkup(body);
}

}  // namespace

void MessageBox(StringId title, StringId body) {
  // Tested before DrawDialog, so an absent body leaves the caller's screen as it was.
  if (body == 0) return;
  DrawDialog(title, body);
  while (GetKey() != KEY_ESC) {
  }
}

int AskYesNo(StringId title, StringId body) {
  DrawDialog(title, body);
  SetSoftKey(2, STR_YES);
  SetSoftKey(5, STR_NO);
  for (;;) {
    switch (GetKey()) {
      case KEY_F2:
        return 1;
      case KEY_F5:
      case KEY_POWER:
        return 0;
      default:
        break;
    }
  }
}
