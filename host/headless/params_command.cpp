/*
 * Lists the parameter table as tab-separated text and writes it to a file. Each record becomes one
 * line built in two stages: the numeric columns are formatted first, then the English name is
 * inserted among them and the displayed value appended.
 */
#include "host/headless/params_command.h"

#include <cstdint>
#include <cstdio>

#include "gfx/code_pages.h"
#include "gfx/language.h"
#include "gfx/string_table.h"
#include "host/headless/png_writer.h"
#include "params/param_table.h"
#include "params/param_values.h"

namespace {

constexpr int kEnglish = 0;

// Tabs and line breaks would break the columns: they show as spaces.
void AppendText(std::string& out, const char* text, int russian) {
  for (; *text != 0; ++text) {
    // The unsigned cast keeps bytes above 127 from turning negative before they are looked up in
    // the code page.
    const auto byte = static_cast<unsigned char>(*text);
    if (byte == '\t' || byte == '\n' || byte == '\r') {
      out.push_back(' ');
    } else {
      AppendUtf8(out, CodePageToUnicode(byte, russian));
    }
  }
}

}  // namespace

std::string ParamDumpText() {
  const int russian = LanguageIndex() == 1 ? 1 : 0;
  std::string out;
  // The table ends at the first record with id 0, or at its capacity when it is full.
  for (int i = 0; i < PARAM_TABLE_CAPACITY && ParamTable[i].id != 0; ++i) {
    const ParamDef& p = ParamTable[i];
    char number[64];
    const std::uint32_t type = ParamTypeOf(p);
    if (type == PT_FIXED) {
      // Fixed-point values are the low 16 bits read as signed: 65531 is written as -5.
      std::snprintf(number, sizeof number, "%d\t%d\t%u\t%u\t%d\t", i, static_cast<int>(p.id),
                    type, ParamAccessOf(p), static_cast<int>(static_cast<std::int16_t>(p.value)));
    } else {
      std::snprintf(number, sizeof number, "%d\t%d\t%u\t%u\t%u\t", i, static_cast<int>(p.id),
                    type, ParamAccessOf(p), p.value);
    }
    // Index and id, then the English name, then the codes and the value.
    std::string line(number);
    // Finds the position just after the second tab. For a line starting "3", tab, "17", tab, the
    // tabs are at 1 and 4, so the name goes in at 5. Inserting it later keeps a long name out of
    // the fixed-size number buffer.
    const std::size_t afterId = line.find('\t', line.find('\t') + 1) + 1;
    std::string name;
    AppendText(name, TextInLanguage(p.id, kEnglish), 0);
    line.insert(afterId, name + "\t");
    char shown[TEXT_BUFFER_BYTES];
    FormatParamValue(i, shown, sizeof shown, 1);
    AppendText(line, shown, russian);
    out += line;
    out += '\n';
  }
  return out;
}

int RunDumpParams(ScriptRun&, const ScriptLine& line, std::string& error) {
  return WriteFileAtomically(line.args[0], ParamDumpText(), error);
}
