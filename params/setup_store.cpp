#include "params/setup_store.h"

#include <algorithm>
#include <cstring>

#include "gfx/frame_buffer.h"
#include "gfx/soft_keys.h"
#include "gfx/string_ids.h"
#include "gfx/string_table.h"
#include "params/param_definitions.h"
#include "params/param_ids.h"
#include "params/param_values.h"
#include "platform/check.h"
#include "platform/device.h"
#include "platform/word_bytes.h"
#include "ui/dialogs.h"

int SetupImageSize;
int SetupCount;
bool BackupValid;

const std::uint32_t KeepOnLoadIds[] = {
    PARAM_OPERATOR_NAME, PARAM_POWER_OFF_TIME, PARAM_LIGHT_OFF_TIME, PARAM_LANGUAGE,
    PARAM_KEY_BEEP,      PARAM_SAVE_WARNING,   PARAM_LOW_BATT_BEEP,  PARAM_RESULT_NAME,
    PARAM_PV_UNIT,       0,
};

namespace {

constexpr int kSlotCount = SETUP_SLOTS + 1;  // the stored setups and the backup
// Rounded down, so an image that passes the check in ComputeSetupImageSize also fits the local
// buffers of this size.
constexpr int kImageCapacity = NV_SETUP_AREA_WORDS / kSlotCount;

// Backups taken while one is pending: the list of stored results shows a result, and from
// its velocity screen SAVE SETUP or the list of stored cables puts the settings aside once
// more. They are kept in memory, one over the other, so that slot 20 keeps the outermost
// backup, the operator's settings, for the restore that ends the outermost user and for the
// next power-on. Two levels are the deepest the screens reach.
constexpr int kNestedBackups = 3;
std::uint16_t nestedBackups[kNestedBackups][kImageCapacity];
// Backups taken and not yet restored: the first is in slot 20, the others in memory.
int backupDepth;

constexpr std::uint32_t kNameX = 10;
constexpr std::uint32_t kNameY = 30;
constexpr std::uint32_t kNameValueX = 170;

// The arcing setup the instrument comes with: the arcing mode is offered by no menu, so
// a stored setup is the way into it. RANGE 6400 m with the pulse of its row, and the gain
// and smoothing of the arcing mode.
struct PresetValue {
  ParamId id;
  std::uint32_t value;
};
constexpr char kArcingPresetName[] = "ARCING";
constexpr PresetValue kArcingPreset[] = {
    {PARAM_SETUP_TYPE, STR_SETUP_TYPE_SETUP},  {PARAM_MODE, MODE_ARCING},
    {PARAM_RANGE, STR_RANGE_6400_M},      {PARAM_PULSE, STR_PULSE_1_US},
    {PARAM_GAIN, STR_GAIN_12_DB},        {PARAM_SMOOTH, STR_SMOOTH_3},
    {PARAM_ARCING_VOLTAGE, STR_ARCING_1_KV}, {PARAM_ARCING_MODE, STR_ARCING_SINGLE},
};

// The words an entry takes in an image. A text packs two bytes to a word, so hi = 16 takes 8
// words; an unlisted type takes none and is not stored. Changing a size here shifts each later
// entry and makes images already stored unreadable.
int ImageWords(const ParamDef& p) {
  switch (ParamTypeOf(p)) {
    case PT_UINT:
    case PT_BOOL:
    case PT_ENUM:
    case PT_UINT_RAW:
    case PT_MASK16:
    case PT_FIXED:
      return 1;
    case PT_TEXT:
      return static_cast<int>(p.hi / 2);
    case PT_TIME:
    case PT_MASK32:
    case PT_ULONG:
    case PT_ULONG_RAW:
      return 2;
    case PT_ARRAY:
    case PT_WORDS:
      return static_cast<int>(p.hi);
    default:
      return 0;
  }
}

std::int32_t SlotOffset(int slot) { return NV_SETUP_IMAGES + SetupImageSize * slot; }

bool IsWordType(std::uint32_t type) { return type == PT_ARRAY || type == PT_WORDS; }

void PutEntryImage(int index, std::uint16_t* image) {
  const ParamDef& p = ParamTable[index];
  const int words = ImageWords(p);
  const std::uint32_t type = ParamTypeOf(p);
  if (type == PT_TEXT) {
    const char* text = ParamTextAt(index);
    const int bytes = text != nullptr ? std::min(2 * words, ParamTextCapacity(index)) : 0;
    PackBytesIntoWords(image, words, text, bytes);
  } else if (IsWordType(type)) {
    const std::uint16_t* array = ParamWordsAt(index);
    const int capacity = ParamWordsCapacity(index);
    // Words beyond the array's capacity are stored as zero, so the entry still fills its full
    // width and the next one stays in place.
    for (int w = 0; w < words; ++w) image[w] = array != nullptr && w < capacity ? array[w] : 0;
  } else if (words == 2) {
    // Low word first: 0x00012345 is stored as 0x2345, 0x0001. TakeEntryImage relies on this order.
    image[0] = static_cast<std::uint16_t>(p.value & 0xFFFF);
    image[1] = static_cast<std::uint16_t>(p.value >> 16);
  } else if (words == 1) {
    image[0] = static_cast<std::uint16_t>(p.value & 0xFFFF);
  }
}

void TakeEntryImage(int index, const std::uint16_t* image) {
  ParamDef& p = ParamTable[index];
  const int words = ImageWords(p);
  const std::uint32_t type = ParamTypeOf(p);
  if (type == PT_TEXT) {
    char* text = ParamTextAt(index);
    const int bytes = std::min(2 * words, ParamTextCapacity(index));
    if (text != nullptr) UnpackBytesFromWords(text, bytes, image);
  } else if (IsWordType(type)) {
    std::uint16_t* array = ParamWordsAt(index);
    const int count = std::min(words, ParamWordsCapacity(index));
    for (int w = 0; array != nullptr && w < count; ++w) array[w] = image[w];
  } else if (words == 2) {
    p.value = image[0] | (static_cast<std::uint32_t>(image[1]) << 16);
  } else if (words == 1) {
    // Only the low half was stored, so the upper half of the live value stays: 0x00050007 with
    // image word 9 becomes 0x00050009.
    p.value = (p.value & 0xFFFF0000u) | image[0];
  }
}

// An id that is in both lists is not loaded.
bool Loads(ParamId id, IdList onlyIds, IdList exceptIds) {
  return (onlyIds == nullptr || IdListIndexOf(onlyIds, id) >= 0) &&
         (exceptIds == nullptr || IdListIndexOf(exceptIds, id) < 0);
}

// The images of the table's entries in table order, kImageCapacity words at most.
void PutImage(std::uint16_t* image) {
  int position = 0;
  for (int i = 0; ParamTable[i].id != 0; ++i) {
    const int words = ImageWords(ParamTable[i]);
    if (words == 0) continue;
    if (position + words > kImageCapacity) break;
    PutEntryImage(i, image + position);
    position += words;
  }
}

void TakeImage(const std::uint16_t* image, IdList onlyIds, IdList exceptIds) {
  int position = 0;
  for (int i = 0; ParamTable[i].id != 0; ++i) {
    const int words = ImageWords(ParamTable[i]);
    if (words == 0) continue;
    if (position + words > kImageCapacity) break;
    if (Loads(ParamTable[i].id, onlyIds, exceptIds)) TakeEntryImage(i, image + position);
    position += words;
  }
}

[[noreturn]] void HaltWithSetupOverflow() {
  MessageBox(STR_SOFTWARE_ERROR, STR_PARMEM_OVERFLOW);
  for (;;) {
    if (IdlePoll() != 0) GetKey();
  }
}

void DrawSaveSetupScreen() {
  ClearScreen();
  SetTextPos(DIALOG_TITLE_X, DIALOG_TITLE_Y);
  DrawTextCentred(STR_SAVE_SETUP);
  SetTextPos(kNameX, kNameY);
  DrawText(PARAM_SETUP_NAME);
}

void CopySetupName(char (&destination)[PARAM_TEXT_BYTES + 1]) {
  const char* name = GetParamText(PARAM_SETUP_NAME);
  // The extra byte stays zero, so even a name of PARAM_TEXT_BYTES characters is terminated; a
  // missing name becomes an empty string.
  std::memset(destination, 0, sizeof destination);
  if (name != nullptr) std::strncpy(destination, name, PARAM_TEXT_BYTES);
}

// The index of the first stored setup named name, or -1. Loads each setup in turn: the
// caller has the current settings in the backup slot.
int FindSetupNamed(const char* name) {
  for (int i = 0; i < SetupCount; ++i) {
    LoadSetupSlot(i, nullptr, nullptr);
    char stored[PARAM_TEXT_BYTES + 1];
    CopySetupName(stored);
    if (std::strcmp(stored, name) == 0) return i;
  }
  return -1;
}

// SetupCount must be below SETUP_SLOTS, or the image would land in the backup slot. The image is
// written before the count, so the stored count does not include a slot that is still being
// filled.
void AppendCurrentSettings() {
  SetParam(PARAM_TIME, GetClock());
  SaveSetupSlot(SetupCount);
  ++SetupCount;
  WriteSetupCount();
}

}  // namespace

