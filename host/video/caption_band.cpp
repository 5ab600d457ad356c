/*
 * Draws a caption, centred on a dark band, into the rows of an RGB frame from top downward.
 * DrawCaptionBand renders the band on a cairo surface of its own, with the text on one line or on
 * two that Lines splits, shrinks the font if a line is still too wide, and then blends the surface
 * into the frame pixel by pixel. Widths are measured at the font size then set, so each change of
 * size comes before the next measurement.
 */
#include "host/video/caption_band.h"

#include <cairo.h>

#include <algorithm>
#include <vector>

namespace {

constexpr double kBandShare = 0.2;       // of the display's height
constexpr double kTextShare = 0.36;      // of the band's height, for one line
constexpr double kSmallestShare = 0.18;  // the smallest text, for two long lines
constexpr double kMargin = 0.04;         // of the frame's width, either side

double TextWidth(cairo_t* cr, const std::string& text) {
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  return extents.x_advance;
}

// The text as one line, or two split at the blank nearest its middle.
std::vector<std::string> Lines(cairo_t* cr, const std::string& text, double room) {
  if (TextWidth(cr, text) <= room) return {text};
  std::size_t best = std::string::npos;
  // "open at 120 m" has 13 characters, so its middle is 6; the blanks at 4, 7 and 11 are 2, 1 and
  // 5 away, and it splits into "open at" and "120 m". On a tie the earlier blank stays. Text
  // without a blank remains one line.
  for (std::size_t at = text.find(' '); at != std::string::npos; at = text.find(' ', at + 1)) {
    if (best == std::string::npos ||
        std::abs(static_cast<long>(at) - static_cast<long>(text.size() / 2)) <
            std::abs(static_cast<long>(best) - static_cast<long>(text.size() / 2))) {
      best = at;
    }
  }
  if (best == std::string::npos) return {text};
  return {text.substr(0, best), text.substr(best + 1)};
}

}  // namespace

int CaptionBandRows(int displayHeight) { return std::max(12, static_cast<int>(displayHeight * kBandShare)); }

void DrawCaptionBand(std::uint8_t* rgb, int width, int height, int top, const std::string& text) {
  const int band = height - top;
  if (text.empty() || width <= 0 || band <= 0 || top < 0) return;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, band);
  cairo_t* cr = cairo_create(surface);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  const double room = width * (1.0 - 2 * kMargin);
  double size = band * kTextShare;
  cairo_set_font_size(cr, size);
  std::vector<std::string> lines = Lines(cr, text, room);
  if (lines.size() == 2) {
    size = band * kTextShare * 0.8;
    cairo_set_font_size(cr, size);
  }
  double widest = 0;
  for (const std::string& line : lines) widest = std::max(widest, TextWidth(cr, line));
  if (widest > room) {
    // Width grows about in step with size, so room / widest brings the longest line down to the
    // room. At the smallest size the shrinking stops, and a longer line runs into the margins.
    size = std::max(band * kSmallestShare, size * room / widest);
    cairo_set_font_size(cr, size);
  }
  cairo_set_source_rgba(cr, 0.08, 0.08, 0.1, 1.0);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
  const double lineHeight = size * 1.2;
  // The lines are centred as a block, and the first baseline lies one font size below its top. A
  // band of 96 with two lines of size 27.65 puts the baselines at about 42.5 and 75.7.
  double baseline = (band - lineHeight * static_cast<double>(lines.size())) / 2 + size;
  for (const std::string& line : lines) {
    cairo_move_to(cr, (width - TextWidth(cr, line)) / 2, baseline);
    cairo_show_text(cr, line.c_str());
    baseline += lineHeight;
  }
  cairo_surface_flush(surface);
  // Over the frame: the band's premultiplied colour on top of what the frame shows.
  const unsigned char* pixels = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < band; ++y) {
    const auto* in = reinterpret_cast<const std::uint32_t*>(pixels + static_cast<std::size_t>(y) * stride);
    std::uint8_t* out = rgb + (static_cast<std::size_t>(top + y) * width) * 3;
    for (int x = 0; x < width; ++x, out += 3) {
      // An ARGB32 pixel is a 32-bit number in the machine's byte order, so the shifts find the
      // colours on either order. Its colours already carry their alpha and are added as they are.
      // The band is painted with alpha 1.0, so keep is 0 here; at an alpha of 204, keep would be
      // 51 and a frame value of 200 would add 40.
      const std::uint32_t argb = in[x];
      const unsigned alpha = argb >> 24;
      const unsigned keep = 255 - alpha;
      out[0] = static_cast<std::uint8_t>(((argb >> 16) & 0xFF) + out[0] * keep / 255);
      out[1] = static_cast<std::uint8_t>(((argb >> 8) & 0xFF) + out[1] * keep / 255);
      out[2] = static_cast<std::uint8_t>((argb & 0xFF) + out[2] * keep / 255);
    }
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}
