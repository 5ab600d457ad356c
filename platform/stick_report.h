#pragma once

// A stored result as a report page, in terms every output format can draw: the title, the
// parameters as name and value lines, and each waveform with its distance scale, cursor
// and marker. The instrument fills it in its current language; the CSV and HTML writers
// and the hosts' PDF writer read it. Texts are UTF-8.

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

struct StickReportWaveform {
  std::string label;
  std::vector<std::int8_t> samples;  // from the launch instant to the end of the window
  std::uint32_t colour;              // 0xRRGGBB
};

struct StickReport {
  std::string title;          // "VELKARO result"
  std::string resultName;
  std::vector<std::pair<std::string, std::string>> parameters;  // name, value as shown
  std::string timeHeading;      // "Time [s]"
  std::string distanceHeading;  // "Distance [m]"
  std::string cursorLabel;      // the read-out labels of the instrument
  std::string markerLabel;
  double fullScaleMetres = 0;   // distance of the last sample
  double timeWindowSeconds = 0; // time of the last sample
  int cursor = -1;              // sample index, -1 when none
  int marker = -1;
  std::uint32_t cursorColour = 0xFF0000;
  std::uint32_t markerColour = 0x008000;
  std::vector<StickReportWaveform> waveforms;
};

// The step of the distance scale every format draws: 1, 2 or 5 times a power of ten that
// cuts the report's span into about five parts.
inline double ReportScaleStep(const StickReport& report) {
  const double span = report.fullScaleMetres;
  if (span <= 0) return 1;
  const double rough = span / 5;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  const double fraction = rough / power;
  return (fraction < 1.5 ? 1 : fraction < 3.5 ? 2 : fraction < 7.5 ? 5 : 10) * power;
}