void ComputeSetupImageSize() {
  int words = 0;
  for (int i = 0; ParamTable[i].id != 0; ++i) words += ImageWords(ParamTable[i]);
  SetupImageSize = words;
  if (words * kSlotCount > NV_SETUP_AREA_WORDS) HaltWithSetupOverflow();
}

void WriteSetupCount() {
  const auto word = static_cast<std::uint16_t>(SetupCount);
  NvWrite(NV_SETUP_COUNT, &word, 1);
}

int InitSetupStore() {
  BackupValid = true;
  backupDepth = 0;
  SetupCount = NvReadWord(NV_SETUP_COUNT) & 0xFFFF;
  ComputeSetupImageSize();
  if (SetupCount > SETUP_SLOTS) {
    SetupCount = 0;
    WriteSetupCount();
    return 1;
  }
  return 0;
}

void AddPresetSetups() {
  if (SetupCount >= SETUP_SLOTS) return;
  // The presets are set in the live parameters, so these are parked in the backup slot first.
  // BackupValid is left alone, which is why the end loads the slot directly instead of calling
  // RestoreParams.
  SaveSetupSlot(BACKUP_SLOT);
  for (const PresetValue& preset : kArcingPreset) SetParam(preset.id, preset.value);
  char* name = GetParamText(PARAM_SETUP_NAME);
  if (name != nullptr) std::strncpy(name, kArcingPresetName, PARAM_TEXT_BYTES - 1);
  RebuildParamTable(0);
  AppendCurrentSettings();
  LoadSetupSlot(BACKUP_SLOT, nullptr, nullptr);
}

