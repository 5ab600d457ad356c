/*
 * Turns command line options into a ToolRequest and then carries out the one job it describes: a
 * tour of screens, or a movie file written as a GIF or a video. ParseToolOption is called per
 * option and only fills in fields; how options go together is decided later in RunToolRequest, so
 * their order does not matter. An empty field means that the option was not given. Messages go to
 * stderr, and RunToolRequest returns 0 on success and 2 on failure.
 */
#include "host/headless/tool_request.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "host/headless/display_picture.h"
#include "host/headless/gif_commands.h"
#include "host/headless/scenario_tour.h"
#include "host/headless/tour.h"
#include "host/headless/video_commands.h"
#include "host/video/video_recorder.h"

namespace {

// Returns -1 so that ParseToolOption can report a problem and return in one statement.
int Complain(const char* message) {
  std::fprintf(stderr, "velkaro-headless: %s\nTry 'velkaro-headless --help'.\n", message);
  return -1;
}

int RunTourRequest(const ToolRequest& request, const HeadlessSettings& settings) {
  TourOptions options;
  options.folder = request.tourFolder;
  options.scale = request.scale;
  options.deviceType = settings.deviceType;
  if (ParseTourLanguages(request.languages, options.languages) == 0) {
    std::fprintf(stderr, "velkaro-headless: --langs wants codes from en,ru,de,it,fr apart by commas\n");
    return 2;
  }
  std::vector<TourFinding> findings;
  std::string error;
  const std::vector<TourScreen> screens = TourScreensWithScenarios();
  if (RunTour(screens.data(), static_cast<int>(screens.size()), options, findings, error) == 0) {
    std::fprintf(stderr, "velkaro-headless: %s\n", error.c_str());
    return 2;
  }
  // Findings are listed on stderr but do not change the status: a tour that ran to its end returns
  // 0 even with findings.
  for (const TourFinding& finding : findings) {
    std::fprintf(stderr, "%s (%s): %s: %s\n", finding.screen.c_str(), finding.language.c_str(),
                 finding.why.c_str(), finding.run.c_str());
  }
  std::printf("%d screens in %zu languages written to %s/index.html\n", TourScreenCount,
              options.languages.size(), request.tourFolder.c_str());
  return 0;
}

int RunVideoRequest(const ToolRequest& request, const HeadlessSettings& settings) {
  // ParseToolOption has accepted the scale for all jobs alike; a video has a limit of its own,
  // which can be tested only once the job is known.
  if (request.scale > VIDEO_MAXIMUM_SCALE) {
    std::fprintf(stderr, "velkaro-headless: --scale is 1 to %d for a video\n", VIDEO_MAXIMUM_SCALE);
    return 2;
  }
  std::uint64_t frameRate = VIDEO_DEFAULT_FRAME_RATE;
  // Without --fps the default stays. ParseUnsigned takes only an upper limit, so the lower one is
  // tested separately.
  if (!request.frameRate.empty() && (ParseUnsigned(request.frameRate, VIDEO_MAXIMUM_FRAME_RATE, frameRate) == 0 ||
                                     frameRate < VIDEO_MINIMUM_FRAME_RATE)) {
    std::fprintf(stderr, "velkaro-headless: --fps is 1 to %d\n", VIDEO_MAXIMUM_FRAME_RATE);
    return 2;
  }
  std::string error;
  if (WriteMovieVideo(request.movieFile, request.videoFile, request.scale, static_cast<int>(frameRate),
                      settings, error) == 1) {
    return 0;
  }
  std::fprintf(stderr, "velkaro-headless: %s\n", error.c_str());
  return 2;
}

}  // namespace

// Returns how many arguments were used: 2 for an option and its value, 0 if the option is not one
// of these, -1 after a complaint. For "--fps 25" value points at frameRate, which receives "25" as
// text and is parsed in RunVideoRequest.
int ParseToolOption(int argc, char** argv, int i, ToolRequest& request) {
  const char* option = argv[i];
  std::string* value = nullptr;
  if (std::strcmp(option, "--tour") == 0) value = &request.tourFolder;
  if (std::strcmp(option, "--langs") == 0) value = &request.languages;
  if (std::strcmp(option, "--movie") == 0) value = &request.movieFile;
  if (std::strcmp(option, "--gif") == 0) value = &request.gifFile;
  if (std::strcmp(option, "--video") == 0) value = &request.videoFile;
  if (std::strcmp(option, "--fps") == 0) value = &request.frameRate;
  const bool scale = std::strcmp(option, "--scale") == 0;
  if (value == nullptr && !scale) return 0;
  // An empty value is refused as well, because RunToolRequest would take the empty field for an
  // option that was not given.
  if (i + 1 >= argc || argv[i + 1][0] == '\0') return Complain("an option wants a value");
  if (scale && ParseDisplayScale(argv[i + 1], request.scale) == 0) return Complain("--scale wants 1 to 8");
  if (value != nullptr) *value = argv[i + 1];
  return 2;
}

int RunToolRequest(const ToolRequest& request, const HeadlessSettings& settings) {
  // A tour is looked for first, so a request with a tour folder runs the tour whatever movie
  // options it also has.
  if (!request.tourFolder.empty()) return RunTourRequest(request, settings);
  if (!request.movieFile.empty() && !request.gifFile.empty()) {
    std::string error;
    if (WriteMovieGif(request.movieFile, request.gifFile, request.scale, settings, error) == 1) return 0;
    std::fprintf(stderr, "velkaro-headless: %s\n", error.c_str());
    return 2;
  }
  if (!request.movieFile.empty() && !request.videoFile.empty() && request.gifFile.empty()) {
    return RunVideoRequest(request, settings);
  }
  std::fprintf(stderr, "velkaro-headless: --movie goes with --gif or with --video\n");
  return 2;
}
