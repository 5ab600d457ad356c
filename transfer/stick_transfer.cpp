/*
 * Runs the four transfers between the instrument's stores and the USB stick as dialogs with the
 * operator. RunStickTransfer picks the handler. The two Put handlers check for the stick, take a
 * choice from the store list, make the folder and write until a status other than OK stops them.
 * The two Get handlers list the files of one extension, take a choice from ChooseFile, then read,
 * decode and check each file before the store sees it. Outcomes reach the operator through message
 * boxes, while the handlers themselves return 0 in all cases.
 */
#include "transfer/stick_transfer.h"

#include <algorithm>
#include <cstdio>

#include "gfx/font.h"
#include "gfx/frame_buffer.h"
#include "gfx/soft_keys.h"
#include "gfx/string_ids.h"
#include "gfx/string_table.h"
#include "menus/data_transfer.h"
#include "params/param_ids.h"
#include "params/param_table.h"
#include "params/setup_store.h"
#include "platform/device.h"
#include "store/result_store.h"
#include "store/store_list.h"
#include "transfer/result_report.h"
#include "transfer/stick_file.h"
#include "ui/dialogs.h"

namespace {

constexpr std::uint32_t kTitleX = 1;
constexpr std::uint32_t kTitleY = 9;
constexpr std::uint32_t kFolderY = 20;
constexpr std::uint32_t kFirstLineY = 35;
constexpr std::uint32_t kLineHeight = 11;
// The last of the 17 rows starts at 35 + 16 * 11 = 211 and ends at 222.
constexpr int kRows = 17;
// Both this and kLeft are negative so that they cannot be mistaken for a file index.
constexpr int kChoseAll = -2;
constexpr int kLeft = -1;

// Indexed by the EXPORT_ constants, so the order here must follow theirs. The RES entry also
// selects the files that GetResultsFromStick offers.
constexpr const char* kExtensions[EXPORT_FORMAT_COUNT] = {".RES", ".PDF", ".HTML", ".CSV"};
constexpr const char* kSetupExtension = ".SET";

// The caller supplies the text for a missing folder, since results and setups have different ones.
// A status without a case of its own reads as a write error.
StringId StatusText(int status, StringId folderNotFound) {
  switch (status) {
    case HOST_STICK_NO_DEVICE: return STR_USB_NO_DEVICE;
    case HOST_STICK_NO_FOLDER: return folderNotFound;
    case HOST_STICK_READ_ERROR: return STR_USB_STICK_READ_ERROR;
    case HOST_STICK_FULL: return STR_USB_STICK_FULL;
    case HOST_STICK_REMOVED: return STR_USB_STICK_REMOVED;
    default: return STR_USB_STICK_WRITE_ERROR;
  }
}

// A stick that is gone once a transfer has begun was removed during it.
int DuringTransfer(int status) { return status == HOST_STICK_NO_DEVICE ? HOST_STICK_REMOVED : status; }

void ReportStatus(int status, StringId folderNotFound) {
  MessageBox(STR_USB_ERROR, StatusText(status, folderNotFound));
}

bool EndsWith(const std::string& name, const char* extension) {
  const std::string tail = extension;
  // A name that is nothing but the extension does not count as a match.
  if (name.size() <= tail.size()) return false;
  // Only the name is folded to upper case, so the extension passed in must already be upper case:
  // "01_A.res" matches ".RES".
  return std::equal(tail.begin(), tail.end(), name.end() - static_cast<std::ptrdiff_t>(tail.size()),
                    [](char a, char b) { return a == (b >= 'a' && b <= 'z' ? b - 32 : b); });
}

// The transfer screen: title, folder and "Put file(s)..." or "Get file(s)...", then the
// files as they go.
struct Progress {
  // Counts the files shown so far and is not reset at the bottom of the screen; ShowFile derives
  // the row from it.
  int line = 0;
};

void DrawProgress(StringId title, StringId folder, StringId doing) {
  ClearScreen();
  SetTextPos(kTitleX, kTitleY);
  DrawText(title);
  SetTextPos(kTitleX, kFolderY);
  DrawText(folder);
  SetTextPos(kTitleX, kFirstLineY);
  DrawText(doing);
}

void ShowFile(Progress& progress, const std::string& name) {
  // Row 0 holds the "doing" text, which leaves 16 rows for names. The first file goes to y = 46,
  // the sixteenth to 211, and the seventeenth wraps round to 46.
  const std::uint32_t y = kFirstLineY + kLineHeight * static_cast<std::uint32_t>(1 + progress.line % (kRows - 1));
  // After a wrap the row still holds an older name, which has to be wiped first.
  FillRect(0, y, SCREEN_WIDTH, kLineHeight, BackColour);
  SetTextPos(10, y);
  DrawString(name.c_str());
  ++progress.line;
}

// The list of files of one kind in a folder of the stick: ALL, ONE (or ENTER) or ESC.
// kChoseAll, the index chosen, or kLeft.
int ChooseFile(StringId title, StringId folder, const std::vector<std::string>& names) {
  // The top row shown; the loop keeps first <= sel < first + kRows so that the highlight stays on
  // screen.
  int first = 0;
  // With no files sel stays -1, which disables moving and choosing and leaves ESC and POWER as the
  // only ways out.
  int sel = names.empty() ? -1 : 0;
  bool redraw = true;
  for (;;) {
    if (redraw) {
      ClearScreen();
      SetTextPos(kTitleX, kTitleY);
      DrawText(title);
      SetTextPos(kTitleX, kFolderY);
      DrawText(folder);
      for (int r = 0; r < kRows && first + r < static_cast<int>(names.size()); ++r) {
        SetTextPos(1, kFirstLineY + kLineHeight * static_cast<std::uint32_t>(r));
        DrawString(names[static_cast<std::size_t>(first + r)].c_str());
      }
      if (sel >= 0) {
        InvertRect(0, kFirstLineY + kLineHeight * static_cast<std::uint32_t>(sel - first), SCREEN_WIDTH, kLineHeight);
      }
      redraw = false;
    }
    if (sel >= 0) {
      SetSoftKey(1, STR_ALL);
      SetSoftKey(2, STR_ONE);
    }
    switch (GetKey()) {
      case KEY_UP:
      case KEY_UP_LONG:
        if (sel > 0) {
          --sel;
          first = std::min(first, sel);
          redraw = true;
        }
        break;
      case KEY_DOWN:
      case KEY_DOWN_LONG:
        if (sel >= 0 && sel + 1 < static_cast<int>(names.size())) {
          ++sel;
          // Scrolls just far enough: moving down to sel = 17 gives first = 1, so entries 1 to 17
          // are shown.
          if (sel >= first + kRows) first = sel - kRows + 1;
          redraw = true;
        }
        break;
      case KEY_F1:
        if (sel >= 0) return kChoseAll;
        break;
      case KEY_F2:
      case KEY_ENTER:
        if (sel >= 0) return sel;
        break;
      case KEY_ESC:
      case KEY_POWER:
        return kLeft;
      default:
        break;
    }
  }
}

// Turns the store list's answer into entry indices. An answer that is neither ALL nor within count
// gives an empty list, which the callers take as nothing to do.
std::vector<int> Chosen(int choice, int count) {
  std::vector<int> indices;
  if (choice == STORE_LIST_ALL) {
    for (int i = 0; i < count; ++i) indices.push_back(i);
  } else if (choice >= STORE_LIST_CHOSEN && choice < STORE_LIST_CHOSEN + count) {
    indices.push_back(choice - STORE_LIST_CHOSEN);
  }
  return indices;
}

// Counts the entries ahead of the first free one, so it relies on the directory being filled from
// the front without gaps.
int StoredResultCount() {
  int n = 0;
  while (n < RESULT_ENTRY_COUNT && ResultDirectory[n].state != RES_FREE) ++n;
  return n;
}

int WriteText(const std::string& name, const std::string& text) {
  return HostStickWriteFile(STICK_RESULT_FOLDER, name, std::vector<std::uint8_t>(text.begin(), text.end()));
}

// The names of the files of one extension in folder, or a host status.
int ListFiles(const char* folder, const char* extension, std::vector<std::string>& names) {
  std::vector<std::string> all;
  const int status = HostStickListFiles(folder, all);
  // Emptied whatever the status, so after a failed listing the caller's old names are gone;
  // callers test the status before using the list.
  names.clear();
  for (const std::string& name : all) {
    if (EndsWith(name, extension)) names.push_back(name);
  }
  return status;
}

// Reads the name by loading the setup into the live parameter table, so the load must stay between
// BackupParams and RestoreParams or the operator's settings would be lost.
std::string SetupName(int index) {
  BackupParams();
  LoadSetupSlot(index, nullptr, nullptr);
  const char* text = GetParamText(PARAM_SETUP_NAME);
  // Copied into a string before RestoreParams changes the table again. A null text becomes an
  // empty name.
  std::string name = text != nullptr ? text : "";
  RestoreParams();
  return name;
}

// Looks at ExportFormats as they stand, so LoadExportFormats has to run before it.
bool AnyFormat() {
  return std::any_of(ExportFormats, ExportFormats + EXPORT_FORMAT_COUNT, [](std::uint16_t f) { return f != 0; });
}

}  // namespace