int LoadSetupSlot(int slot, IdList onlyIds, IdList exceptIds) {
  if (slot < 0 || slot > BACKUP_SLOT) return slot;
  std::uint16_t image[kImageCapacity] = {};
  NvRead(image, SlotOffset(slot), std::min(SetupImageSize, kImageCapacity));
  TakeImage(image, onlyIds, exceptIds);
  return RebuildParamTable(0);
}

void SaveSetupSlot(int slot) {
  if (slot < 0 || slot > BACKUP_SLOT) return;
  std::uint16_t image[kImageCapacity] = {};
  PutImage(image);
  NvWrite(SlotOffset(slot), image, std::min(SetupImageSize, kImageCapacity));
}

void BackupParams() {
  if (backupDepth == 0) {
    SaveSetupSlot(BACKUP_SLOT);
    BackupValid = true;
  } else {
    VELKARO_CHECK(backupDepth - 1 < kNestedBackups);
    std::uint16_t* image = nestedBackups[backupDepth - 1];
    std::fill(image, image + kImageCapacity, 0);
    PutImage(image);
  }
  ++backupDepth;
}

void BackupParamsIfNone() {
  if (!BackupValid) SaveSetupSlot(BACKUP_SLOT);
}

void RestoreParams() {
  if (backupDepth > 1) {
    --backupDepth;
    TakeImage(nestedBackups[backupDepth - 1], nullptr, nullptr);
    RebuildParamTable(0);
    return;
  }
  backupDepth = 0;
  if (!BackupValid) return;
  LoadSetupSlot(BACKUP_SLOT, nullptr, nullptr);
  BackupValid = false;
}

