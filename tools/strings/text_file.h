#pragma once

// Reading and checking the text files of data/strings: one text a line, `<id> "<text>"`,
// with the escapes \n \t \v \b \r \f \xNN \\ \" and UTF-8 characters that the font shows
// in the file's language.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct SourceText {
  std::string bytes;  // in the language's code page
  int line;
};

struct TextFileRules {
  std::uint32_t firstId;
  std::uint32_t lastId;
  int russian;               // code page 1251 instead of 1252
  std::string languageName;  // for the messages
  // A second range of ids in the same file (the texts added after the help pages); none
  // when laterLastId < laterFirstId.
  std::uint32_t laterFirstId = 1;
  std::uint32_t laterLastId = 0;
};

// Each message is "file:line:column: error: ..." (or "file: error: ..." for a missing id).
using Messages = std::vector<std::string>;

// Reads one language's file into texts (id -> text); appends a message for every fault:
// a bad line, a bad escape, a character the font cannot show, an id outside the range, a
// duplicate or missing id, a text longer than a drawn text may be.
void ReadTextFile(const std::string& path, const TextFileRules& rules,
                  std::map<std::uint32_t, SourceText>& texts, Messages& messages);

// Reads data/strings/ids.txt: `<id> <NAME>` with a unique upper-case name for every id
// 0..count-1.
void ReadIdNames(const std::string& path, std::uint32_t count,
                 std::map<std::uint32_t, std::string>& names, Messages& messages);

// The longest text that is drawn or measured by id (a 128-byte buffer with its terminator)
// and whether an id may be longer: the texts that only the markup renderer reads, byte by
// byte (the interrupted-test question, the main-menu group labels, the help pages).
constexpr std::size_t DRAWN_TEXT_LIMIT = 127;
bool MayExceedDrawnLimit(std::uint32_t id);
