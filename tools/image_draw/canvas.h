#pragma once

// A picture of 16 colours (the colour order of the instrument's image files) with the
// raster primitives the pictures are drawn with. Nothing is smoothed: every pixel is one
// of the 16 colours, so 1-bit pictures stay black and white.

#include <cstdint>
#include <string>
#include <vector>

// Colours in the order of the image files (the nibble of a 4-bit picture).
enum Colour : std::uint8_t {
  BLACK = 0,
  MAROON = 1,
  DARK_GREEN = 2,
  OLIVE = 3,
  NAVY = 4,
  PURPLE = 5,
  TEAL = 6,
  GREY = 8,
  RED = 9,
  GREEN = 10,
  YELLOW = 11,
  BLUE = 12,
  MAGENTA = 13,
  CYAN = 14,
  WHITE = 15,
};

struct Point {
  double x;
  double y;
};

class Canvas {
 public:
  Canvas(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  Colour At(int x, int y) const;

  void Set(int x, int y, Colour c);
  // A square brush of the given size centred on the point.
  void Dot(int x, int y, Colour c, int size = 1);
  void Line(double x0, double y0, double x1, double y1, Colour c, int thickness = 1);
  void Polyline(const std::vector<Point>& points, Colour c, int thickness = 1);
  void DashedLine(double x0, double y0, double x1, double y1, Colour c, int on = 2, int off = 2);
  void HLine(int x, int y, int length, Colour c) { FillRect(x, y, length, 1, c); }
  void VLine(int x, int y, int length, Colour c) { FillRect(x, y, 1, length, c); }
  void FillRect(int x, int y, int w, int h, Colour c);
  void FrameRect(int x, int y, int w, int h, Colour c, int thickness = 1);
  void Circle(double cx, double cy, double r, Colour c, int thickness = 1);
  void FillCircle(double cx, double cy, double r, Colour c);
  void FillEllipse(double cx, double cy, double rx, double ry, Colour c);
  void FillPolygon(const std::vector<Point>& points, Colour c);
  // Line with a filled head at (x1, y1).
  void Arrow(double x0, double y0, double x1, double y1, Colour c, int thickness = 1, double head = 5);
  // Every pixel of colour 'from' inside the rectangle becomes 'to' where the checker
  // pattern (x + y) % step == 0 holds: a light tint for 1-bit pictures.
  void Hatch(int x, int y, int w, int h, Colour from, Colour to, int step);
  void FloodFill(int x, int y, Colour c);

  bool WritePng(const std::string& path) const;

 private:
  int width_;
  int height_;
  std::vector<Colour> pixels_;
};
