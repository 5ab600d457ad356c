#pragma once

// The files of stored results (RES) and stored setups on the USB stick. A file holds the
// words as the instrument stores them, behind a header that names the kind and the model
// and ahead of a checksum, so that a result comes back bit for bit and a file of another
// kind, another model or a damaged one is refused.
//
// Layout, little-endian: "VELKARO" and byte 0x1A; u16 format version (1); u16 kind; 16
// bytes the device type code of the writing instrument (its model and options); u32 word count n; n u16 words; u32 CRC-32
// (ISO-HDLC, as zip) of every byte before it.
// A result file's words are its records (parameter sets, then trace records); a setup
// file's words are the parameter table's build stamp (10 words), then the setup image.

#include <cstddef>
#include <cstdint>
#include <vector>

enum StickFileKind : std::uint16_t { STICK_FILE_RESULT = 1, STICK_FILE_SETUP = 2 };

constexpr std::size_t STICK_FILE_HEADER_BYTES = 32;
constexpr std::size_t STICK_FILE_TRAILER_BYTES = 4;
// No result is longer than the data area; a longer file is refused unread.
constexpr std::size_t STICK_FILE_MAX_BYTES = STICK_FILE_HEADER_BYTES + 2 * 61440 + STICK_FILE_TRAILER_BYTES;

std::uint32_t Crc32(const std::uint8_t* data, std::size_t length);

// The file of words of this kind, stamped with this instrument's device type code.
std::vector<std::uint8_t> EncodeStickFile(StickFileKind kind, const std::uint16_t* words, std::size_t count);

// The words of a file of this kind written by this model, or false (nothing in words) for
// any other file: another kind or model, a wrong length or checksum.
bool DecodeStickFile(const std::vector<std::uint8_t>& file, StickFileKind kind, std::vector<std::uint16_t>& words);

// Whether the words are a result as the store keeps it: records of 2..512 words that tile
// it exactly, parameter sets first, then waveforms of four trace records
// each of their fixed lengths (one to four waveforms).
bool IsStoredResult(const std::vector<std::uint16_t>& words);

// The file of stored setup index, and the image in a setup file's words (false when the
// build stamp or the image size is not this instrument's).
std::vector<std::uint8_t> EncodeSetupFile(int index);
bool SetupImageOfFile(const std::vector<std::uint16_t>& words, std::vector<std::uint16_t>& image);