std::string StickFileBaseName(int index, const std::string& name) {
  char number[16];
  std::snprintf(number, sizeof number, "%02d_", index + 1);
  std::string base = number;
  for (const char c : name) {
    // A zero byte inside the string ends the name, as it would for a C string.
    if (c == '\0') break;
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
    base += plain ? c : '_';
  }
  while (base.size() > 3 && base.back() == '_') base.pop_back();
  return base.substr(0, 40);
}

// Reads the words and builds the report once, then serves each format from them. The first failing
// write ends the loop, and written then holds just the files completed before it.
int PutResultFiles(int index, const std::uint16_t* formats, std::vector<std::string>* written) {
  const std::vector<std::uint16_t> words = StoredResultWords(index);
  StickReport report;
  BuildResultReport(words, report);
  const std::string base = StickFileBaseName(index, report.resultName);
  for (int format = 0; format < EXPORT_FORMAT_COUNT; ++format) {
    if (formats[format] == 0) continue;
    const std::string name = base + kExtensions[format];
    int status = HOST_STICK_OK;
    switch (format) {
      case EXPORT_RES:
        status = HostStickWriteFile(STICK_RESULT_FOLDER, name, EncodeStickFile(STICK_FILE_RESULT, words.data(), words.size()));
        break;
      case EXPORT_PDF: {
        std::vector<std::uint8_t> pdf;
        // This continue belongs to the for loop: it skips both the status test and the entry in
        // written, so a PDF that could not be made is neither an error nor shown as a file.
        if (HostRenderReportPdf(report, pdf) == 0) continue;  // a host without PDF
        status = HostStickWriteFile(STICK_RESULT_FOLDER, name, pdf);
        break;
      }
      case EXPORT_HTML:
        status = WriteText(name, ReportHtml(report));
        break;
      // Of the four formats only CSV is left for the default.
      default:
        status = WriteText(name, ReportCsv(report));
        break;
    }
    if (status != HOST_STICK_OK) return status;
    if (written != nullptr) written->push_back(name);
  }
  return HOST_STICK_OK;
}

