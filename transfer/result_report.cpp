/*
 * Turns the stored words of a measurement result into a StickReport and writes that report as CSV
 * or as an HTML page with SVG plots. StoredResultWords copies the words out of non-volatile
 * memory, and BuildResultReport decodes them. The parameter values are formatted through the
 * device's live parameter table, so the result's sets are loaded into it for a short time between
 * BackupParams and RestoreParams. The waveforms come straight from the trace records. ReportCsv
 * and ReportHtml need only the finished report and rely on each waveform having TRACE_LEN samples.
 */
#include "transfer/result_report.h"

#include <cmath>
#include <cstdio>

#include "gfx/code_pages.h"
#include "gfx/frame_buffer.h"
#include "gfx/language.h"
#include "gfx/string_ids.h"
#include "gfx/string_table.h"
#include "measure_model/distance_scale.h"
#include "measure_model/trace_buffers.h"
#include "params/param_ids.h"
#include "params/param_sets.h"
#include "params/param_table.h"
#include "params/param_values.h"
#include "params/setup_store.h"
#include "platform/device.h"
#include "platform/nv_record.h"
#include "store/result_store.h"

namespace {

// Words ahead of the samples in a trace record, counting the length and type words; words 4 and 5
// hold the cursor and the marker.
constexpr int kTraceHeaderWords = 6;
// Sample bytes taken from each of the four records of a waveform, 1596 in all.
constexpr int kTraceRecordBytes[4] = {500, 500, 500, 96};

// The parameters a result carries that the report leaves out: they belong to setups.
bool LeftOut(ParamId id) { return id == PARAM_SETUP_NAME || id == PARAM_TIME || id == PARAM_SETUP_TYPE; }

// Converts from the code page of the current language, where index 1 is Russian, and trims spaces
// at both ends; spaces inside the text stay.
std::string Utf8Of(const char* text) {
  std::string out;
  const int russian = LanguageIndex() == 1 ? 1 : 0;
  for (const char* c = text; *c != '\0'; ++c) {
    // Without the cast, a signed char would make the bytes from 128 up negative, and the test
    // below would drop all Cyrillic letters.
    const auto byte = static_cast<unsigned char>(*c);
    if (byte < 32) continue;
    AppendUtf8(out, CodePageToUnicode(byte, russian));
  }
  // Texts and numbers are padded with spaces for the screen.
  while (!out.empty() && out.back() == ' ') out.pop_back();
  while (!out.empty() && out.front() == ' ') out.erase(out.begin());
  return out;
}

// The buffer takes the 127 bytes of a drawn text and its terminator, so ids that may be longer,
// such as the help pages, must not be passed.
std::string TextOf(StringId id) {
  char text[128];
  GetText(text, id);
  return Utf8Of(text);
}

// Packs a palette entry as 0xRRGGBB: red 255, green 128, blue 0 gives 0xFF8000.
std::uint32_t Rgb(std::uint32_t colour) {
  const PaletteColour& c = Palette[colour];
  return (static_cast<std::uint32_t>(c.red) << 16) | (static_cast<std::uint32_t>(c.green) << 8) | c.blue;
}

// Follows the tag list up to its zero tag and formats the values now in the live table, so it has
// to run while the result's parameters are loaded.
void AddParameters(StickReport& report) {
  for (int position = 0; TagAt(position) != 0; ++position) {
    const ParamId id = TagToParamId(TagAt(position));
    const int index = FindParam(id);
    if (index < 0 || LeftOut(id) || GetParamAccess(id) == ACC_HIDDEN) continue;
    const std::uint32_t type = GetParamType(id);
    if (type == PT_ACTION || type == PT_PAGE || type == PT_ARRAY || type == PT_WORDS) continue;
    char value[64];
    FormatParamValue(index, value, sizeof value, 1);
    // A parameter's id is also the id of the text that names it.
    report.parameters.emplace_back(TextOf(static_cast<StringId>(id)), Utf8Of(value));
  }
}

// The waveforms of the trace records, four records each; the first record of the first
// waveform carries the cursor and the marker.
bool AddWaveforms(const std::vector<std::uint16_t>& words, StickReport& report) {
  static constexpr std::uint32_t kColours[4] = {COLOUR_BLACK, COLOUR_BLUE, COLOUR_GREY, COLOUR_MAROON};
  std::size_t position = 0;
  int record = 0;
  std::vector<std::int8_t> samples;
  // Two words must remain, because both the length and the type are read before the record is
  // checked further.
  while (position + 1 < words.size()) {
    const int length = static_cast<std::int16_t>(words[position]);
    // The length counts the whole record from its own first word. One that is too short or runs
    // past the data ends the read, since the next record could not be found from it.
    if (length < RECORD_MIN_WORDS || position + static_cast<std::size_t>(length) > words.size()) return false;
    // Other record types are stepped over by their length. Requiring more than the header also
    // guarantees that words 4 and 5 exist.
    if ((words[position + 1] & RECORD_TYPE_MASK) == RECORD_TRACE && length > kTraceHeaderWords) {
      const int piece = record % 4;
      if (record == 0) {
        report.cursor = static_cast<std::int16_t>(words[position + 4]);
        report.marker = static_cast<std::int16_t>(words[position + 5]);
      }
      // Stops at the end of a short record as well. Byte b lies in word 6 + b / 2, so b = 3 is the
      // high byte of word 7.
      for (int b = 0; b < kTraceRecordBytes[piece] && kTraceHeaderWords + b / 2 < length; ++b) {
        const std::uint16_t word = words[position + kTraceHeaderWords + static_cast<std::size_t>(b / 2)];
        // The low byte comes first and each byte is signed: 0x02FF gives -1, then 2.
        samples.push_back(static_cast<std::int8_t>(b % 2 == 0 ? word & 0xFF : word >> 8));
      }
      // Only a fourth record completes a waveform, so samples of an unfinished group are not
      // reported. Record 7 has piece 3 and number 1, and its label ends in " 2".
      if (piece == 3) {
        const int number = record / 4;
        StickReportWaveform waveform;
        waveform.label = TextOf(STR_FILE_RESULT_LABEL);
        if (number > 0) waveform.label += " " + std::to_string(number + 1);
        waveform.samples = std::move(samples);
        // Pads with zeros or cuts to the fixed length, because ReportCsv indexes every waveform up
        // to TRACE_LEN.
        waveform.samples.resize(TRACE_LEN);
        waveform.colour = Rgb(kColours[number % 4]);
        report.waveforms.push_back(std::move(waveform));
        // A moved-from vector has unspecified contents, so it is emptied before the next waveform.
        samples.clear();
      }
      ++record;
    }
    position += static_cast<std::size_t>(length);
  }
  // -1 stands for no position, and AppendPlot then draws no line.
  if (report.cursor < 0 || report.cursor >= TRACE_LEN) report.cursor = -1;
  if (report.marker < 0 || report.marker >= TRACE_LEN) report.marker = -1;
  return !report.waveforms.empty();
}

// Loads the leading parameter sets into the live table and stops at the first record of another
// type. It overwrites current values, so the caller must have backed them up.
void ApplyParameterSets(const std::vector<std::uint16_t>& words) {
  std::size_t position = 0;
  while (position + 1 < words.size()) {
    const int length = static_cast<std::int16_t>(words[position]);
    if (length < RECORD_MIN_WORDS || position + static_cast<std::size_t>(length) > words.size()) return;
    if ((words[position + 1] & RECORD_TYPE_MASK) != RECORD_PARAM_SET) return;
    DeserializeParams(words.data() + position, length);
    position += static_cast<std::size_t>(length);
  }
}

// The decimal sign follows the C locale, which has to use a point: a comma would split CSV fields
// and SVG coordinates.
std::string Fixed(double value, int decimals) {
  char text[48];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// Quotes a field only when it needs it and doubles the quotes inside: 5" cable, long becomes "5""
// cable, long".
std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\n") == std::string::npos) return text;
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + '"';
}

// Apostrophes pass unchanged, so the result must not go into a single-quoted attribute.
std::string HtmlText(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// The mask keeps the number to six digits, which with '#' and the terminator fill the buffer
// exactly.
std::string Hex(std::uint32_t rgb) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06X", rgb & 0xFFFFFF);
  return text;
}

void AppendPlot(std::string& out, const StickReport& report, const StickReportWaveform& waveform) {
  constexpr int kWidth = 800;
  constexpr int kHeight = 240;
  constexpr int kLeft = 10;
  constexpr int kTop = 10;
  constexpr int kPlotWidth = kWidth - 2 * kLeft;
  // Of the 50 left over, 10 lie above the frame and 40 below it, where the scale numbers (y 214)
  // and the heading (y 230) go.
  constexpr int kPlotHeight = kHeight - 50;
  const auto count = static_cast<int>(waveform.samples.size());
  // Sample 0 falls on the left edge, x 10, and the last one on the right edge, x 790. It needs at
  // least two samples, or the division is by zero.
  const auto xOf = [&](double sample) { return kLeft + sample * kPlotWidth / (count - 1); };
  // Zero lies at y 105 and larger values go up. -128 comes to y 198, two units inside the frame.
  const auto yOf = [&](double value) { return kTop + kPlotHeight / 2.0 - value * (kPlotHeight / 2.0 - 2) / 128.0; };
  out += "<h2>" + HtmlText(waveform.label) + "</h2>\n";
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(kWidth) + "\" height=\"" +
         std::to_string(kHeight) + "\" viewBox=\"0 0 " + std::to_string(kWidth) + " " + std::to_string(kHeight) +
         "\" font-family=\"sans-serif\" font-size=\"11\">\n";
  out += "<rect x=\"" + std::to_string(kLeft) + "\" y=\"" + std::to_string(kTop) + "\" width=\"" +
         std::to_string(kPlotWidth) + "\" height=\"" + std::to_string(kPlotHeight) +
         "\" fill=\"#FFFFFF\" stroke=\"#000000\"/>\n";
  const double step = ReportScaleStep(report);
  // Enough decimals for the first digit of the step: 0.5 needs 1, 0.05 needs 2.
  const int decimals = step >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(step)));
  out += "<g class=\"scale\" stroke=\"#C0C0C0\">\n";
  // Collected apart and added after the group closes, since the numbers would otherwise inherit
  // its grey stroke.
  std::string labels;
  // The small margin keeps the line at full scale when repeated adding has rounded slightly
  // upwards. A full scale of zero draws no lines and so is never divided by.
  for (double metres = 0; report.fullScaleMetres > 0 && metres <= report.fullScaleMetres * 1.0001; metres += step) {
    const double x = kLeft + metres / report.fullScaleMetres * kPlotWidth;
    out += "<line x1=\"" + Fixed(x, 1) + "\" y1=\"" + std::to_string(kTop) + "\" x2=\"" + Fixed(x, 1) + "\" y2=\"" +
           std::to_string(kTop + kPlotHeight) + "\"/>\n";
    labels += "<text x=\"" + Fixed(x, 1) + "\" y=\"" + std::to_string(kTop + kPlotHeight + 14) +
              "\" text-anchor=\"middle\">" + Fixed(metres, decimals) + "</text>\n";
  }
  out += "</g>\n" + labels;
  out += "<text x=\"" + std::to_string(kLeft + kPlotWidth) + "\" y=\"" + std::to_string(kTop + kPlotHeight + 30) +
         "\" text-anchor=\"end\">" + HtmlText(report.distanceHeading) + "</text>\n";
  out += "<polyline class=\"waveform\" fill=\"none\" stroke=\"" + Hex(waveform.colour) + "\" points=\"";
  for (int i = 0; i < count; ++i) {
    out += Fixed(xOf(i), 1) + "," + Fixed(yOf(waveform.samples[static_cast<std::size_t>(i)]), 1) + " ";
  }
  out += "\"/>\n";
  // Called after the polyline because SVG paints later elements on top; the cursor comes last and
  // covers a marker on the same sample.
  const auto vertical = [&](int sample, std::uint32_t colour, const std::string& label, const char* name) {
    if (sample < 0 || sample >= count) return;
    const std::string x = Fixed(xOf(sample), 1);
    out += "<line class=\"" + std::string(name) + "\" x1=\"" + x + "\" y1=\"" + std::to_string(kTop) + "\" x2=\"" +
           x + "\" y2=\"" + std::to_string(kTop + kPlotHeight) + "\" stroke=\"" + Hex(colour) +
           "\" stroke-width=\"1.5\"><title>" + HtmlText(label) + " " + Fixed(SampleMetres(report, sample), 1) +
           " m</title></line>\n";
  };
  vertical(report.marker, report.markerColour, report.markerLabel, "marker");
  vertical(report.cursor, report.cursorColour, report.cursorLabel, "cursor");
  out += "</svg>\n";
}

}  // namespace

