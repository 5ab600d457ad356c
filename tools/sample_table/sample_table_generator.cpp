// The recorded waveform: data/waveform/sample_table.txt -> generated/measure/sample_table_data.cpp.
//
//   sample_table --source data/waveform/sample_table.txt --output DIR   (run by the build)
//   sample_table --synthesise data/waveform/sample_table.txt            (run by hand)
//
// The data file holds one "index value" pair a line, indices 0..1595 in order; '#' starts a
// comment. The build refuses a file with a missing, repeated or out-of-order index, a value
// outside -32768..32767 or anything else on a line, naming file and line. --synthesise
// writes the file from the formula in sample_synthesis.cpp.

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/sample_table/sample_synthesis.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: sample_table --source FILE --output DIR\n"
               "       sample_table --synthesise FILE\n");
  return 2;
}

int Synthesise(const char* path) {
  std::FILE* out = std::fopen(path, "w");
  if (out == nullptr) {
    std::fprintf(stderr, "sample_table: cannot write %s: %s\n", path, std::strerror(errno));
    return 1;
  }
  std::fprintf(out,
               "# The recorded reflection of an open-ended cable: one \"index value\" a line.\n"
               "# Written by tools/sample_table (sample_table --synthesise); the formula is in\n"
               "# tools/sample_table/sample_synthesis.cpp. Display value = (value + %d) >> 8.\n",
               SAMPLE_TABLE_OFFSET);
  const auto table = SynthesiseSampleTable();
  for (int i = 0; i < SAMPLE_COUNT; ++i) std::fprintf(out, "%d %d\n", i, table[i]);
  return std::fclose(out) == 0 ? 0 : 1;
}

bool ParseInteger(const std::string& word, long& value) {
  if (word.empty()) return false;
  char* end = nullptr;
  errno = 0;
  value = std::strtol(word.c_str(), &end, 10);
  return errno == 0 && *end == '\0';
}

int Fail(const char* path, int line, const char* what) {
  std::fprintf(stderr, "%s:%d: %s\n", path, line, what);
  return 1;
}

int Generate(const char* source, const std::string& outputDir) {
  std::ifstream in(source);
  if (!in) {
    std::fprintf(stderr, "sample_table: cannot read %s\n", source);
    return 1;
  }
  std::vector<long> values;
  std::string text;
  int line = 0;
  while (std::getline(in, text)) {
    ++line;
    const auto hash = text.find('#');
    if (hash != std::string::npos) text.erase(hash);
    std::istringstream words(text);
    std::string indexWord, valueWord, extra;
    if (!(words >> indexWord)) continue;
    long index = 0, value = 0;
    if (!(words >> valueWord) || (words >> extra) || !ParseInteger(indexWord, index) ||
        !ParseInteger(valueWord, value)) {
      return Fail(source, line, "expected \"index value\"");
    }
    if (index != static_cast<long>(values.size())) {
      return Fail(source, line, "index out of order (each of 0..1595 once, in order)");
    }
    if (index >= SAMPLE_COUNT) return Fail(source, line, "more than 1596 samples");
    if (value < -32768 || value > 32767) return Fail(source, line, "value outside -32768..32767");
    values.push_back(value);
  }
  if (static_cast<int>(values.size()) != SAMPLE_COUNT) {
    return Fail(source, line, "fewer than 1596 samples");
  }
  const std::string path = outputDir + "/sample_table_data.cpp";
  std::FILE* out = std::fopen(path.c_str(), "w");
  if (out == nullptr) {
    std::fprintf(stderr, "sample_table: cannot write %s\n", path.c_str());
    return 1;
  }
  std::fprintf(out,
               "// Generated from data/waveform/sample_table.txt by tools/sample_table "
               "(--source --output); do not edit.\n"
               "#include \"measure_model/sample_table.h\"\n\n"
               "const std::int16_t SampleTable[TRACE_LEN] = {\n");
  for (int i = 0; i < SAMPLE_COUNT; ++i) {
    std::fprintf(out, "%s%ld,%s", i % 12 == 0 ? "    " : " ", values[i],
                 i % 12 == 11 || i == SAMPLE_COUNT - 1 ? "\n" : "");
  }
  std::fprintf(out, "};\n");
  return std::fclose(out) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--synthesise") == 0) return Synthesise(argv[2]);
  if (argc == 5 && std::strcmp(argv[1], "--source") == 0 && std::strcmp(argv[3], "--output") == 0) {
    return Generate(argv[2], argv[4]);
  }
  return Usage();
}
