#include "host/qt/front_panel_window.h"

#include <QKeyEvent>
#include <QVarLengthArray>
#include <algorithm>

#include "host/qt/key_button.h"
#include "host/qt/key_caption_strip.h"
#include "host/qt/keyboard_map.h"
#include "host/qt/movie_badge.h"

// The PC keyboard on the panel's keys, and the keys the panel and the movie report, shown
// on the buttons, the badge and the caption strip.

namespace {

// The window whose panel shows the keys that the panel and the movie report.
FrontPanelWindow* keyWindow = nullptr;

int EventIndex(KeyEvent event) { return event >= KEY_EVENT_HELD ? event - KEY_EVENT_HELD : event; }

}  // namespace

void FrontPanelWindow::StartObservingPanelKeys() {
  keyWindow = this;
  SetPanelKeyObserver(&FrontPanelWindow::ObservePanelKey);
}

void FrontPanelWindow::StopObservingPanelKeys() {
  if (keyWindow != this) return;
  keyWindow = nullptr;
  SetPanelKeyObserver(nullptr);
}

void FrontPanelWindow::ObservePanelKey(KeyEvent event, PanelKeySource source) {
  if (keyWindow != nullptr) keyWindow->PanelKeySeen(event, source);
}

void FrontPanelWindow::PanelKeySeen(KeyEvent event, PanelKeySource source) {
  const int index = EventIndex(event);
  if (index < 0 || index >= PANEL_KEY_COUNT) return;
  switch (source) {
    case PANEL_KEY_IGNORED:
      Badge()->Flash();
      return;
    case PANEL_KEY_PLAYED:
      Button(index)->ShowTapped();
      break;
    case PANEL_KEY_PRESSED:
      break;
  }
  if (CaptionsShown()) Captions()->AddCaption(QString::fromStdString(PanelEventCaption(event)));
}

bool FrontPanelWindow::HandleKey(QKeyEvent* event) {
  const int qtKey = event->key();
  if (event->type() == QEvent::KeyRelease) {
    bool held = false;
    for (auto key = keyboardHeld_.begin(); key != keyboardHeld_.end();) {
      if (key->qtKey != qtKey) {
        ++key;
        continue;
      }
      held = true;
      if (event->isAutoRepeat()) break;  // the key is still held
      Button(key->panelKey)->HoldFromKeyboard(false);
      key = keyboardHeld_.erase(key);
    }
    return held;
  }
  // A key typed as a character also arrives as a key; both are offered to the table, as
  // key down and character messages are, and only unmatched keys go on.
  const int count = qMax(1, event->count());
  QVarLengthArray<int, 4> pressed;
  const int byKey = PanelKeyOfVirtualKey(VirtualKeyOfQtKey(qtKey, event->modifiers()));
  if (byKey >= 0) pressed.append(byKey);
  for (const QChar character : event->text()) {
    if (character.unicode() >= 0x80) continue;
    const int byCharacter = PanelKeyOfCharacter(character.unicode());
    if (byCharacter >= 0) pressed.append(byCharacter);
  }
  for (int index : pressed) KeyPress(index, count);
  if (pressed.isEmpty()) return false;
  for (int index : pressed) {
    const bool known = std::any_of(keyboardHeld_.begin(), keyboardHeld_.end(), [&](const HeldKey& key) {
      return key.qtKey == qtKey && key.panelKey == index;
    });
    if (!known) keyboardHeld_.push_back(HeldKey{qtKey, index});
    Button(index)->HoldFromKeyboard(true);
  }
  return true;
}

void FrontPanelWindow::ReleaseKeyboardKeys() {
  for (const HeldKey& key : keyboardHeld_) Button(key.panelKey)->HoldFromKeyboard(false);
  keyboardHeld_.clear();
}

void FrontPanelWindow::keyPressEvent(QKeyEvent* event) {
  if (!HandleKey(event)) QMainWindow::keyPressEvent(event);
}

void FrontPanelWindow::keyReleaseEvent(QKeyEvent* event) {
  if (!HandleKey(event)) QMainWindow::keyReleaseEvent(event);
}
