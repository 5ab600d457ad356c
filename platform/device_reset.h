#pragma once

// Resets of the device-service modules, gathered by ResetDeviceServices.
void ResetKeyQueue();
void ResetTimeBase();
void ResetNvMemory();
void ResetHardwareHooks();
