#pragma once

// The transfers of the DATA TRANSFER menu between the instrument and the USB stick:
// stored results out in every export format switched on (RES, PDF, HTML, CSV) and back in
// from RES files, stored setups both ways. Files live in VELKARO/RESULT and VELKARO/SETUP
// on the stick. Errors are reported as the stick texts say; a transfer that fails leaves
// no part of a file on the stick and no part of a result or setup in the instrument.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host_boundary.h"

inline constexpr char STICK_RESULT_FOLDER[] = "VELKARO/RESULT";
inline constexpr char STICK_SETUP_FOLDER[] = "VELKARO/SETUP";

// The handler of the four transfer lines (registered through the menu's hooks).
int RunStickTransfer(int textId);

int PutResultsToStick();
int GetResultsFromStick();
int PutSetupsToStick();
int GetSetupsFromStick();

// Writes stored result index in the formats switched on in formats (RES, PDF, HTML, CSV,
// as ExportFormats), into VELKARO/RESULT, appending the names written. A host status.
int PutResultFiles(int index, const std::uint16_t* formats, std::vector<std::string>* written);

// The name a stored entry's files get: its number and its name, with every character
// that a file name may not hold replaced by '_'.
std::string StickFileBaseName(int index, const std::string& name);