// Spreads the samples evenly, so sample 0 is at 0 and sample TRACE_LEN - 1 exactly at full scale.
double SampleMetres(const StickReport& report, int sample) {
  return report.fullScaleMetres * sample / (TRACE_LEN - 1);
}

double SampleSeconds(const StickReport& report, int sample) {
  return report.timeWindowSeconds * sample / (TRACE_LEN - 1);
}

// The index is not checked and must be a valid place in ResultDirectory. The end is exclusive:
// start 100 and end 160 give 60 words. An empty vector means a free entry or a range that cannot
// be read.
std::vector<std::uint16_t> StoredResultWords(int index) {
  const ResultEntry& entry = ResultDirectory[index];
  if (entry.state == RES_FREE || entry.end <= entry.start || entry.end > static_cast<std::uint32_t>(NV_RESULT_DATA_END)) {
    return {};
  }
  std::vector<std::uint16_t> words(entry.end - entry.start);
  NvRead(words.data(), static_cast<std::int32_t>(entry.start), static_cast<std::int32_t>(words.size()));
  return words;
}

// Returns false if a record is malformed or no waveform is complete; the names, headings and
// parameters are filled in even then.
bool BuildResultReport(const std::vector<std::uint16_t>& words, StickReport& report) {
  report = StickReport{};
  // From here to RestoreParams the live table holds the result's settings. An early return in
  // between would leave them in force on the device.
  BackupParams();
  ApplyParameterSets(words);
  const char* name = GetParamText(PARAM_RESULT_NAME);
  report.resultName = name != nullptr ? Utf8Of(name) : std::string();
  if (report.resultName.empty()) report.resultName = TextOf(STR_NO_NAME);
  report.title = TextOf(STR_FILE_VELKARO_RESULT);
  report.timeHeading = TextOf(STR_TIME_SECONDS);
  report.distanceHeading = TextOf(STR_DISTANCE_METRES);
  report.cursorLabel = TextOf(STR_CURSOR_LABEL);
  report.markerLabel = TextOf(STR_MARKER_LABEL);
  report.cursorColour = Rgb(COLOUR_RED);
  report.markerColour = Rgb(COLOUR_DARK_GREEN);
  // Asked for while the result's parameters are loaded, so that the scales belong to the result
  // and not to the present settings.
  report.fullScaleMetres = FullScaleDistance();
  report.timeWindowSeconds = TimeWindow();
  AddParameters(report);
  RestoreParams();
  return AddWaveforms(words, report);
}

