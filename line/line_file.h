#pragma once

// The text file that describes a line under test, one element a line from the
// instrument's socket to the far end. '#' starts a comment; words are separated by blanks;
// lengths in metres, resistances in ohms, numbers as 12, 0.5 or 1e3.
//
//   section CABLE LENGTH          a uniform length; CABLE is PE04, PE05, PE06, PE09,
//                                 RG-6, RG-59, RG-58, or "ideal IMPEDANCE VF" (lossless,
//                                 1..10000 Ohm, velocity factor 0.05..1)
//   split CABLE LENGTH            a length where the pair is split
//   wet CABLE LENGTH FACTOR       a wet length: capacitance and conductance x FACTOR
//   splice [OHMS]                 a joint (gauge change: the next section's cable)
//   series OHMS                   series resistance (a bad joint)
//   shunt OHMS [VOLTS]            resistance between the wires (0: a short); it arcs
//                                 from VOLTS of high voltage on
//   tap CABLE LENGTH              bridged tap, its end open
//   coils HENRIES SPACING         load coils from here on (H88: coils 0.088 1830)
//   end open|short|OHMS           the far end (default open)
//   pair 2                        what follows is the second pair (else it is the first
//                                 pair's twin)
//
// A bad line is refused with "FILE:LINE: reason", and nothing is described then.

#include <cstddef>
#include <string>

#include "line/line_model.h"

// 1 and the line, or 0 with the message in error.
int ParseLineFile(const std::string& text, const std::string& fileName, LineDescription& line,
                  std::string& error);

// Reads and parses the file at path: 1, or 0 with the message (also for an unreadable
// file) in error.
int ReadLineFile(const std::string& path, LineDescription& line, std::string& error);

// Reads the text of a cable file (a line file or a scenario) at path: 1, or 0 with
// "PATH: reason" in error for a missing or not regular file, one over
// MAX_CABLE_FILE_BYTES, or one that cannot be read.
int ReadCableFileText(const std::string& path, std::string& text, std::string& error);

// Limits of a line file.
constexpr double MAX_LINE_METRES = 100000.0;  // each length, and each pair in all
constexpr int MAX_LINE_ELEMENTS = 1000;        // per pair
constexpr std::size_t MAX_CABLE_FILE_BYTES = 1 << 20;  // a line file or a scenario
