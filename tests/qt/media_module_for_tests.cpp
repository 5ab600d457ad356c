// The Qt tests are not beside the desktop program, so they load its media module from the
// build, as the program does from beside itself.

#include "host/media_module/media_module.h"

namespace {

const bool kModuleFileSet = [] {
  SetMediaModuleFile(VELKARO_MEDIA_MODULE_FOR_TESTS);
  return true;
}();

}  // namespace
