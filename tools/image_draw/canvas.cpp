/*
 * Shapes are reduced to single pixels in one row-by-row array of colour indices. Lines and
 * outlines go through the brush Dot, filled areas work pixel by pixel, and both end in Set, which
 * does the clipping, so callers may draw partly outside the picture. Later drawing simply replaces
 * earlier drawing, so call order decides what stays visible. RGB values come into play only when
 * WritePng looks the indices up at the end.
 */
#include "tools/image_draw/canvas.h"

#include <png.h>

#include <algorithm>
#include <cmath>

namespace {

struct Rgb {
  std::uint8_t red, green, blue;
};

// Indexed directly by a Colour value, so the order must match the enum. Entry 7 has no name there
// but must stay, or GREY and those after it would shift.
const Rgb FileColours[16] = {
    {0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},     {0, 0, 128},   {128, 0, 128},
    {0, 128, 128},   {0, 0, 0},     {128, 128, 128}, {255, 0, 0},     {0, 255, 0},   {255, 255, 0},
    {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
};

int Round(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, WHITE) {}

// Outside the picture this reports WHITE, so callers that must tell outside from a white pixel
// need their own bounds test.
Colour Canvas::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return WHITE;
  return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void Canvas::Set(int x, int y, Colour c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<std::size_t>(y) * width_ + x] = c;
}

void Canvas::Dot(int x, int y, Colour c, int size) {
  // Division truncates towards zero: size 3 covers offsets -1 to 1, while size 4 covers -1 to 2,
  // one pixel more to the right and below.
  const int from = -(size - 1) / 2;
  for (int dy = from; dy < from + size; ++dy)
    for (int dx = from; dx < from + size; ++dx) Set(x + dx, y + dy, c);
}

void Canvas::Line(double x0, double y0, double x1, double y1, Colour c, int thickness) {
  int ax = Round(x0), ay = Round(y0);
  const int bx = Round(x1), by = Round(y1);
  const int dx = std::abs(bx - ax), sx = ax < bx ? 1 : -1;
  const int dy = -std::abs(by - ay), sy = ay < by ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    Dot(ax, ay, c, thickness);
    if (ax == bx && ay == by) break;
    // Bresenham stepping: both tests use this one saved value, so a single pass can move
    // diagonally. From (0,0) to (4,2) it visits (1,1), (2,1), (3,2), (4,2).
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      ax += sx;
    }
    if (e2 <= dx) {
      err += dx;
      ay += sy;
    }
  }
}

void Canvas::Polyline(const std::vector<Point>& points, Colour c, int thickness) {
  for (std::size_t i = 1; i < points.size(); ++i)
    Line(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y, c, thickness);
}

void Canvas::DashedLine(double x0, double y0, double x1, double y1, Colour c, int on, int off) {
  const double length = std::hypot(x1 - x0, y1 - y0);
  // At least one step, so a line shorter than half a pixel does not divide by zero below.
  const int steps = std::max(1, Round(length));
  for (int i = 0; i <= steps; ++i) {
    if (i % (on + off) >= on) continue;
    const double t = static_cast<double>(i) / steps;
    Set(Round(x0 + t * (x1 - x0)), Round(y0 + t * (y1 - y0)), c);
  }
}

void Canvas::FillRect(int x, int y, int w, int h, Colour c) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) Set(i, j, c);
}

void Canvas::FrameRect(int x, int y, int w, int h, Colour c, int thickness) {
  FillRect(x, y, w, thickness, c);
  FillRect(x, y + h - thickness, w, thickness, c);
  FillRect(x, y, thickness, h, c);
  FillRect(x + w - thickness, y, thickness, h, c);
}

void Canvas::Circle(double cx, double cy, double r, Colour c, int thickness) {
  // Eight samples per pixel of radius put neighbours about 0.79 pixel apart along the curve, which
  // leaves no gaps.
  const int steps = std::max(16, Round(8 * r));
  for (int i = 0; i < steps; ++i) {
    const double a = 2 * M_PI * i / steps;
    Dot(Round(cx + r * std::cos(a)), Round(cy + r * std::sin(a)), c, thickness);
  }
}

void Canvas::FillCircle(double cx, double cy, double r, Colour c) { FillEllipse(cx, cy, r, r, c); }

