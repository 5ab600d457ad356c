#pragma once

// A stored result as a report (platform/stick_report.h) and the report as the CSV and
// HTML files of the USB stick. The report is built with the result's parameters applied
// to the table, in the language in force, and leaves the operator's parameters as they
// were.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/stick_report.h"

// The report of a result held as its stored words (records as the store keeps them);
// false when the words hold no waveform.
bool BuildResultReport(const std::vector<std::uint16_t>& words, StickReport& report);

// The words of stored result index.
std::vector<std::uint16_t> StoredResultWords(int index);

// Name and value lines, an empty line, then a heading line and one line per sample:
// time in seconds, distance in metres, each waveform's sample value. Comma separated,
// texts quoted where they need it.
std::string ReportCsv(const StickReport& report);

// A page without outside references: the parameters as a table and each waveform as an
// SVG plot with its distance scale, cursor and marker.
std::string ReportHtml(const StickReport& report);

// Distance and time of sample i of the report.
double SampleMetres(const StickReport& report, int sample);
double SampleSeconds(const StickReport& report, int sample);
