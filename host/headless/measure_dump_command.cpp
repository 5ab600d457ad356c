/*
 * Turns the measurement state into plain text for a key script's dump commands. Each command
 * formats the instrument's global buffers and parameters as they stand at that moment, without
 * changing them, and hands the finished text to WriteFileAtomically. Setting names and values are
 * looked up in English whatever language the instrument shows, so dumps made in different
 * languages can be compared.
 */
#include "host/headless/measure_dump_command.h"

#include <cstdio>

#include "gfx/string_table.h"
#include "host/headless/png_writer.h"
#include "measure_model/cursor_marker.h"
#include "measure_model/distance_scale.h"
#include "measure/screen_layout.h"
#include "measure_model/selected_param.h"
#include "measure_model/trace_buffers.h"
#include "measure_model/zoom_window.h"
#include "params/param_ids.h"

namespace {

constexpr int kEnglish = 0;

// Gives null for an unknown name and also for "raw", whose 16-bit samples are not a Trace; callers
// test for "raw" first.
const Trace* TraceNamed(const std::string& name) {
  if (name == "main") return &MainTrace;
  if (name == "second") return &SecondTrace;
  if (name == "min") return &MinEnvelope;
  if (name == "max") return &MaxEnvelope;
  return nullptr;
}

std::string English(std::uint32_t id) { return TextInLanguage(id, kEnglish); }

void Add(std::string& out, const char* name, const std::string& value) {
  out += name;
  out += '\t';
  out += value;
  out += '\n';
}

std::string Number(long value) { return std::to_string(value); }

std::string SelectedName() {
  // The two special values are no text ids, so they must be sorted out before the rest is looked
  // up as one.
  if (SelectedParam == SELECTED_NONE) return "none";
  if (SelectedParam == SELECTED_FOUND_COUNTER) return "found counter";
  return English(static_cast<std::uint32_t>(SelectedParam));
}

std::string FoundPointText(const FoundPoint& point) {
  return Number(point.cursor) + " " + English(static_cast<std::uint32_t>(point.range)) + " " +
         English(static_cast<std::uint32_t>(point.pulse)) + " " +
         English(static_cast<std::uint32_t>(point.gain));
}

}  // namespace

std::string TraceDumpText(const std::string& name) {
  std::string out;
  if (name == "raw") {
    for (std::int16_t sample : RawTrace) out += Number(sample) + "\n";
    return out;
  }
  const Trace* trace = TraceNamed(name);
  if (trace == nullptr) return out;
  // Number widens the 8-bit sample to long, so it is written as digits; appended directly it would
  // be one character.
  for (std::int8_t sample : *trace) out += Number(sample) + "\n";
  return out;
}

std::string MeasureDumpText() {
  std::string out;
  char fullScale[32];
  std::snprintf(fullScale, sizeof fullScale, "%.2f", static_cast<double>(FullScaleDistance()));
  Add(out, "mode", English(GetParam(PARAM_MODE)));
  Add(out, "range", English(GetParam(PARAM_RANGE)));
  Add(out, "full_scale_m", fullScale);
  Add(out, "trace_state", Number(TraceState));
  Add(out, "cursor", Number(Cursor));
  Add(out, "marker", Number(Marker));
  Add(out, "marker_shown", Number(MarkerShown ? 1 : 0));
  Add(out, "zoom", English(GetParam(PARAM_ZOOM)));
  Add(out, "zoom_step", Number(ZoomStep));
  Add(out, "window_start", Number(WindowStart));
  Add(out, "second_trace_shift", Number(SecondTraceShift));
  Add(out, "layout", FullScreen ? "full screen" : "normal");
  Add(out, "selected", SelectedName());
  Add(out, "found_count", Number(FoundCount));
  Add(out, "found_index", Number(FoundIndex));
  // The second bound keeps the index inside FoundPoints whatever the count says. Names count from
  // 1: FoundPoints[0] is written as found_point_1.
  for (int i = 0; i < FoundCount && i < FOUND_POINT_CAPACITY; ++i) {
    const std::string name = "found_point_" + Number(i + 1);
    Add(out, name.c_str(), FoundPointText(FoundPoints[i]));
  }
  return out;
}

int CheckDumpTrace(const ScriptLine& line, std::string& error) {
  // RunDumpTrace tests no names itself: one that is not refused here would give an empty file.
  if (line.args[0] == "raw" || TraceNamed(line.args[0]) != nullptr) return 1;
  error = "unknown trace '" + line.args[0] + "' (main, second, min, max, raw)";
  return 0;
}

int RunDumpTrace(ScriptRun&, const ScriptLine& line, std::string& error) {
  return WriteFileAtomically(line.args[1], TraceDumpText(line.args[0]), error);
}

int RunDumpMeasure(ScriptRun&, const ScriptLine& line, std::string& error) {
  return WriteFileAtomically(line.args[0], MeasureDumpText(), error);
}
