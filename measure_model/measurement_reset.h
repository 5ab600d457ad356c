#pragma once

// Brings the whole measurement model back to program start.
void ResetMeasurementModel();