void Canvas::FillEllipse(double cx, double cy, double rx, double ry, Colour c) {
  for (int y = static_cast<int>(std::floor(cy - ry)); y <= static_cast<int>(std::ceil(cy + ry)); ++y) {
    for (int x = static_cast<int>(std::floor(cx - rx)); x <= static_cast<int>(std::ceil(cx + rx)); ++x) {
      // Pixels are tested at their whole coordinates, unlike the half-pixel centres of
      // FillPolygon. Radius 1.5 around a whole-numbered centre gives a full 3 x 3 block.
      const double u = (x - cx) / rx, v = (y - cy) / ry;
      if (u * u + v * v <= 1.0) Set(x, y, c);
    }
  }
}

void Canvas::FillPolygon(const std::vector<Point>& points, Colour c) {
  if (points.size() < 3) return;
  double top = points[0].y, bottom = points[0].y;
  for (const Point& p : points) {
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  for (int y = static_cast<int>(std::floor(top)); y <= static_cast<int>(std::ceil(bottom)); ++y) {
    const double scan = y + 0.5;
    std::vector<double> crossings;
    for (std::size_t i = 0; i < points.size(); ++i) {
      const Point& a = points[i];
      const Point& b = points[(i + 1) % points.size()];
      // The half-open test counts a vertex shared by a rising pair of edges once and skips
      // horizontal edges, so crossings stay even in number and the division never meets a zero
      // height.
      if ((a.y <= scan && b.y > scan) || (b.y <= scan && a.y > scan))
        crossings.push_back(a.x + (scan - a.y) * (b.x - a.x) / (b.y - a.y));
    }
    std::sort(crossings.begin(), crossings.end());
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
      // Fills pixels whose centres lie between the paired crossings: 2.0 and 5.0 give columns 2 to
      // 4.
      for (int x = static_cast<int>(std::ceil(crossings[i] - 0.5)); x <= static_cast<int>(std::floor(crossings[i + 1] - 0.5)); ++x)
        Set(x, y, c);
    }
  }
}

void Canvas::Arrow(double x0, double y0, double x1, double y1, Colour c, int thickness, double head) {
  const double length = std::hypot(x1 - x0, y1 - y0);
  if (length == 0) return;
  const double ux = (x1 - x0) / length, uy = (y1 - y0) / length;
  // The shaft stops short so that a thick line does not blunt the tip. With head 5 it ends 4
  // pixels before the tip, inside a head 8 pixels deep and 10 wide.
  Line(x0, y0, x1 - ux * head * 0.8, y1 - uy * head * 0.8, c, thickness);
  const double bx = x1 - ux * head * 1.6, by = y1 - uy * head * 1.6;
  FillPolygon({{x1 + ux * 0.5, y1 + uy * 0.5}, {bx - uy * head, by + ux * head}, {bx + uy * head, by - ux * head}}, c);
}

void Canvas::Hatch(int x, int y, int w, int h, Colour from, Colour to, int step) {
  // The pattern uses canvas coordinates, not offsets in the rectangle, so adjoining hatched areas
  // line up. The step must not be zero.
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i)
      if (At(i, j) == from && (i + j) % step == 0 && i >= 0 && j >= 0 && i < width_ && j < height_) Set(i, j, to);
}

void Canvas::FloodFill(int x, int y, Colour c) {
  const Colour from = At(x, y);
  // Without this exit, painted pixels would still match and the loop would never end.
  if (from == c) return;
  std::vector<std::pair<int, int>> todo{{x, y}};
  while (!todo.empty()) {
    auto [px, py] = todo.back();
    todo.pop_back();
    // A pixel can be queued several times, so its colour is checked when taken out. The bounds
    // test keeps a white fill from spreading outside, where At also gives WHITE. Only side
    // neighbours are queued, so a diagonal line one pixel wide holds the fill.
    if (px < 0 || py < 0 || px >= width_ || py >= height_ || At(px, py) != from) continue;
    Set(px, py, c);
    todo.push_back({px + 1, py});
    todo.push_back({px - 1, py});
    todo.push_back({px, py + 1});
    todo.push_back({px, py - 1});
  }
}

bool Canvas::WritePng(const std::string& path) const {
  std::vector<std::uint8_t> rgb;
  rgb.reserve(pixels_.size() * 3);
  for (Colour c : pixels_) {
    rgb.push_back(FileColours[c].red);
    rgb.push_back(FileColours[c].green);
    rgb.push_back(FileColours[c].blue);
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width_);
  image.height = static_cast<png_uint_32>(height_);
  image.format = PNG_FORMAT_RGB;
  // A row stride of 0 lets libpng derive it from the width, matching the tightly packed rows. The
  // result is false when writing fails.
  return png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
}
