// Turns the glyph art of font 0 (data/font/*.txt) into the C++ tables of the instrument.
//
//   font_generator --widths WIDTHS --header OUT.h --source OUT.cpp GLYPHS...
//
// The width table is the reference every screen layout is measured against, so the glyph
// files are checked against it: a glyph of the wrong width, a pixel beyond the width, a
// wrong number of rows, a missing or a duplicated glyph stops the build with the file and
// line at fault.
//
// Width file: lines "latin" or "cyrillic" choose the table; a line "CODE: W W W ..." gives
// the widths of CODE, CODE + 1, ...
// Glyph file: a line "glyph CODE width W [label]" (or "cyrillic CODE width W [label]" for
// the Russian letters 192..255) followed by exactly FONT_HEIGHT rows of '#' (pixel set)
// and '.' (pixel clear), leftmost pixel first. Blank lines and lines starting with "//"
// are ignored between glyphs.

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int FONT_HEIGHT = 11;
constexpr int MAX_WIDTH = 16;
constexpr int LATIN_COUNT = 256;
constexpr int CYRILLIC_FIRST = 192;
constexpr int CYRILLIC_COUNT = 64;
constexpr int MAX_REPORTED_ERRORS = 50;

enum TableKind { TABLE_LATIN, TABLE_CYRILLIC, TABLE_COUNT };

const char* const kTableNames[TABLE_COUNT] = {"latin", "cyrillic"};

struct Place {
  std::string file;
  int line = 0;
};

struct Glyph {
  bool defined = false;
  Place place;
  std::string label;
  std::uint16_t rows[FONT_HEIGHT] = {};
};

struct Table {
  int first = 0;
  int count = 0;
  std::vector<int> widths;        // 0 = not given
  std::vector<Place> widthPlaces;
  std::vector<Glyph> glyphs;
};

Table tables[TABLE_COUNT];
int errorCount = 0;

void Report(const Place& place, const std::string& message) {
  ++errorCount;
  if (errorCount <= MAX_REPORTED_ERRORS) {
    std::cerr << place.file << ":" << place.line << ": error: " << message << "\n";
  }
}

bool ParseNumber(const std::string& text, int& value) {
  if (text.empty() || text.size() > 5) return false;
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

std::string Trim(const std::string& text) {
  const auto begin = text.find_first_not_of(" \t\r");
  if (begin == std::string::npos) return "";
  const auto end = text.find_last_not_of(" \t\r");
  return text.substr(begin, end - begin + 1);
}

bool IsIgnorable(const std::string& line) { return line.empty() || line.rfind("//", 0) == 0; }

void InitTables() {
  tables[TABLE_LATIN].first = 0;
  tables[TABLE_LATIN].count = LATIN_COUNT;
  tables[TABLE_CYRILLIC].first = CYRILLIC_FIRST;
  tables[TABLE_CYRILLIC].count = CYRILLIC_COUNT;
  for (Table& table : tables) {
    table.widths.assign(table.count, 0);
    table.widthPlaces.assign(table.count, Place{});
    table.glyphs.assign(table.count, Glyph{});
  }
}

bool ReadLines(const std::string& file, std::vector<std::string>& lines) {
  std::ifstream in(file);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) lines.push_back(Trim(line));
  return true;
}

void ReadWidths(const std::string& file) {
  std::vector<std::string> lines;
  if (!ReadLines(file, lines)) {
    Report({file, 0}, "cannot read the width table");
    return;
  }
  Table* table = nullptr;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Place place{file, static_cast<int>(i + 1)};
    const std::string& line = lines[i];
    if (IsIgnorable(line)) continue;
    if (line == kTableNames[TABLE_LATIN] || line == kTableNames[TABLE_CYRILLIC]) {
      table = &tables[line == kTableNames[TABLE_LATIN] ? TABLE_LATIN : TABLE_CYRILLIC];
      continue;
    }
    const auto colon = line.find(':');
    int code = 0;
    if (table == nullptr || colon == std::string::npos || !ParseNumber(Trim(line.substr(0, colon)), code)) {
      Report(place, "expected \"latin\", \"cyrillic\" or \"CODE: widths...\"");
      continue;
    }
    std::istringstream words(line.substr(colon + 1));
    std::string word;
    for (; words >> word; ++code) {
      int width = 0;
      if (!ParseNumber(word, width) || width < 1 || width > MAX_WIDTH) {
        Report(place, "width \"" + word + "\" is not a number from 1 to 16");
        continue;
      }
      const int index = code - table->first;
      if (index < 0 || index >= table->count) {
        Report(place, "code " + std::to_string(code) + " is outside the table");
        continue;
      }
      if (table->widths[index] != 0) {
        Report(place, "width of code " + std::to_string(code) + " given again (first at line " +
                          std::to_string(table->widthPlaces[index].line) + ")");
        continue;
      }
      table->widths[index] = width;
      table->widthPlaces[index] = place;
    }
  }
  for (int kind = 0; kind < TABLE_COUNT; ++kind) {
    const Table& t = tables[kind];
    for (int index = 0; index < t.count; ++index) {
      if (t.widths[index] == 0) {
        Report({file, static_cast<int>(lines.size())},
               std::string("no width for ") + kTableNames[kind] + " code " + std::to_string(t.first + index));
      }
    }
  }
}

