// The one-page PDF report of a stored result: the parameters as a table of two column
// pairs, then every waveform as a plot with its distance scale, cursor and marker, the same
// page the HTML report shows.

#include <cairo-pdf.h>
#include <cairo.h>

#include <cstdlib>

#include <cmath>
#include <cstdio>

#include "host/report_pdf/report_pdf.h"

#include "host/cairo_fonts/cairo_fonts.h"

namespace {

// A4 in points.
constexpr double PAGE_WIDTH = 595;
constexpr double PAGE_HEIGHT = 842;
constexpr double MARGIN = 40;
constexpr double ROW = 12;

// Splits 0xRRGGBB into the 0 to 1 components cairo expects: 0x808080 gives about 0.502 for each.
void SetColour(cairo_t* cr, std::uint32_t rgb) {
  cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
}

// The y coordinate is the baseline, not the top of the text. Face and size stay set in the context
// afterwards.
void Text(cairo_t* cr, double x, double y, const std::string& text, double size, bool bold = false) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, text.c_str());
}

// Measures with the face and size the context holds at the call, so the size must be set
// beforehand.
double TextWidth(cairo_t* cr, const std::string& text) {
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  return extents.x_advance;
}

// Shows as many decimals as the step's magnitude asks for: a step of 5 gives none, 0.5 gives one
// and 0.05 gives two. The step must be above zero.
std::string Number(double value, double step) {
  char text[32];
  const int decimals = step >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(step)));
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

void DrawPlot(cairo_t* cr, const StickReport& report, const StickReportWaveform& waveform,
              double left, double top, double width, double height) {
  const std::size_t count = waveform.samples.size();
  // With a single sample xOf would divide by zero, so such a waveform gets no frame or label
  // either.
  if (count < 2) return;
  // Frame and label.
  SetColour(cr, 0x000000);
  Text(cr, left, top - 4, waveform.label, 9, true);
  cairo_set_line_width(cr, 0.6);
  cairo_rectangle(cr, left, top, width, height);
  cairo_stroke(cr);
  const auto xOf = [&](double sample) { return left + sample * width / static_cast<double>(count - 1); };
  // Zero lies at mid-height and positive values go up, although y grows downwards. The 2 points
  // keep a value of 128 off the frame. In a plot 224 high, 64 lies 64 * 110 / 128 = 55 points
  // above the middle.
  const auto yOf = [&](double value) { return top + height / 2 - value * (height / 2 - 2) / 128.0; };
  // Distance scale below the frame.
  const double step = ReportScaleStep(report);
  SetColour(cr, 0x808080);
  cairo_set_line_width(cr, 0.3);
  // The small excess allows for rounding in the repeated addition: three steps of 0.1 sum to
  // slightly more than 0.3, and the last line is still drawn. A full scale of zero or less draws
  // no lines, which also guards the division below.
  for (double metres = 0; report.fullScaleMetres > 0 && metres <= report.fullScaleMetres * 1.0001; metres += step) {
    const double x = left + metres / report.fullScaleMetres * width;
    cairo_move_to(cr, x, top);
    cairo_line_to(cr, x, top + height);
    cairo_stroke(cr);
    const std::string label = Number(metres, step);
    SetColour(cr, 0x000000);
    cairo_set_font_size(cr, 7);
    Text(cr, x - TextWidth(cr, label) / 2, top + height + 9, label, 7);
    SetColour(cr, 0x808080);
  }
  SetColour(cr, 0x000000);
  cairo_set_font_size(cr, 7);
  Text(cr, left + width - TextWidth(cr, report.distanceHeading), top + height + 18, report.distanceHeading, 7);
  // The waveform.
  cairo_save(cr);
  cairo_rectangle(cr, left, top, width, height);
  // Set only now, because the label and the scale's numbers lie outside the frame. It keeps curve
  // and lines inside until the restore at the end.
  cairo_clip(cr);
  SetColour(cr, waveform.colour);
  cairo_set_line_width(cr, 0.7);
  for (std::size_t i = 0; i < count; ++i) {
    const double x = xOf(static_cast<double>(i));
    const double y = yOf(waveform.samples[i]);
    if (i == 0) {
      cairo_move_to(cr, x, y);
    } else {
      cairo_line_to(cr, x, y);
    }
  }
  cairo_stroke(cr);
  // Cursor and marker as vertical lines.
  const auto line = [&](int sample, std::uint32_t colour) {
    // A position outside the samples, such as a negative one, draws no line.
    if (sample < 0 || static_cast<std::size_t>(sample) >= count) return;
    SetColour(cr, colour);
    cairo_set_line_width(cr, 0.8);
    cairo_move_to(cr, xOf(sample), top);
    cairo_line_to(cr, xOf(sample), top + height);
    cairo_stroke(cr);
  };
  line(report.marker, report.markerColour);
  // Drawn last, so the cursor covers the marker where both are on the same sample.
  line(report.cursor, report.cursorColour);
  cairo_restore(cr);
}

// Cairo calls this with each piece of the PDF; the closure is the caller's vector, which must
// outlive the surface's finish.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
  out->insert(out->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

// Returns 1 with the whole document in pdf, or 0 with pdf empty.
int RenderReportPdf(const StickReport& report, std::vector<std::uint8_t>& pdf) {
  pdf.clear();
  ReleaseCairoFontsAtExit();
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(AppendBytes, &pdf, PAGE_WIDTH, PAGE_HEIGHT);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, report.title.c_str());
  cairo_t* cr = cairo_create(surface);
  SetColour(cr, 0x000000);
  double y = MARGIN + 14;
  Text(cr, MARGIN, y, report.title, 16, true);
  y += 20;
  Text(cr, MARGIN, y, report.resultName, 12);
  y += 18;
  // Parameters in two column pairs.
  const double columnWidth = (PAGE_WIDTH - 2 * MARGIN) / 2;
  // Rounded up, so an odd count puts the extra row on the left: of 7 parameters, 4 go left, and
  // index 4 starts the right column at row 0.
  const std::size_t half = (report.parameters.size() + 1) / 2;
  for (std::size_t i = 0; i < report.parameters.size(); ++i) {
    const double x = MARGIN + (i < half ? 0 : columnWidth);
    const double rowY = y + ROW * static_cast<double>(i < half ? i : i - half);
    SetColour(cr, 0x000000);
    Text(cr, x, rowY, report.parameters[i].first, 8);
    Text(cr, x + columnWidth * 0.5, rowY, report.parameters[i].second, 8, true);
  }
  y += ROW * static_cast<double>(half) + 10;
  // Plots share the rest of the page.
  const std::size_t plots = report.waveforms.size();
  if (plots > 0) {
    const double room = PAGE_HEIGHT - MARGIN - y;
    // The cap stops a few plots from stretching over the page. With 10 parameters y is 162 and the
    // room 640: four plots get 160 each, while two get 260 instead of 320.
    const double slot = std::min(room / static_cast<double>(plots), 260.0);
    for (std::size_t k = 0; k < plots; ++k) {
      // Of the 36 points taken from the slot, 12 lie above the frame for the label and 24 below it
      // for the scale's numbers and heading.
      DrawPlot(cr, report, report.waveforms[k], MARGIN, y + slot * static_cast<double>(k) + 12,
               PAGE_WIDTH - 2 * MARGIN, slot - 36);
    }
  }
  cairo_show_page(cr);
  cairo_destroy(cr);
  // Finishing writes out what cairo still holds, through AppendBytes. The status is read after it,
  // to include errors from that last output, and before the surface is destroyed.
  cairo_surface_finish(surface);
  const bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  if (!ok) pdf.clear();
  return ok ? 1 : 0;
}
