#include "measure/velocity_screen.h"

// The velocity screen is not yet available: the measuring screen comes back as it was.
int VelocityScreen() { return 0; }
