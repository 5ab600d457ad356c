#pragma once

// The desktop program's media module: the video recorder (FFmpeg's libraries), the
// captions burnt into a video, the scenario pictures and the PDF report (cairo). These
// libraries and the hundred more they bring would be loaded, relocated and kept at every
// start for what a user does now and then, so the desktop program loads them with the
// module (velkaro-demo-media.so) at the first use instead. The module is looked for beside
// the program (a build) and in the program's private library folder (an installation),
// never anywhere a user's environment names.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/scenario_picture/scenario_picture.h"
#include "host/video/video_recorder.h"
#include "platform/host_boundary.h"

struct MediaFunctions {
  // A module from another build of the program is refused, not called.
  std::size_t size;     // sizeof(MediaFunctions) where the module was built
  const char* version;  // the program's version it was built with
  std::unique_ptr<VideoRecorder> (*newVideoRecorder)();
  int (*captionBandRows)(int displayHeight);
  void (*drawCaptionBand)(std::uint8_t* rgb, int width, int height, int top, const std::string& text);
  ScenarioPicture (*drawScenarioPicture)(const Scenario& scenario, int scale);
  int (*renderReportPdf)(const StickReport& report, std::vector<std::uint8_t>& pdf);
};

// The module's one exported symbol: returns its functions.
constexpr char MEDIA_MODULE_ENTRY[] = "VelkaroMediaFunctions";
constexpr char MEDIA_MODULE_FILE[] = "velkaro-demo-media.so";

// The module's functions, loaded at the first call; nullptr when it cannot be loaded, with
// error saying why (the same answer at every later call).
const MediaFunctions* MediaModule(std::string* error = nullptr);

// Loads the module from this file instead of the places above, from the next MediaModule
// call on: for the tests, whose programs are not beside it.
void SetMediaModuleFile(const std::string& path);
