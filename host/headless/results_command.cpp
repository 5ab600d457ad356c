/*
 * Lists the occupied entries of the result directory as tab-separated text: index, state, start,
 * end, name and mode. For each entry the stored record is read into a buffer and its entries are
 * walked in place, so listing the results does not apply their parameters.
 */
#include "host/headless/results_command.h"

#include <cstdio>

#include "gfx/code_pages.h"
#include "gfx/string_table.h"
#include "host/headless/png_writer.h"
#include "params/param_sets.h"
#include "platform/nv_record.h"
#include "store/result_store.h"

namespace {

constexpr int kEnglish = 0;
constexpr std::uint16_t kResultNameTag = 1;
constexpr std::uint16_t kModeTag = 742;

std::string StateName(std::uint16_t state) {
  switch (state) {
    case RES_SAVED:
      return "SAVED";
    case RES_WRITING:
      return "WRITING";
    case RES_AUTOSAVED:
      return "AUTOSAVED";
    default:
      // A state without a name here is shown as its number.
      return std::to_string(state);
  }
}

void AppendName(std::string& out, const std::uint16_t* data, int length) {
  // Each word carries one character in its low byte; the name ends at a zero low byte or at the
  // entry's length.
  for (int i = 0; i < length && (data[i] & 0xFF) != 0; ++i) {
    const auto byte = static_cast<unsigned char>(data[i] & 0xFF);
    if (byte == '\t' || byte == '\n' || byte == '\r') {
      out.push_back(' ');
    } else {
      AppendUtf8(out, CodePageToUnicode(byte, 0));
    }
  }
}

// RESULT NAME and MODE of the record's entries, read without applying them.
void AppendNameAndMode(std::string& line, const std::uint16_t* record, int length) {
  std::string name, mode;
  // From word 2 on, entries follow one another as tag, word count and data. An entry at 2 with a
  // count of 3 has its data at 4 to 6, and the next one starts at 7.
  for (int r = 2; r + 1 < length;) {
    const int words = static_cast<std::int16_t>(record[r + 1]);
    // A negative count, or one that runs past the record, ends the walk and keeps what was found.
    // With length 10 and r at 2, at most 6 words fit.
    if (words < 0 || words > length - r - 2) break;
    if (record[r] == kResultNameTag) AppendName(name, record + r + 2, words);
    if (record[r] == kModeTag && words == 1) {
      // The mode's data word is itself a tag, translated to a text id; when that gives 0 the mode
      // column stays empty.
      const std::uint32_t id = TagToParamId(record[r + 2]);
      if (id != 0) mode = TextInLanguage(id, kEnglish);
    }
    r += 2 + words;
  }
  line += name + "\t" + mode;
}

}  // namespace

std::string ResultDumpText() {
  std::string out;
  // Static, so the buffer stays off the stack; each read reuses it, and two calls must not
  // overlap.
  static std::uint16_t record[RECORD_MAX_WORDS];
  for (int i = 0; i < RESULT_ENTRY_COUNT; ++i) {
    const ResultEntry& entry = ResultDirectory[i];
    // Free entries are skipped but the index is not renumbered, so the first column can have gaps.
    if (entry.state == RES_FREE) continue;
    char numbers[64];
    std::snprintf(numbers, sizeof numbers, "%d\t%s\t%u\t%u\t", i, StateName(entry.state).c_str(),
                  entry.start, entry.end);
    std::string line(numbers);
    int length = 0;
    const bool read = NvReadRecord(record, static_cast<std::int32_t>(entry.start),
                                   static_cast<std::int32_t>(entry.end), &length) == RECORD_OK;
    if (read && RecordType(record) == RECORD_PARAM_SET) {
      AppendNameAndMode(line, record, length);
    } else {
      // An unreadable record or one of another type still gets its line; the single tab keeps the
      // empty name and mode columns in place.
      line += "\t";
    }
    out += line + "\n";
  }
  return out;
}

int RunDumpResults(ScriptRun&, const ScriptLine& line, std::string& error) {
  return WriteFileAtomically(line.args[0], ResultDumpText(), error);
}
