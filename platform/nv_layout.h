#pragma once

// The map of the non-volatile memory: 65,536 16-bit words, zero at host start. Every area
// and every single word that the instrument keeps there is named here, with its offset and
// length in words; the modules that own an area describe its contents.

#include <cstdint>

constexpr std::int32_t NV_WORDS = 65536;

// --- Words 0..511: the menus' settings -----------------------------------------------------
// Cleared whenever the parameters had to be created from their defaults.
constexpr std::int32_t NV_MENU_SETTINGS = 0;
constexpr std::int32_t NV_MENU_SETTINGS_WORDS = 512;

// The USB export-format switches RES, PDF, HTML, CSV in that order: 0 off, non-zero on.
constexpr std::int32_t NV_EXPORT_FORMATS = 0;
constexpr std::int32_t NV_EXPORT_FORMAT_WORDS = 4;

// The remembered WLAN network: its name zero-padded, two bytes to a word; its password in
// the protected form; the check word of the protected form.
constexpr std::int32_t NV_WLAN_NAME = 16;
constexpr std::int32_t NV_WLAN_NAME_WORDS = 16;
constexpr std::int32_t NV_WLAN_PASSWORD = 32;
constexpr std::int32_t NV_WLAN_PASSWORD_WORDS = 16;
constexpr std::int32_t NV_WLAN_PASSWORD_CHECK = 48;

// --- Words 512..911: the result directory, 80 entries of 5 words ----------------------------
constexpr std::int32_t NV_RESULT_DIRECTORY = 512;
constexpr std::int32_t NV_RESULT_DIRECTORY_ENTRIES = 80;
constexpr std::int32_t NV_RESULT_DIRECTORY_ENTRY_WORDS = 5;
constexpr std::int32_t NV_RESULT_DIRECTORY_WORDS =
    NV_RESULT_DIRECTORY_ENTRIES * NV_RESULT_DIRECTORY_ENTRY_WORDS;

// --- Words 1012..1021: the build stamp of the parameter table, 20 characters ----------------
constexpr std::int32_t NV_BUILD_STAMP = 1012;
constexpr std::int32_t NV_BUILD_STAMP_WORDS = 10;

// --- Word 1023 and words 1024..4095: the stored setups ---------------------------------------
// The number of stored setups, then 20 setup slots and the backup slot.
constexpr std::int32_t NV_SETUP_COUNT = 1023;
constexpr std::int32_t NV_SETUP_IMAGES = 1024;
constexpr std::int32_t NV_SETUP_AREA_WORDS = 3072;

// --- Words 4096..65535: the result records ---------------------------------------------------
// Parameter sets and trace records, kept packed without gaps.
constexpr std::int32_t NV_RESULT_DATA = 4096;
constexpr std::int32_t NV_RESULT_DATA_END = NV_WORDS;

// The areas follow each other without overlapping.
static_assert(NV_EXPORT_FORMATS + NV_EXPORT_FORMAT_WORDS <= NV_WLAN_NAME);
static_assert(NV_WLAN_NAME + NV_WLAN_NAME_WORDS <= NV_WLAN_PASSWORD);
static_assert(NV_WLAN_PASSWORD + NV_WLAN_PASSWORD_WORDS <= NV_WLAN_PASSWORD_CHECK);
static_assert(NV_WLAN_PASSWORD_CHECK < NV_MENU_SETTINGS + NV_MENU_SETTINGS_WORDS);
static_assert(NV_MENU_SETTINGS + NV_MENU_SETTINGS_WORDS <= NV_RESULT_DIRECTORY);
static_assert(NV_RESULT_DIRECTORY + NV_RESULT_DIRECTORY_WORDS <= NV_BUILD_STAMP);
static_assert(NV_BUILD_STAMP + NV_BUILD_STAMP_WORDS <= NV_SETUP_COUNT);
static_assert(NV_SETUP_COUNT < NV_SETUP_IMAGES);
static_assert(NV_SETUP_IMAGES + NV_SETUP_AREA_WORDS <= NV_RESULT_DATA);
