#pragma once

// A stored result as a report page, in terms every output format can draw: the title, the
// parameters as name and value lines, and each waveform with its distance scale, cursor
// and marker. The instrument fills it in its current language; the CSV and HTML writers
// and the hosts' PDF writer read it. Texts are UTF-8.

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
