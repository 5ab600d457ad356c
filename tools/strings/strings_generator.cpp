// Builds the instrument's text table from data/strings and checks it on the way:
//
//   strings_generator --source <data/strings> --output <generated/gfx>
//       reads ids.txt, <lang>.txt (ids 0..401 and 432..433) and help_<lang>.txt (ids 402..431) for
//       lang = en ru de it fr and writes string_texts.{h,cpp} and string_ids.h;
//   strings_generator --check <file> --language <lang> [--help-pages]
//       only checks one text file (ids 0..401 and 432..433, or 402..431 with --help-pages).
//
// Any fault in the data is reported as "file:line:column: error: ..." and fails the run.

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "tools/strings/text_file.h"

namespace {

constexpr std::uint32_t TEXT_COUNT = 434;
constexpr std::uint32_t FIRST_HELP_PAGE = 402;
// The texts added after the help pages live in the language files with ids 0..401.
constexpr std::uint32_t FIRST_LATER_TEXT = 432;

struct Language {
  const char* code;
  const char* name;
  int russian;
};

// In the order of the language index (LANGUAGE value - 245).
constexpr Language LANGUAGES[] = {
    {"en", "English", 0}, {"ru", "Russian", 1}, {"de", "German", 0},
    {"it", "Italian", 0}, {"fr", "French", 0},
};
constexpr int LANGUAGE_TOTAL = 5;

using TextMap = std::map<std::uint32_t, SourceText>;

int Fail(const Messages& messages) {
  for (const std::string& message : messages) std::fprintf(stderr, "%s\n", message.c_str());
  std::fprintf(stderr, "strings_generator: %zu error(s)\n", messages.size());
  return 1;
}

int Usage() {
  std::fprintf(stderr,
               "usage: strings_generator --source DIR --output DIR\n"
               "       strings_generator --check FILE --language en|ru|de|it|fr [--help-pages]\n");
  return 2;
}

const Language* FindLanguage(const std::string& code) {
  for (const Language& language : LANGUAGES)
    if (code == language.code) return &language;
  return nullptr;
}

TextFileRules RulesFor(const Language& language, bool helpPages) {
  if (helpPages) return TextFileRules{FIRST_HELP_PAGE, FIRST_LATER_TEXT - 1, language.russian, language.name};
  return TextFileRules{0, FIRST_HELP_PAGE - 1, language.russian, language.name, FIRST_LATER_TEXT, TEXT_COUNT - 1};
}

// A C++ string literal of the bytes: printable ASCII as it is, everything else in octal
// (three digits, so a following digit never joins the escape).
std::string Literal(const std::string& bytes) {
  std::string literal = "\"";
  for (const char c : bytes) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte == '"' || byte == '\\' || byte == '?') {
      literal += '\\';
      literal += c;
    } else if (byte >= 32 && byte < 127) {
      literal += c;
    } else {
      char octal[8];
      std::snprintf(octal, sizeof octal, "\\%03o", byte);
      literal += octal;
    }
  }
  return literal + "\"";
}

std::string Stamp(const char* sources) {
  return std::string("// Generated from ") + sources +
         " by tools/strings/strings_generator; do not edit.\n"
         "// Options: languages en ru de it fr (language index order); RUSSIAN in code page 1251,\n"
         "// the others in code page 1252; drawn texts at most 127 bytes (all but 278, 385..387, 402..431).\n";
}

bool WriteFile(const std::string& path, const std::string& content, Messages& messages) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << content;
  if (!file) {
    messages.push_back(path + ": error: cannot be written");
    return false;
  }
  return true;
}

std::string TextsHeader() {
  return Stamp("data/strings/<lang>.txt and help_<lang>.txt") +
         "#pragma once\n\n"
         "#include <cstdint>\n\n"
         "#include \"gfx/language.h\"\n"
         "#include \"gfx/string_table.h\"\n\n"
         "// Row = StringId, column = language index; texts in the language's code page.\n"
         "extern const char* const STRING_TEXTS[STRING_COUNT][LANGUAGE_COUNT];\n"
         "// Length in bytes of each text, without the terminator.\n"
         "extern const std::uint16_t STRING_LENGTHS[STRING_COUNT][LANGUAGE_COUNT];\n";
}