int DeleteSetup(int index, int ask) {
  if (index < 0 || index >= SetupCount) return 0;
  if (ask != 0 && AskYesNo(STR_DELETE_TITLE, STR_DELETE_SETUP_QUESTION) == 0) return 0;
  if (index < SetupCount - 1) {
    NvMove(SlotOffset(index), SlotOffset(index + 1), (SetupCount - index - 1) * SetupImageSize);
  }
  --SetupCount;
  WriteSetupCount();
  return 1;
}

int DeleteAllSetups(int ask) {
  if (ask != 0 && AskYesNo(STR_EMPTY_TITLE, STR_DELETE_ALL_SETUPS_QUESTION) == 0) return 0;
  SetupCount = 0;
  WriteSetupCount();
  if (ask == 0) {
    BackupValid = false;
    backupDepth = 0;
  }
  return 1;
}

int SaveSetup() {
  if (SetupCount >= SETUP_SLOTS) {
    MessageBox(STR_SETUP_MEMORY_FULL, STR_DELETE_SETUPS_BEFORE_SAVING);
    return 0;
  }
  DrawSaveSetupScreen();
  if ((EditParamById(PARAM_SETUP_NAME, kNameValueX, kNameY, KEY_ENTER) & EDIT_CHANGED) == 0) {
    return 0;
  }
  // The search for the name loads each setup over the live parameters, the name just entered
  // included, so they are backed up first.
  BackupParams();
  char name[PARAM_TEXT_BYTES + 1];
  CopySetupName(name);
  const int existing = FindSetupNamed(name);
  if (existing >= 0) {
    if (AskYesNo(STR_SAVE_SETUP, STR_REPLACE_SETUP_QUESTION) == 0) {
      RestoreParams();
      return 0;
    }
    // The slot is freed without asking again; the new version is appended, so a replaced setup
    // moves to the end.
    DeleteSetup(existing, 0);
  }
  // Must come before the append, or the setup last loaded by the search would be stored instead of
  // the current settings.
  RestoreParams();
  AppendCurrentSettings();
  return 0;
}

int AddSetupImage(const std::uint16_t* image) {
  if (SetupCount >= SETUP_SLOTS) {
    MessageBox(STR_SETUP_MEMORY_FULL, STR_DELETE_SETUPS_BEFORE_SAVING);
    return 0;
  }
  // The free slot behind the stored setups holds the image while its name is read.
  NvWrite(SlotOffset(SetupCount), image, SetupImageSize);
  BackupParams();
  LoadSetupSlot(SetupCount, nullptr, nullptr);
  char name[PARAM_TEXT_BYTES + 1];
  CopySetupName(name);
  const int existing = FindSetupNamed(name);
  RestoreParams();
  if (existing >= 0) {
    if (AskYesNo(STR_SAVE_SETUP, STR_REPLACE_SETUP_QUESTION) == 0) return 0;
    DeleteSetup(existing, 0);
  }
  NvWrite(SlotOffset(SetupCount), image, SetupImageSize);
  ++SetupCount;
  WriteSetupCount();
  return 1;
}

void ReadSetupImage(int index, std::uint16_t* image) {
  NvRead(image, SlotOffset(index), SetupImageSize);
}

void ResetSetupStore() {
  SetupImageSize = 0;
  SetupCount = 0;
  BackupValid = false;
  backupDepth = 0;
}
