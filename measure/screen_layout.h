#pragma once

// The two layouts of the measuring screen: the coordinates every measuring view draws at.

#include <cstdint>

// Field names are the instrument's; every value in pixels.
struct MeasuringLayout {
  std::int32_t ModeLineX, ModeLineY;
  std::int32_t CableLineX, CableLineY;
  std::int32_t PulseX, PulseY;
  std::int32_t GainX, GainY;
  std::int32_t VelocityX, VelocityY;
  std::int32_t RangeX, RangeY;
  std::int32_t SmoothX, SmoothY;
  std::int32_t ImpedX, ImpedY;
  std::int32_t ZoomX, ZoomY;
  std::int32_t ScaleY;
  std::int32_t CursorLabelX, CursorLabelY;
  std::int32_t MarkerLabelX, MarkerLabelY;
  std::int32_t CurMarLabelX, CurMarLabelY;
  std::int32_t StatusX, StatusY;
  std::int32_t MaxX, MaxY;
  std::int32_t FoundX, FoundY;
  std::int32_t TraceCentreY;     // row of waveform value 0
  std::int32_t TraceHalfHeight;  // largest displayed deviation from the centre row
};

extern const MeasuringLayout NORMAL_LAYOUT;
extern const MeasuringLayout FULL_SCREEN_LAYOUT;

// false: normal layout (soft keys and labels); true: full-screen layout. Set by SetLayout.
extern bool FullScreen;
extern MeasuringLayout ScreenLayout;
void SetLayout(bool full);

// How far the second trace may be moved up or down, in trace units: twice the largest
// deviation the layout shows.
std::int32_t SecondTraceShiftLimit();

// Whether the overview strip is drawn; the measuring screen sets it on each redraw.
extern bool OverviewEnabled;

// Back to program start: normal layout, overview enabled.
void ResetScreenLayout();
