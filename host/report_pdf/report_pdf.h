#pragma once

// The one-page PDF report of a stored result (the stick's PDF format), drawn with cairo.

#include <cstdint>
#include <vector>

#include "platform/host_boundary.h"

// Fills pdf with the report's file: 1, or 0 when cairo fails (pdf empty).
int RenderReportPdf(const StickReport& report, std::vector<std::uint8_t>& pdf);
