#pragma once

// The handlers of the built-in PT_ACTION parameters, which the definitions refer to.

#include <cstdint>

// START SERVICE FUNCTION: sets ServiceMode when SERVICE FUNCTION holds the service code.
std::uint32_t StartServiceFunction(std::uint32_t argument);
// Handler of SAVE, USER and STD: returns its argument, which closes the page.
std::uint32_t ReturnActionArgument(std::uint32_t argument);
