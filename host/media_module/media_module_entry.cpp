// The media module's entry: the functions of the video recorder, the caption band, the
// scenario picture and the PDF report, linked into velkaro-demo-media.so.

#include "host/media_module/media_module.h"
#include "host/report_pdf/report_pdf.h"
#include "host/video/caption_band.h"

namespace {

std::unique_ptr<VideoRecorder> NewVideoRecorder() { return std::make_unique<VideoRecorder>(); }

constexpr MediaFunctions kFunctions = {
    sizeof(MediaFunctions), VELKARO_VERSION, NewVideoRecorder, CaptionBandRows, DrawCaptionBand, DrawScenarioPicture, RenderReportPdf,
};

}  // namespace

extern "C" __attribute__((visibility("default"))) const MediaFunctions* VelkaroMediaFunctions() {
  return &kFunctions;
}