int PutResultsToStick() {
  // Tested before the list opens, so a missing stick is reported before the operator picks
  // anything, and as no device rather than as removed.
  if (!HostStickPresent()) {
    ReportStatus(HOST_STICK_NO_DEVICE, STR_USB_RESULT_DIR_NOT_FOUND);
    return 0;
  }
  LoadExportFormats();
  // With every format switched off the transfer ends without a message and without showing the
  // list.
  if (!AnyFormat()) return 0;
  const std::vector<int> chosen = Chosen(RunStoreList(LIST_RESULTS, LIST_PICK_SEVERAL, nullptr, nullptr),
                                         StoredResultCount());
  if (chosen.empty()) return 0;
  DrawProgress(STR_PUT_RESULT_TO, STR_USB_RESULT_DIR, STR_PUTTING_FILES);
  // The folder must exist before the first write. A failure here keeps the loop from starting and
  // is reported below it.
  int status = DuringTransfer(HostStickMakeFolder(STICK_RESULT_FOLDER));
  Progress progress;
  for (std::size_t k = 0; status == HOST_STICK_OK && k < chosen.size(); ++k) {
    std::vector<std::string> written;
    status = DuringTransfer(PutResultFiles(chosen[k], ExportFormats, &written));
    // Runs after a failure too, so the formats of this result that were written before it still
    // appear.
    for (const std::string& name : written) ShowFile(progress, name);
  }
  if (status != HOST_STICK_OK) {
    ReportStatus(status, STR_USB_RESULT_DIR_NOT_FOUND);
    return 0;
  }
  MessageBox(STR_PUT_RESULT_TO, STR_USB_STICK_OK);
  return 0;
}