// "glyph CODE width W label" or "cyrillic CODE width W label".
bool ParseHeader(const std::string& line, TableKind& kind, int& code, int& width, std::string& label) {
  std::istringstream words(line);
  std::string keyword, codeText, widthWord, widthText;
  if (!(words >> keyword >> codeText >> widthWord >> widthText)) return false;
  if (keyword == "glyph") {
    kind = TABLE_LATIN;
  } else if (keyword == "cyrillic") {
    kind = TABLE_CYRILLIC;
  } else {
    return false;
  }
  if (widthWord != "width" || !ParseNumber(codeText, code) || !ParseNumber(widthText, width)) return false;
  std::getline(words, label);
  label = Trim(label);
  return true;
}

bool IsRow(const std::string& line) {
  return !line.empty() && line.find_first_not_of(".#") == std::string::npos;
}

void ReadGlyphRow(const Place& place, const std::string& line, int code, int width, std::uint16_t& bits) {
  if (line.size() > MAX_WIDTH) {
    Report(place, "row of glyph " + std::to_string(code) + " is longer than 16 pixels");
    return;
  }
  for (std::size_t column = 0; column < line.size(); ++column) {
    if (line[column] != '#') continue;
    if (static_cast<int>(column) >= width) {
      Report(place, "glyph " + std::to_string(code) + " has a pixel in column " + std::to_string(column) +
                        ", beyond its width " + std::to_string(width));
      return;
    }
    bits = static_cast<std::uint16_t>(bits | (0x8000u >> column));
  }
}

void ReadGlyphs(const std::string& file) {
  std::vector<std::string> lines;
  if (!ReadLines(file, lines)) {
    Report({file, 0}, "cannot read the glyph file");
    return;
  }
  std::size_t i = 0;
  while (i < lines.size()) {
    const Place place{file, static_cast<int>(i + 1)};
    const std::string line = lines[i++];
    if (IsIgnorable(line)) continue;
    TableKind kind = TABLE_LATIN;
    int code = 0, width = 0;
    std::string label;
    if (!ParseHeader(line, kind, code, width, label)) {
      Report(place, IsRow(line) ? "row outside a glyph (a glyph has exactly 11 rows)"
                                : "expected \"glyph CODE width W\" or \"cyrillic CODE width W\"");
      continue;
    }
    Glyph scratch;
    Table& table = tables[kind];
    const int index = code - table.first;
    Glyph* glyph = &scratch;
    if (index < 0 || index >= table.count) {
      Report(place, std::string("code ") + std::to_string(code) + " is outside the " + kTableNames[kind] +
                        " table");
    } else if (table.glyphs[index].defined) {
      const Place& first = table.glyphs[index].place;
      Report(place, "glyph " + std::to_string(code) + " defined again (first at " + first.file + ":" +
                        std::to_string(first.line) + ")");
    } else {
      glyph = &table.glyphs[index];
      if (table.widths[index] != 0 && table.widths[index] != width) {
        Report(place, "glyph " + std::to_string(code) + " has width " + std::to_string(width) +
                          " but the width table says " + std::to_string(table.widths[index]) + " (" +
                          table.widthPlaces[index].file + ":" + std::to_string(table.widthPlaces[index].line) +
                          ")");
      }
    }
    glyph->defined = true;
    glyph->place = place;
    glyph->label = label;
    int rows = 0;
    while (i < lines.size() && IsRow(lines[i])) {
      const Place rowPlace{file, static_cast<int>(i + 1)};
      if (rows == FONT_HEIGHT) {
        Report(rowPlace, "glyph " + std::to_string(code) + " has more than 11 rows");
      } else {
        ReadGlyphRow(rowPlace, lines[i], code, width, glyph->rows[rows]);
      }
      ++rows;
      ++i;
    }
    if (rows < FONT_HEIGHT) {
      Report(place, "glyph " + std::to_string(code) + " has " + std::to_string(rows) + " rows, needs 11");
    }
  }
}

void CheckAllGlyphsDefined(const std::string& widthFile) {
  for (int kind = 0; kind < TABLE_COUNT; ++kind) {
    const Table& table = tables[kind];
    for (int index = 0; index < table.count; ++index) {
      if (!table.glyphs[index].defined) {
        Place place = table.widthPlaces[index];
        if (place.file.empty()) place.file = widthFile;
        Report(place, std::string("no glyph for ") + kTableNames[kind] + " code " +
                          std::to_string(table.first + index));
      }
    }
  }
}

