#include "measure/screen_layout.h"

// The found-point counter of the normal layout ends, with its arrows, two pixels left of
// the battery symbol (x 298) on the row below it.
// clang-format off
const MeasuringLayout NORMAL_LAYOUT = {
    /* ModeLine */ 5, 9,     /* CableLine */ 5, 20,     /* Pulse */ 266, 215,
    /* Gain */ 220, 215,     /* Velocity */ 110, 203,   /* Range */ 160, 215,
    /* Smooth */ 149, 189,   /* Imped */ 149, 177,      /* Zoom */ 61, 215,
    /* ScaleY */ 164,
    /* CursorLabel */ 205, 177, /* MarkerLabel */ 205, 189, /* CurMarLabel */ 205, 201,
    /* Status */ 160, 164,   /* Max */ 260, 20,         /* Found */ 257, 9,
    /* TraceCentreY */ 97,   /* TraceHalfHeight */ 63,
};
const MeasuringLayout FULL_SCREEN_LAYOUT = {
    /* ModeLine */ 5, 9,     /* CableLine */ 5, 20,     /* Pulse */ 266, 228,
    /* Gain */ 220, 228,     /* Velocity */ 110, 228,   /* Range */ 160, 228,
    /* Smooth */ 130, 1,     /* Imped */ 135, 189,      /* Zoom */ 61, 228,
    /* ScaleY */ 214,
    /* CursorLabel */ 140, 214, /* MarkerLabel */ 0, 214, /* CurMarLabel */ 70, 214,
    /* Status */ 1, 1,       /* Max */ 180, 1,          /* Found */ 250, 1,
    /* TraceCentreY */ 113,  /* TraceHalfHeight */ 97,
};
// clang-format on

bool FullScreen = false;
MeasuringLayout ScreenLayout = NORMAL_LAYOUT;
bool OverviewEnabled = true;

void SetLayout(bool full) {
  FullScreen = full;
  ScreenLayout = full ? FULL_SCREEN_LAYOUT : NORMAL_LAYOUT;
}

std::int32_t SecondTraceShiftLimit() { return 2 * ScreenLayout.TraceHalfHeight; }

void ResetScreenLayout() {
  SetLayout(false);
  OverviewEnabled = true;
}
