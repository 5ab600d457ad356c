/*
 * Registers, once however often it is called, an exit handler for address sanitizer builds; cairo
 * goes first because its cached fonts hold fontconfig objects.
 */
#include "host/cairo_fonts/cairo_fonts.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#define VELKARO_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELKARO_LEAK_CHECKED 1
#endif
#endif

void ReleaseCairoFontsAtExit() {
#if defined(VELKARO_LEAK_CHECKED)
  static const bool registered = [] {
    std::atexit([] {
      cairo_debug_reset_static_data();
      FcFini();
    });
    return true;
  }();
  (void)registered;
#endif
}
