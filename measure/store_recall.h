#pragma once

// STORE TO MEMORY and RECALL FROM MEMORY: the screen that chooses between a result and a
// setup, and the setup and memory-waveform choices behind it.

#include <cstdint>

// Bits of the choices StoreRecallMenu offers.
constexpr std::uint32_t STORE_CHOICE_RESULT = 1;
constexpr std::uint32_t STORE_CHOICE_SETUP = 2;

// Results of StoreRecallMenu: nothing done, RESULT chosen to recall, a setup loaded.
constexpr int STORE_RECALL_NOTHING = 0;
constexpr int STORE_RECALL_RESULT = 1;
constexpr int STORE_RECALL_SETUP_LOADED = 2;

// store true: "STORE TO MEMORY" (F1 saves the result, F2 the setup); false: "RECALL FROM
// MEMORY". When storing, F1 returns what SaveResult returned (2 when saved).
int StoreRecallMenu(bool store, std::uint32_t choices);

// SETUP TYPE := type (76 "SETUP", 78 "CABLE"), then SAVE SETUP with its name entry.
void SaveSetupOfType(std::uint32_t type);

// Lets the operator choose a stored setup of type "SETUP" and applies it (the device
// settings stay); ZOOM is then "OFF". False when nothing was chosen.
bool LoadPlainSetup();

// Store-list filter, evaluated with an entry's parameters in force: a setup of type
// "SETUP". (The memory modes' filter, IsMemoryCandidate, is the result store's.)
bool IsPlainSetup();
