#pragma once

// The stored setups. For now only the steps the start-up sequence calls exist.

// Marks the backup slot valid and checks the number of stored setups; 1 when it had to
// be reset.
int InitSetupStore();
// Empties the setup store; with ask set the user confirms first. 1 when emptied.
int DeleteAllSetups(int ask);
// Brings back the parameters of a valid backup slot.
void RestoreParams();
// Saves the current parameters into the backup slot unless it holds a valid backup.
void BackupParamsIfNone();
