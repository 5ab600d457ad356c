/*
 * Keeps a working copy of the export format switches and shows it while the transfer menu runs.
 * PrepareDataTransferMenu reads the copy before the menu opens, and each toggle changes it and
 * writes it back at once. RunMenu calls ShowExportFormats around each highlight, and the flag set
 * there decides whether the engine offers F2 to F5.
 */
#include "menus/data_transfer.h"

#include "gfx/frame_buffer.h"
#include "gfx/soft_keys.h"
#include "gfx/string_ids.h"
#include "gfx/string_table.h"
#include "menus/menu.h"
#include "platform/device.h"
#include "platform/host_boundary.h"

std::uint16_t ExportFormats[EXPORT_FORMAT_COUNT];
bool ExportKeysShown;

namespace {

// The YES/NO line above the soft keys, each answer centred under the label of its key.
constexpr std::uint32_t ANSWER_LINE_Y = 214;
constexpr std::uint32_t ANSWER_CENTRES[EXPORT_FORMAT_COUNT] = {80, 132, 185, 239};
// Indexed like ExportFormats, so the order must stay RES, PDF, HTML, CSV: entry 0 goes to F2 and
// entry 3 to F5.
constexpr StringId FORMAT_LABELS[EXPORT_FORMAT_COUNT] = {STR_RES, STR_PDF, STR_HTML, STR_CSV};

// The stick's state between the lines and the format answers.
constexpr std::uint32_t STATUS_LINE_Y = 180;
constexpr std::uint32_t STATUS_X = 30;

void DrawStickStatus() {
  FillRect(0, STATUS_LINE_Y, SCREEN_WIDTH, 11, BackColour);
  SetTextPos(STATUS_X, STATUS_LINE_Y);
  DrawText(STR_USB_STATUS);
  SetTextPos(TextX + 6, STATUS_LINE_Y);
  DrawText(HostStickPresent() ? STR_USB_STICK_OK : STR_USB_NO_DEVICE);
}

}  // namespace

void LoadExportFormats() { NvRead(ExportFormats, NV_EXPORT_FORMATS, EXPORT_FORMAT_COUNT); }

void SaveExportFormats() { NvWrite(NV_EXPORT_FORMATS, ExportFormats, EXPORT_FORMAT_COUNT); }

// The flag is set before the first drawing so that the labels appear with it.
void PrepareDataTransferMenu() {
  ExportKeysShown = true;
  LoadExportFormats();
}

void ShowExportFormats(int textId) {
  DrawStickStatus();
  if (textId == STR_RESULT_FROM_VELKARO_TO_USB) {
    ExportKeysShown = true;
    for (int k = 0; k < EXPORT_FORMAT_COUNT; ++k) {
      SetSoftKey(static_cast<std::uint32_t>(k + 2), FORMAT_LABELS[k]);
    }
    for (int k = 0; k < EXPORT_FORMAT_COUNT; ++k) {
      SetTextPos(ANSWER_CENTRES[k], ANSWER_LINE_Y);
      DrawTextCentred(ExportFormats[k] != 0 ? STR_YES : STR_NO);
    }
  } else {
    // With the flag false IsMenuEntryVisible hides the four labels, so CallHandler ignores their
    // keys too.
    ExportKeysShown = false;
    ClearSoftKeys();
    FillRect(0, ANSWER_LINE_Y, SCREEN_WIDTH, 11, BackColour);
  }
}

int ToggleExportFormat(int format) {
  // Any non-zero word counts as on: 0 becomes 1, while 1 or a stored 5 becomes 0.
  ExportFormats[format] = ExportFormats[format] == 0 ? 1 : 0;
  SaveExportFormats();
  return 0;
}

int ToggleExportRes(int) { return ToggleExportFormat(EXPORT_RES); }
int ToggleExportPdf(int) { return ToggleExportFormat(EXPORT_PDF); }
int ToggleExportHtml(int) { return ToggleExportFormat(EXPORT_HTML); }
int ToggleExportCsv(int) { return ToggleExportFormat(EXPORT_CSV); }

void ResetDataTransfer() {
  for (std::uint16_t& format : ExportFormats) format = 0;
  ExportKeysShown = false;
}