int GetResultsFromStick() {
  std::vector<std::string> names;
  // This status does not pass through DuringTransfer: nothing has begun yet, so an absent stick is
  // reported as no device.
  int status = ListFiles(STICK_RESULT_FOLDER, kExtensions[EXPORT_RES], names);
  if (status != HOST_STICK_OK) {
    ReportStatus(status, STR_USB_RESULT_DIR_NOT_FOUND);
    return 0;
  }
  const int choice = ChooseFile(STR_GET_RESULT_FROM, STR_USB_RESULT_DIR, names);
  // An empty list can only end here, so the closing OK message is not reached without a file
  // having been chosen.
  if (choice == kLeft) return 0;
  DrawProgress(STR_GET_RESULT_FROM, STR_USB_RESULT_DIR, STR_GETTING_FILES);
  Progress progress;
  for (std::size_t k = 0; k < names.size(); ++k) {
    if (choice != kChoseAll && static_cast<int>(k) != choice) continue;
    std::vector<std::uint8_t> file;
    status = DuringTransfer(HostStickReadFile(STICK_RESULT_FOLDER, names[k], STICK_FILE_MAX_BYTES, file));
    // A read failure ends the transfer even for ALL. Results stored by earlier passes are not
    // taken back.
    if (status != HOST_STICK_OK) {
      ReportStatus(status, STR_USB_RESULT_DIR_NOT_FOUND);
      return 0;
    }
    ShowFile(progress, names[k]);
    std::vector<std::uint16_t> words;
    // Both tests are needed: the first shows that the file arrived undamaged and is of the right
    // kind and model, the second that its words form complete records.
    if (!DecodeStickFile(file, STICK_FILE_RESULT, words) || !IsStoredResult(words)) {
      MessageBox(STR_USB_ERROR, STR_FILE_NOT_COMPATIBLE);
      if (choice != kChoseAll) return 0;
      // Puts the transfer screen back after the message. The count in progress carries on, so the
      // next name takes the following row.
      DrawProgress(STR_GET_RESULT_FROM, STR_USB_RESULT_DIR, STR_GETTING_FILES);
      continue;
    }
    // A zero from the store is treated as memory full and ends the transfer, for ALL as well,
    // without the closing OK message.
    if (StoreResultRecords(words.data(), static_cast<std::int32_t>(words.size())) == 0) {
      MessageBox(STR_RESULT_MEMORY_FULL, STR_RESULT_CANNOT_BE_SAVED);
      return 0;
    }
  }
  MessageBox(STR_GET_RESULT_FROM, STR_USB_STICK_OK);
  return 0;
}

