#pragma once

// The DATA TRANSFER menu (main menu "USB STICK"): lines for results and parameter sets in
// both directions, and the export formats of test results, switched with F2..F5 while the
// first line has the focus. Choosing a line runs its transfer with the USB stick, which
// sits above the menus and is reached through the menu's hooks (menus/menu_hooks.h).

#include <cstdint>

#include "platform/nv_layout.h"

constexpr int EXPORT_FORMAT_COUNT = 4;
enum ExportFormat : int { EXPORT_RES = 0, EXPORT_PDF = 1, EXPORT_HTML = 2, EXPORT_CSV = 3 };
// The switches live in NvMemory (platform/nv_layout.h) in the order RES, PDF, HTML, CSV.
static_assert(EXPORT_FORMAT_COUNT == NV_EXPORT_FORMAT_WORDS);

// Copy of the switches while the menu runs: 0 off, non-zero on.
extern std::uint16_t ExportFormats[EXPORT_FORMAT_COUNT];
// Read by IsMenuEntryVisible for the labels RES, PDF, HTML and CSV.
extern bool ExportKeysShown;

void LoadExportFormats();
void SaveExportFormats();

// Before the DATA TRANSFER menu opens (OpenDataTransferMenu): the format switches read.
void PrepareDataTransferMenu();
// onFocus of the four lines: the stick's state ("USB Stick OK" or "No device"), and the
// format keys and their YES/NO line on the first line only.
void ShowExportFormats(int textId);
// Switches one format and writes all four words back; 0, so the menu is redrawn.
int ToggleExportFormat(int format);
// Soft-key handlers F2..F5.
int ToggleExportRes(int label);
int ToggleExportPdf(int label);
int ToggleExportHtml(int label);
int ToggleExportCsv(int label);

void ResetDataTransfer();
