#pragma once

// The stored setups: up to 20 raw images of every parameter value, in table order, under a
// SETUP NAME, and one backup slot that holds the operator's settings while stored setups
// are loaded to read them, and carries the settings over a restart of the instrument.

#include <cstdint>

#include "params/param_table.h"
#include "platform/nv_layout.h"

constexpr int SETUP_SLOTS = 20;
constexpr int BACKUP_SLOT = 20;

// Words of one image, computed from the table by ComputeSetupImageSize.
extern int SetupImageSize;
// Number of stored setups, 0..20 (its copy in NvMemory is word 1023).
extern int SetupCount;
// Slot 20 holds a backup that has not yet been restored (backups nested over it are kept
// in memory).
extern bool BackupValid;

// Parameters that stay as they are when a stored setup is applied (device settings and
// the result name).
extern const std::uint32_t KeepOnLoadIds[];

// Start-up: marks the backup valid, computes the image size and checks the count. 1 when
// the count was invalid and the store was emptied.
int InitSetupStore();
// Start-up on a fresh parameter block: the preset setups the instrument comes with.
void AddPresetSetups();
void ComputeSetupImageSize();
void WriteSetupCount();
// Applies slot 0..20, only the parameters of onlyIds (nullptr: all) and none of exceptIds
// (nullptr: none); the result of RebuildParamTable(0). Another slot returns the slot
// number and changes nothing.
int LoadSetupSlot(int slot, IdList onlyIds, IdList exceptIds);
void SaveSetupSlot(int slot);
// Puts the current settings aside until the matching RestoreParams: into slot 20, or, for
// a user nested in another (SAVE SETUP while the list of stored results shows a result),
// into memory over the backup taken before, so that slot 20 keeps the outermost one.
void BackupParams();
void BackupParamsIfNone();
// Brings back the settings of the last backup that is pending, if any.
void RestoreParams();
// 1 when the setup at index was deleted; with ask set the user confirms first.
int DeleteSetup(int index, int ask);
// 1 when emptied, 0 when the user declined. Without ask (start-up) the backup mark goes too.
int DeleteAllSetups(int ask);
// SAVE SETUP: asks for a SETUP NAME and stores the current settings (SETUP TYPE set by the
// caller). Always 0.
int SaveSetup();

// A setup brought in whole (an image of SetupImageSize words) stored behind the others,
// with the questions of SAVE SETUP: "SETUP MEMORY FULL", and "Replace?" for a setup of the
// same name. 1 stored, 0 not.
int AddSetupImage(const std::uint16_t* image);
// Copies the image of stored setup index (SetupImageSize words).
void ReadSetupImage(int index, std::uint16_t* image);

// Back to host start: no image size, no setups, no backup.
void ResetSetupStore();