int PutSetupsToStick() {
  if (!HostStickPresent()) {
    ReportStatus(HOST_STICK_NO_DEVICE, STR_USB_SETUP_DIR_NOT_FOUND);
    return 0;
  }
  const std::vector<int> chosen = Chosen(RunStoreList(LIST_SETUPS, LIST_PICK_SEVERAL, nullptr, nullptr), SetupCount);
  if (chosen.empty()) return 0;
  DrawProgress(STR_PUT_SETUP_TO, STR_USB_SETUP_DIR, STR_PUTTING_FILES);
  int status = DuringTransfer(HostStickMakeFolder(STICK_SETUP_FOLDER));
  Progress progress;
  for (std::size_t k = 0; status == HOST_STICK_OK && k < chosen.size(); ++k) {
    // SetupName swaps the parameter table for a moment on each pass and has restored it before
    // EncodeSetupFile reads the stored image.
    const std::string name = StickFileBaseName(chosen[k], SetupName(chosen[k])) + kSetupExtension;
    status = DuringTransfer(HostStickWriteFile(STICK_SETUP_FOLDER, name, EncodeSetupFile(chosen[k])));
    if (status == HOST_STICK_OK) ShowFile(progress, name);
  }
  if (status != HOST_STICK_OK) {
    ReportStatus(status, STR_USB_SETUP_DIR_NOT_FOUND);
    return 0;
  }
  MessageBox(STR_PUT_SETUP_TO, STR_USB_STICK_OK);
  return 0;
}

int GetSetupsFromStick() {
  std::vector<std::string> names;
  int status = ListFiles(STICK_SETUP_FOLDER, kSetupExtension, names);
  if (status != HOST_STICK_OK) {
    ReportStatus(status, STR_USB_SETUP_DIR_NOT_FOUND);
    return 0;
  }
  const int choice = ChooseFile(STR_GET_SETUP_FROM, STR_USB_SETUP_DIR, names);
  if (choice == kLeft) return 0;
  for (std::size_t k = 0; k < names.size(); ++k) {
    if (choice != kChoseAll && static_cast<int>(k) != choice) continue;
    // Drawn afresh for every file, with a new Progress, because the store may have put its own
    // questions on the screen in the pass before. Each name therefore appears at y = 46.
    DrawProgress(STR_GET_SETUP_FROM, STR_USB_SETUP_DIR, STR_GETTING_FILES);
    Progress progress;
    ShowFile(progress, names[k]);
    std::vector<std::uint8_t> file;
    status = DuringTransfer(HostStickReadFile(STICK_SETUP_FOLDER, names[k], STICK_FILE_MAX_BYTES, file));
    if (status != HOST_STICK_OK) {
      ReportStatus(status, STR_USB_SETUP_DIR_NOT_FOUND);
      return 0;
    }
    std::vector<std::uint16_t> words;
    std::vector<std::uint16_t> image;
    // A sound file from the same model is still refused when its build stamp or image size differs
    // from this instrument's.
    if (!DecodeStickFile(file, STICK_FILE_SETUP, words) || !SetupImageOfFile(words, image)) {
      MessageBox(STR_USB_ERROR, STR_FILE_NOT_COMPATIBLE);
      if (choice != kChoseAll) return 0;
      continue;
    }
    // The store asks its own questions (full, replace); a full store ends the transfer.
    if (SetupCount >= SETUP_SLOTS) {
      // Called even though the store is full, so that its own question is shown; the return then
      // skips the closing OK message.
      AddSetupImage(image.data());
      return 0;
    }
    AddSetupImage(image.data());
  }
  MessageBox(STR_GET_SETUP_FROM, STR_USB_STICK_OK);
  return 0;
}

// Selects by the text id of the menu line; an id without a case does nothing and returns 0 like
// the handlers.
int RunStickTransfer(int textId) {
  switch (textId) {
    case STR_RESULT_FROM_VELKARO_TO_USB: return PutResultsToStick();
    case STR_RESULT_FROM_USB_TO_VELKARO: return GetResultsFromStick();
    case STR_SETUP_FROM_VELKARO_TO_USB: return PutSetupsToStick();
    case STR_SETUP_FROM_USB_TO_VELKARO: return GetSetupsFromStick();
    default: return 0;
  }
}
