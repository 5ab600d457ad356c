/*
 * Reads text files and id-name files into maps keyed by id, turning UTF-8 into code page bytes on
 * the way, and collects faults as messages rather than stopping at the first bad line.
 * ReadTextFile and ReadIdNames both load the file with ReadLines, take it line by line and then
 * look for ids that never arrived. ReadQuotedText handles one text and passes its position to
 * ReadEscape and DecodeUtf8, which move it forward. Callers must find the message list empty
 * before they rely on the maps being complete.
 */
#include "tools/strings/text_file.h"

#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "gfx/code_pages.h"

namespace {

// The ids that may pass the 127-byte limit. The Stamp text in strings_generator.cpp names the same
// ids, so a change here has to be made there too.
constexpr std::uint32_t INTERRUPTED_TEST_QUESTION = 278;
constexpr std::uint32_t FIRST_MAIN_MENU_BODY = 385;  // the three main-menu group labels (markup)
constexpr std::uint32_t LAST_MAIN_MENU_BODY = 387;
constexpr std::uint32_t FIRST_HELP_PAGE = 402;
constexpr std::uint32_t LAST_HELP_PAGE = 431;

// Holds references to the path and the message list, so it must not outlive them; one is made for
// each line. Fault only records, and the caller decides whether the line can still be used.
struct LineReader {
  const std::string& path;
  int line;
  Messages& messages;

  void Fault(int column, const std::string& text) const {
    messages.push_back(path + ":" + std::to_string(line) + ":" + std::to_string(column) +
                       ": error: " + text);
  }
};

// Binary mode keeps the bytes as they are, so the '\r' of a CRLF ending is removed by hand. False
// means that the file could not be opened; the callers then return at once, which avoids a
// missing-id message for every id.
bool ReadLines(const std::string& path, std::vector<std::string>& lines, Messages& messages) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    messages.push_back(path + ": error: cannot be read");
    return false;
  }
  std::string line;
  while (std::getline(file, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return true;
}

// '#' counts only as the first non-blank character; later in a line it is ordinary text.
bool IsBlankOrComment(const std::string& line) {
  const std::size_t first = line.find_first_not_of(" \t");
  return first == std::string::npos || line[first] == '#';
}

std::string CodePointName(int codePoint) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(codePoint));
  return name;
}