std::string Stamp(const std::string& widthFile, const std::vector<std::string>& glyphFiles,
                  const std::vector<std::string>& arguments) {
  std::string sources = widthFile, options;
  for (const std::string& file : glyphFiles) sources += ", " + file;
  for (const std::string& argument : arguments) options += " " + argument;
  return "// Generated from " + sources + " by tools/font; do not edit.\n// Options:" + options + "\n";
}

// A label may hold any UTF-8; keep it from ending the comment line.
std::string CommentSafe(const std::string& label) {
  std::string safe;
  for (char c : label) safe += (c == '\\' || c == '\n') ? ' ' : c;
  return safe;
}

void WriteTable(std::ostream& out, const char* type, const char* name, const Table& table) {
  out << "\nconst std::uint16_t " << name << "Glyphs[" << table.count << " * FONT0_HEIGHT] = {\n";
  for (int index = 0; index < table.count; ++index) {
    const Glyph& glyph = table.glyphs[index];
    out << "    // " << type << " " << (table.first + index) << " width " << table.widths[index];
    if (!glyph.label.empty()) out << " " << CommentSafe(glyph.label);
    out << "\n   ";
    for (std::uint16_t row : glyph.rows) {
      char text[16];
      std::snprintf(text, sizeof text, " 0x%04X,", row);
      out << text;
    }
    out << "\n";
  }
  out << "};\n\nconst std::uint8_t " << name << "Widths[" << table.count << "] = {";
  for (int index = 0; index < table.count; ++index) {
    out << (index % 16 == 0 ? "\n   " : "") << " " << table.widths[index] << ",";
  }
  out << "\n};\n";
}

bool WriteOutputs(const std::string& headerPath, const std::string& sourcePath, const std::string& stamp) {
  std::ofstream header(headerPath);
  header << stamp << "#pragma once\n\n#include <cstdint>\n\n"
         << "constexpr int FONT0_HEIGHT = " << FONT_HEIGHT << ";\n"
         << "constexpr int FONT0_CYRILLIC_FIRST = " << CYRILLIC_FIRST << ";\n\n"
         << "// Codes 0..255 of ENGLISH (and codes 192..255 of GERMAN, ITALIAN and FRENCH).\n"
         << "extern const std::uint16_t Font0LatinGlyphs[" << LATIN_COUNT << " * FONT0_HEIGHT];\n"
         << "extern const std::uint8_t Font0LatinWidths[" << LATIN_COUNT << "];\n"
         << "// Codes 192..255 of RUSSIAN, code page 1251 order; index = code - 192.\n"
         << "extern const std::uint16_t Font0CyrillicGlyphs[" << CYRILLIC_COUNT << " * FONT0_HEIGHT];\n"
         << "extern const std::uint8_t Font0CyrillicWidths[" << CYRILLIC_COUNT << "];\n";
  std::ofstream source(sourcePath);
  source << stamp << "#include \"gfx/font0_tables.h\"\n";
  WriteTable(source, "glyph", "Font0Latin", tables[TABLE_LATIN]);
  WriteTable(source, "cyrillic", "Font0Cyrillic", tables[TABLE_CYRILLIC]);
  return static_cast<bool>(header) && static_cast<bool>(source);
}

int Usage() {
  std::cerr << "usage: font_generator --widths FILE [--header OUT.h --source OUT.cpp] GLYPH_FILE...\n"
               "       without outputs the data is only checked\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  std::string widthFile, headerPath, sourcePath;
  std::vector<std::string> glyphFiles;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const bool hasValue = i + 1 < arguments.size();
    if (argument == "--widths" && hasValue) {
      widthFile = arguments[++i];
    } else if (argument == "--header" && hasValue) {
      headerPath = arguments[++i];
    } else if (argument == "--source" && hasValue) {
      sourcePath = arguments[++i];
    } else if (argument.rfind("--", 0) == 0) {
      return Usage();
    } else {
      glyphFiles.push_back(argument);
    }
  }
  if (widthFile.empty() || glyphFiles.empty() || headerPath.empty() != sourcePath.empty()) return Usage();

  InitTables();
  ReadWidths(widthFile);
  for (const std::string& file : glyphFiles) ReadGlyphs(file);
  CheckAllGlyphsDefined(widthFile);
  if (errorCount > 0) {
    if (errorCount > MAX_REPORTED_ERRORS) {
      std::cerr << "... and " << (errorCount - MAX_REPORTED_ERRORS) << " more errors\n";
    }
    std::cerr << "font_generator: " << errorCount << " error(s) in the font data\n";
    return 1;
  }
  if (!headerPath.empty() && !WriteOutputs(headerPath, sourcePath, Stamp(widthFile, glyphFiles, arguments))) {
    std::cerr << "font_generator: cannot write " << headerPath << " or " << sourcePath << "\n";
    return 1;
  }
  return 0;
}
