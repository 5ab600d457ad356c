#pragma once

// The --device-type option of both programs: the model variants the programs document.
// The instrument decodes any code (ParseDeviceType), but codes beyond these start models
// that were never built, so the command line takes only these.

#include <string>

struct DocumentedDeviceType {
  const char* code;
  const char* model;  // as the help texts describe it
};

extern const DocumentedDeviceType DocumentedDeviceTypes[4];

// "00E1A (two pairs, the default), 00E2A (...), ..." for the messages and help texts.
std::string DocumentedDeviceTypeList();

// Takes the value of --device-type (nullptr when it is missing): 1 when it is a documented
// code, which then becomes the instrument's device type; else 0, and error says, after the
// program's name, which codes there are.
int ChooseDeviceType(const char* program, const char* code, std::string* error);