// Decodes one UTF-8 character at position; returns its code point and advances position,
// or -1 for a malformed sequence (position then skips the bad byte).
int DecodeUtf8(const std::string& text, std::size_t& position) {
  // The lead byte is consumed before it is checked, so each call moves at least one byte and the
  // caller's loop cannot stall.
  const unsigned char lead = static_cast<unsigned char>(text[position++]);
  if (lead < 0x80) return lead;
  int length;
  int codePoint;
  if ((lead & 0xE0) == 0xC0) {
    length = 1;
    codePoint = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 2;
    codePoint = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 3;
    codePoint = lead & 0x07;
  } else {
    return -1;
  }
  for (int i = 0; i < length; ++i) {
    if (position >= text.size()) return -1;
    const unsigned char next = static_cast<unsigned char>(text[position]);
    // A byte that does not continue the sequence is left unread and starts the next character.
    // After a lone E2, a closing quote is therefore still seen as the closing quote.
    if ((next & 0xC0) != 0x80) return -1;
    codePoint = (codePoint << 6) | (next & 0x3F);
    ++position;
  }
  // Indexed by the number of continuation bytes, to reject overlong forms: C0 80 decodes to 0,
  // which is below 0x80.
  static constexpr int SMALLEST[4] = {0, 0x80, 0x800, 0x10000};
  if (codePoint < SMALLEST[length] || codePoint > 0x10FFFF) return -1;
  return codePoint;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The code of an escape after the backslash, advancing position; -1 for a bad escape.
int ReadEscape(const std::string& text, std::size_t& position) {
  if (position >= text.size()) return -1;
  const char c = text[position++];
  switch (c) {
    case 'n': return 10;
    case 't': return 9;
    case 'v': return 11;
    case 'b': return 8;
    case 'r': return 13;
    case 'f': return 12;
    case '\\': return '\\';
    case '"': return '"';
    case 'x': {
      // Takes exactly two digits, so a digit after them is plain text: \x1F2 is code 31 and then
      // the character 2.
      if (position + 2 > text.size()) return -1;
      const int high = HexDigit(text[position]);
      const int low = HexDigit(text[position + 1]);
      if (high < 0 || low < 0) return -1;
      position += 2;
      const int code = high * 16 + low;
      // Zero would end the text early for a reader that stops at the terminator; codes from 32 up
      // are refused here as well.
      return code >= 1 && code < 32 ? code : -1;
    }
    default: return -1;
  }
}

// Reads the quoted text that starts after the opening quote at position; false after a
// fault (reported).
bool ReadQuotedText(const LineReader& reader, const std::string& line, std::size_t position,
                    const TextFileRules& rules, std::string& bytes) {
  // Faults inside the text clear ok but reading goes on, so one run can report several of them.
  bool ok = true;
  int column = static_cast<int>(position);  // characters before position, all ASCII
  while (true) {
    if (position >= line.size()) {
      reader.Fault(column + 1, "text without its closing quote");
      return false;
    }
    ++column;
    const char c = line[position];
    if (c == '"') {
      ++position;
      break;
    }
    if (c == '\\') {
      const std::size_t start = position++;
      const int code = ReadEscape(line, position);
      const int columnOfEscape = column;
      // The loop has already counted the backslash, so only the rest is added: 1 for \n, 3 for
      // \x0A.
      column += static_cast<int>(position - start) - 1;
      if (code < 0) {
        reader.Fault(columnOfEscape, "bad escape; use \\n \\t \\v \\b \\r \\f \\xNN (01..1F) \\\\ or \\\"");
        ok = false;
        continue;
      }
      bytes.push_back(static_cast<char>(code));
      continue;
    }
    const int codePoint = DecodeUtf8(line, position);
    if (codePoint < 0) {
      reader.Fault(column, "not UTF-8");
      ok = false;
      continue;
    }
    if (codePoint < 32) {
      reader.Fault(column, "control character " + CodePointName(codePoint) +
                               " must be written as an escape");
      ok = false;
      continue;
    }
    const int byte = UnicodeToCodePage(codePoint, rules.russian);
    if (byte < 0) {
      reader.Fault(column, "character " + CodePointName(codePoint) +
                               " cannot be shown by the font in " + rules.languageName);
      ok = false;
      continue;
    }
    bytes.push_back(static_cast<char>(byte));
  }
  const std::size_t rest = line.find_first_not_of(" \t", position);
  if (rest != std::string::npos) {
    reader.Fault(static_cast<int>(rest) + 1, "text after the closing quote");
    return false;
  }
  return ok;
}

}  // namespace

namespace {

// With the default second range 1..0 no id can pass the second half.
bool InRules(const TextFileRules& rules, std::uint32_t id) {
  return (id >= rules.firstId && id <= rules.lastId) || (id >= rules.laterFirstId && id <= rules.laterLastId);
}

}  // namespace

bool MayExceedDrawnLimit(std::uint32_t id) {
  return id == INTERRUPTED_TEST_QUESTION ||
         (id >= FIRST_MAIN_MENU_BODY && id <= LAST_MAIN_MENU_BODY) || (id >= FIRST_HELP_PAGE && id <= LAST_HELP_PAGE);
}