std::string TextsSource(const TextMap (&texts)[LANGUAGE_TOTAL],
                        const std::map<std::uint32_t, std::string>& names) {
  std::ostringstream out;
  out << Stamp("data/strings/<lang>.txt and help_<lang>.txt") << "\n"
      << "#include \"gfx/string_texts.h\"\n\n"
      << "static_assert(STRING_COUNT == " << TEXT_COUNT << " && LANGUAGE_COUNT == " << LANGUAGE_TOTAL
      << ");\n\n"
      << "const char* const STRING_TEXTS[STRING_COUNT][LANGUAGE_COUNT] = {\n";
  for (std::uint32_t id = 0; id < TEXT_COUNT; ++id) {
    out << "    // " << id << " " << names.at(id) << "\n    {";
    for (int language = 0; language < LANGUAGE_TOTAL; ++language)
      out << (language ? ",\n     " : "") << Literal(texts[language].at(id).bytes);
    out << "},\n";
  }
  out << "};\n\nconst std::uint16_t STRING_LENGTHS[STRING_COUNT][LANGUAGE_COUNT] = {\n";
  for (std::uint32_t id = 0; id < TEXT_COUNT; ++id) {
    out << "    {";
    for (int language = 0; language < LANGUAGE_TOTAL; ++language)
      out << (language ? ", " : "") << texts[language].at(id).bytes.size();
    out << "},\n";
  }
  out << "};\n";
  return out.str();
}

std::string IdsHeader(const std::map<std::uint32_t, std::string>& names) {
  std::ostringstream out;
  out << Stamp("data/strings/ids.txt") << "#pragma once\n\n#include <cstdint>\n\n"
      << "using StringId = std::uint32_t;\n\n";
  for (const auto& [id, name] : names) out << "constexpr StringId STR_" << name << " = " << id << ";\n";
  return out.str();
}

int Generate(const std::string& source, const std::string& output) {
  Messages messages;
  std::map<std::uint32_t, std::string> names;
  ReadIdNames(source + "/ids.txt", TEXT_COUNT, names, messages);
  TextMap texts[LANGUAGE_TOTAL];
  for (int i = 0; i < LANGUAGE_TOTAL; ++i) {
    const Language& language = LANGUAGES[i];
    ReadTextFile(source + "/" + language.code + ".txt", RulesFor(language, false), texts[i], messages);
    ReadTextFile(source + "/help_" + language.code + ".txt", RulesFor(language, true), texts[i],
                 messages);
  }
  if (!messages.empty()) return Fail(messages);
  WriteFile(output + "/string_texts.h", TextsHeader(), messages);
  WriteFile(output + "/string_texts.cpp", TextsSource(texts, names), messages);
  WriteFile(output + "/string_ids.h", IdsHeader(names), messages);
  return messages.empty() ? 0 : Fail(messages);
}

int Check(const std::string& file, const Language& language, bool helpPages) {
  Messages messages;
  TextMap texts;
  ReadTextFile(file, RulesFor(language, helpPages), texts, messages);
  return messages.empty() ? 0 : Fail(messages);
}

}  // namespace

int main(int argc, char** argv) {
  std::string source, output, check, languageCode;
  bool helpPages = false;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    const bool hasValue = i + 1 < argc;
    if (option == "--source" && hasValue) source = argv[++i];
    else if (option == "--output" && hasValue) output = argv[++i];
    else if (option == "--check" && hasValue) check = argv[++i];
    else if (option == "--language" && hasValue) languageCode = argv[++i];
    else if (option == "--help-pages") helpPages = true;
    else return Usage();
  }
  if (!check.empty()) {
    const Language* language = FindLanguage(languageCode);
    return language != nullptr ? Check(check, *language, helpPages) : Usage();
  }
  if (source.empty() || output.empty()) return Usage();
  return Generate(source, output);
}
