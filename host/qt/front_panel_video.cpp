/*
 * Records the display through a recorder that the media module supplies. StartVideo creates the
 * recorder once, opens the file and adds the first frame; PresentAt then calls AddVideoFrame for
 * changed pictures and the tick timer calls it for changed captions, until StopVideo finishes the
 * file. The overlay callback reads videoBandTop_ through a pointer, so that member must keep its
 * value while recording.
 */
#include <QDir>
#include <QFileInfo>
#include <QLabel>

#include "host/movie.h"
#include "host/qt/front_panel_window.h"
#include "host/qt/image_file_dialog.h"
#include "host/qt/lcd_view.h"
#include "host/qt/movie_caption_band.h"
#include "host/media_module/media_module.h"
#include "host/video/video_recorder.h"
#include "gfx/frame_buffer.h"

// File > Record Video...: what the display shows live, as WebM (VP9) or MP4 (H.264), with a
// playing movie's captions burnt into a band under it, as the headless tool writes videos.

namespace {

// The caption the window shows now, drawn into the band under the display.
void DrawShownCaption(std::uint8_t* rgb, int width, int height, std::uint32_t, void* context) {
  // StartVideo passes the address of videoBandTop_ as the context.
  const int top = *static_cast<const int*>(context);
  const std::string* caption = MovieCaption(ShownLanguage());
  const MediaFunctions* media = MediaModule();
  if (caption != nullptr && media != nullptr) media->drawCaptionBand(rgb, width, height, top, *caption);
}

}  // namespace

bool FrontPanelWindow::RecordingVideo() const { return video_ != nullptr && video_->Recording(); }

bool FrontPanelWindow::StartVideo(const QString& path, int scale) {
  if (RecordingVideo()) return false;
  std::string missing;
  const MediaFunctions* media = MediaModule(&missing);
  if (media == nullptr) {
    Warn("Record Video", QString("The video cannot be recorded: %1").arg(QString::fromStdString(missing)));
    UpdateViewChecks();
    return false;
  }
  if (video_ == nullptr) video_ = media->newVideoRecorder();
  scale = qBound(1, scale, VIDEO_MAXIMUM_SCALE);
  // At scale 2 the picture fills rows 0 to 2 * SCREEN_HEIGHT - 1, and the band starts at the next
  // row.
  videoBandTop_ = SCREEN_HEIGHT * scale;
  // The path is tested first, so Start is not called for another file type; the same test below
  // picks the message.
  if (!IsVideoPath(QFile::encodeName(path).toStdString()) ||
      !video_->Start(QFile::encodeName(path).toStdString(), scale, VIDEO_DEFAULT_FRAME_RATE, Palette,
                     media->captionBandRows(SCREEN_HEIGHT * scale))) {
    Warn("Record Video", IsVideoPath(QFile::encodeName(path).toStdString())
                             ? QString("The video cannot be recorded: %1").arg(QString::fromStdString(video_->Error()))
                             : QString("A video is a .webm or an .mp4 file."));
    UpdateViewChecks();
    return false;
  }
  // Set before the first frame, so that frame can carry the caption already on show.
  video_->SetOverlay(DrawShownCaption, &videoBandTop_);
  videoCaption_ = MovieCaptions()->Text();
  video_->AddFrame(Lcd()->ShowsFrameBuffer() ? Lcd()->Indices() : nullptr, GifClockMs());
  gifStatus_->setText(QString("Recording video: %1").arg(QFileInfo(path).fileName()));
  gifStatus_->show();
  UpdateViewChecks();
  return true;
}

bool FrontPanelWindow::StopVideo() {
  if (!RecordingVideo()) return false;
  const bool finished = video_->Finish(GifClockMs());
  gifStatus_->hide();
  UpdateViewChecks();
  const QString path = QDir::toNativeSeparators(QString::fromStdString(video_->Path()));
  if (!finished) {
    Warn("Record Video", QString("The video cannot be written: %1").arg(QString::fromStdString(video_->Error())));
    return false;
  }
  ShowNotice(QString("Video saved: %1 (%2 frames)").arg(path).arg(video_->FramesWritten()));
  return true;
}

// A changed picture, or a caption that changed over the same picture.
void FrontPanelWindow::AddVideoFrame(bool captionOnly) {
  if (!RecordingVideo()) return;
  // The tick timer asks on every tick, so a frame is added only if the text differs from the last
  // one noted. A changed picture skips this test and leaves videoCaption_ alone.
  if (captionOnly) {
    const QString caption = MovieCaptions()->Text();
    if (caption == videoCaption_) return;
    videoCaption_ = caption;
  }
  if (!video_->AddFrame(Lcd()->ShowsFrameBuffer() ? Lcd()->Indices() : nullptr, GifClockMs())) {
    // The label and the checks are updated before Warn, which returns only when the message box is
    // closed.
    gifStatus_->hide();
    UpdateViewChecks();
    Warn("Record Video", QString("The video cannot be written: %1").arg(QString::fromStdString(video_->Error())));
  }
}

void FrontPanelWindow::ToggleVideo() {
  if (RecordingVideo()) {
    StopVideo();
    return;
  }
  // The GIF scale is only the suggestion here; the scale chosen serves this recording and is not
  // stored.
  ImageFileChoice choice{QDir(lastFolder_).filePath("velkaro.webm"), gifScale_};
  if (!AskImageFile(this, "Record Video", "Videos (*.webm *.mp4)", "webm", &choice)) {
    UpdateViewChecks();
    return;
  }
  lastFolder_ = QFileInfo(choice.path).absolutePath();
  StartVideo(choice.path, choice.scale);
}