// Adds to texts without clearing it, so that Generate can put a language file and its help file
// into one map. Only the ranges in rules are searched for missing ids.
void ReadTextFile(const std::string& path, const TextFileRules& rules,
                  std::map<std::uint32_t, SourceText>& texts, Messages& messages) {
  std::vector<std::string> lines;
  if (!ReadLines(path, lines, messages)) return;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const LineReader reader{path, static_cast<int>(i) + 1, messages};
    if (IsBlankOrComment(line)) continue;
    std::size_t position = 0;
    while (position < line.size() && line[position] >= '0' && line[position] <= '9') ++position;
    // At most six digits keep the conversion below far from overflowing 32 bits.
    if (position == 0 || position > 6) {
      reader.Fault(1, "expected a decimal id at the start of the line");
      continue;
    }
    const std::uint32_t id = static_cast<std::uint32_t>(std::stoul(line.substr(0, position)));
    // Position never exceeds the line length, so compare cannot throw; a line that ends after the
    // id simply compares unequal.
    if (line.compare(position, 2, " \"") != 0) {
      reader.Fault(static_cast<int>(position) + 1,
                   "expected one space and the text in double quotes after the id");
      continue;
    }
    std::string bytes;
    // A line dropped here stores nothing, so its id is also reported as missing unless another
    // line supplies it.
    if (!ReadQuotedText(reader, line, position + 2, rules, bytes)) continue;
    if (!InRules(rules, id)) {
      std::string ranges = std::to_string(rules.firstId) + ".." + std::to_string(rules.lastId);
      if (rules.laterFirstId <= rules.laterLastId) {
        ranges += ", " + std::to_string(rules.laterFirstId) + ".." + std::to_string(rules.laterLastId);
      }
      reader.Fault(1, "id " + std::to_string(id) + " does not belong in this file (ids " + ranges + ")");
      continue;
    }
    const auto found = texts.find(id);
    if (found != texts.end()) {
      reader.Fault(1, "duplicate id " + std::to_string(id) + " (first at line " +
                          std::to_string(found->second.line) + ")");
      continue;
    }
    // The text is still stored after this fault, which avoids a second message calling the id
    // missing.
    if (bytes.size() > DRAWN_TEXT_LIMIT && !MayExceedDrawnLimit(id)) {
      reader.Fault(1, "text of id " + std::to_string(id) + " is " +
                          std::to_string(bytes.size()) + " bytes; a drawn text has at most " +
                          std::to_string(DRAWN_TEXT_LIMIT));
    }
    texts[id] = SourceText{bytes, reader.line};
  }
  for (std::uint32_t id = rules.firstId; id <= rules.lastId; ++id)
    if (texts.find(id) == texts.end())
      messages.push_back(path + ": error: missing id " + std::to_string(id));
  for (std::uint32_t id = rules.laterFirstId; id <= rules.laterLastId; ++id)
    if (texts.find(id) == texts.end())
      messages.push_back(path + ": error: missing id " + std::to_string(id));
}

void ReadIdNames(const std::string& path, std::uint32_t count,
                 std::map<std::uint32_t, std::string>& names, Messages& messages) {
  std::vector<std::string> lines;
  if (!ReadLines(path, lines, messages)) return;
  // regex_match has to cover the whole line, so anything but blanks after the name is a fault.
  static const std::regex LINE("([0-9]{1,6}) ([A-Z][A-Z0-9_]*)[ \t]*");
  std::map<std::string, int> lineOfName;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const LineReader reader{path, static_cast<int>(i) + 1, messages};
    if (IsBlankOrComment(lines[i])) continue;
    std::smatch match;
    if (!std::regex_match(lines[i], match, LINE)) {
      reader.Fault(1, "expected `<id> <NAME>` with a name in upper case and underscores");
      continue;
    }
    const std::uint32_t id = static_cast<std::uint32_t>(std::stoul(match[1].str()));
    const std::string name = match[2].str();
    if (id >= count) {
      reader.Fault(1, "id " + std::to_string(id) + " outside 0.." + std::to_string(count - 1));
      continue;
    }
    if (names.count(id) != 0) {
      reader.Fault(1, "duplicate id " + std::to_string(id));
      continue;
    }
    // Each name becomes an STR_ constant in the generated string_ids.h, where a second use would
    // be a redefinition.
    const auto earlier = lineOfName.find(name);
    if (earlier != lineOfName.end()) {
      reader.Fault(static_cast<int>(match.position(2)) + 1,
                   "name " + name + " already used at line " + std::to_string(earlier->second));
      continue;
    }
    lineOfName[name] = reader.line;
    names[id] = name;
  }
  // TextsSource calls names.at for every id, which throws on a gap; Generate stops on these
  // messages before it gets there.
  for (std::uint32_t id = 0; id < count; ++id)
    if (names.count(id) == 0) messages.push_back(path + ": error: missing id " + std::to_string(id));
}
