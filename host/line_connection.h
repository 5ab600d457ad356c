#pragma once

// The line under test the host has connected to the instrument's socket, which answers
// the instrument's acquisitions (HostAcquire of platform/host_boundary.h). Nothing is
// connected at program start.

#include <cstdint>
#include <string>

#include "line/line_model.h"
#include "platform/host_boundary.h"

// Connects the line described by the file at path: 1, or 0 with "FILE:LINE: reason" in
// error, and then nothing is connected.
int ConnectLineFile(const std::string& path, std::string& error);
void ConnectLine(const LineDescription& line);
void DisconnectLine();
bool LineConnected();

// The answer every back end gives to HostAcquire.
int AcquireFromConnectedLine(const HostAcquisitionRequest& request, std::int16_t* samples, int count);
