/*
 * Writes the string table in one language as escaped UTF-8 text. The language code becomes a table
 * index, StringTableDump walks the ids in ascending order, and AppendEscaped converts each text
 * byte by byte through the code page. Line breaks inside a text are escaped, so an entry stays on
 * one line.
 */
#include "host/headless/string_dump_command.h"

#include <cstdio>

#include "gfx/code_pages.h"
#include "gfx/language.h"
#include "gfx/string_table.h"
#include "host/headless/png_writer.h"

namespace {


void AppendHexEscape(std::string& out, unsigned char byte) {
  // Four characters and the closing zero fit: byte 7 gives \x07.
  char escape[8];
  std::snprintf(escape, sizeof escape, "\\x%02X", byte);
  out += escape;
}

void AppendEscaped(std::string& out, const char* text, int russian) {
  for (; *text != 0; ++text) {
    const unsigned char byte = static_cast<unsigned char>(*text);
    switch (byte) {
      // continue belongs to the for loop, so an escaped byte skips the code page lookup below;
      // only the default case reaches it.
      case '\n': out += "\\n"; continue;
      case '\t': out += "\\t"; continue;
      case '\v': out += "\\v"; continue;
      case '\b': out += "\\b"; continue;
      case '\r': out += "\\r"; continue;
      case '\f': out += "\\f"; continue;
      case '\\': out += "\\\\"; continue;
      case '"': out += "\\\""; continue;
      default: break;
    }
    const int codePoint = byte < 32 ? -1 : CodePageToUnicode(byte, russian);
    // A byte that shows no character (a control code, or a solid block the table never
    // holds) keeps its number.
    if (codePoint < 0) AppendHexEscape(out, byte);
    else AppendUtf8(out, codePoint);
  }
}

}  // namespace

std::string StringTableDump(int languageIndex) {
  // Russian text is decoded with a different flag from the other languages; its index is the
  // distance from English.
  const int russian = languageIndex == LANGUAGE_RUSSIAN - LANGUAGE_ENGLISH;
  std::string out;
  for (StringId id = 0; id < STRING_COUNT; ++id) {
    out += std::to_string(id) + "\t\"";
    AppendEscaped(out, TextInLanguage(id, languageIndex), russian);
    out += "\"\n";
  }
  return out;
}

int CheckStringDump(const ScriptLine& line, std::string& error) {
  int language = 0;
  if (ParseLanguageCode(line.args[0], language) == 1) return 1;
  error = "unknown language '" + line.args[0] + "' (en, ru, de, it, fr)";
  return 0;
}

int RunStringDump(ScriptRun&, const ScriptLine& line, std::string& error) {
  int language = 0;
  ParseLanguageCode(line.args[0], language);
  // The table wants an index from 0, so English is subtracted: 'de' parses as 247 and becomes 2.
  return WriteFileAtomically(line.args[1], StringTableDump(language - LANGUAGE_ENGLISH), error);
}