// Writes the title, one line for each parameter, a blank line, the column headings and then a row
// for each sample with one column per waveform.
std::string ReportCsv(const StickReport& report) {
  std::string out = CsvField(report.title) + "\n";
  for (const auto& [name, value] : report.parameters) out += CsvField(name) + "," + CsvField(value) + "\n";
  out += "\n" + CsvField(report.timeHeading) + "," + CsvField(report.distanceHeading);
  for (const StickReportWaveform& waveform : report.waveforms) out += "," + CsvField(waveform.label);
  out += "\n";
  for (int i = 0; i < TRACE_LEN; ++i) {
    // Twelve decimals resolve a picosecond and three a millimetre.
    out += Fixed(SampleSeconds(report, i), 12) + "," + Fixed(SampleMetres(report, i), 3);
    for (const StickReportWaveform& waveform : report.waveforms) {
      // to_string widens the 8-bit sample to an integer, so it is written as a number and not as a
      // character.
      out += "," + std::to_string(waveform.samples[static_cast<std::size_t>(i)]);
    }
    out += "\n";
  }
  return out;
}

// Styles and plots are written into the page itself, so it can be opened without other files. The
// declared charset matches the UTF-8 made by Utf8Of.
std::string ReportHtml(const StickReport& report) {
  std::string out =
      "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" + HtmlText(report.title) + " - " +
      HtmlText(report.resultName) +
      "</title>\n<style>body{font-family:sans-serif;margin:16px;color:#000;background:#fff}"
      "table{border-collapse:collapse;margin-bottom:8px}td{border:1px solid #999;padding:1px 6px;font-size:12px}"
      "h1{font-size:20px;margin:0}h2{font-size:14px;margin:10px 0 2px}</style>\n</head>\n<body>\n";
  out += "<h1>" + HtmlText(report.title) + "</h1>\n<p>" + HtmlText(report.resultName) + "</p>\n<table>\n";
  for (const auto& [name, value] : report.parameters) {
    out += "<tr><td>" + HtmlText(name) + "</td><td>" + HtmlText(value) + "</td></tr>\n";
  }
  out += "</table>\n";
  for (const StickReportWaveform& waveform : report.waveforms) AppendPlot(out, report, waveform);
  out += "</body>\n</html>\n";
  return out;
}
