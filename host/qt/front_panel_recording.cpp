/*
 * Takes still pictures from the LcdView for the clipboard or a PNG file, and records its frames
 * into a GIF. StartGifAt opens the file and adds a first frame, PresentAt adds one for each
 * changed picture, and StopGifAt closes the file. StartGif and StopGif pass in GifClockMs(), the
 * clock Present uses too, so the times within a recording fit together. AskScreenshot and
 * ToggleGif get path and scale from a dialog and remember the choice for the next one.
 */
#include "host/qt/front_panel_window.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QLabel>

#include "host/files/output_file.h"
#include "host/qt/image_file_dialog.h"
#include "host/qt/lcd_view.h"

// Pictures of the display: the clipboard copies, screenshots and GIF recording.

// --- Pictures of the display -------------------------------------------------------------

QImage FrontPanelWindow::LcdPicture() const {
  QImage picture = Lcd()->grab().toImage();
  // On a high-density screen grab() returns a picture marked with the screen's ratio. Ratio 1
  // keeps its pixels and makes its nominal size equal to them: 960 pixels at ratio 2 count as 960
  // wide, not 480.
  picture.setDevicePixelRatio(1);
  return picture;
}

void FrontPanelWindow::CopyToClipboard() {
  QGuiApplication::clipboard()->setImage(LcdPicture());
}

void FrontPanelWindow::CopyDisplay() {
  QGuiApplication::clipboard()->setImage(Lcd()->DisplayPicture(screenshotScale_));
  ShowNotice(QString("The display (%1x) is on the clipboard.").arg(screenshotScale_));
}

bool FrontPanelWindow::SaveScreenshot(const QString& path, int scale) {
  // Encoded in memory, then written beside the name and renamed (host/files/output_file.h):
  // a full disk says so, and an older screenshot of the name stays whole.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  std::string error;
  if (!writer.write(Lcd()->DisplayPicture(qBound(1, scale, GIF_MAXIMUM_SCALE)))) {
    error = writer.errorString().toStdString();
  } else if (WriteWholeFile(QFile::encodeName(path).toStdString(), bytes.toStdString(), error) == 1) {
    // An empty error means success in the test below.
    error.clear();
  } else {
    error = error.substr(error.rfind(": ") + 2);
  }
  if (!error.empty()) {
    Warn("Save Screenshot", QString("The screenshot cannot be saved as %1: %2.")
                                .arg(QDir::toNativeSeparators(path), QString::fromStdString(error)));
    return false;
  }
  ShowNotice(QString("Screenshot saved: %1").arg(QDir::toNativeSeparators(path)));
  return true;
}

void FrontPanelWindow::AskScreenshot() {
  ImageFileChoice choice{QDir(lastFolder_).filePath("velkaro.png"), screenshotScale_};
  if (!AskImageFile(this, "Save Screenshot", "PNG pictures (*.png)", "png", &choice)) return;
  // Kept even if the save then fails; CopyDisplay uses this scale too.
  screenshotScale_ = choice.scale;
  lastFolder_ = QFileInfo(choice.path).absolutePath();
  SaveScreenshot(choice.path, choice.scale);
}

bool FrontPanelWindow::StartGif(const QString& path, int scale) {
  return StartGifAt(path, scale, GifClockMs());
}

bool FrontPanelWindow::StopGif() { return StopGifAt(GifClockMs()); }

bool FrontPanelWindow::StartGifAt(const QString& path, int scale, std::uint32_t timeMs) {
  if (!gif_.Start(QFile::encodeName(path).toStdString(), scale, Palette)) {
    Warn("Record GIF", QString("The GIF cannot be recorded: %1").arg(QString::fromStdString(gif_.Error())));
    UpdateViewChecks();
    return false;
  }
  // Later frames come only when the picture changes, so the one shown at the start must be added
  // here. A null pointer stands for a display that is not showing the frame buffer.
  gif_.AddFrame(Lcd()->ShowsFrameBuffer() ? Lcd()->Indices() : nullptr, timeMs);
  gifStatus_->setText(QString("Recording GIF: %1").arg(QFileInfo(path).fileName()));
  gifStatus_->show();
  UpdateViewChecks();
  return true;
}

bool FrontPanelWindow::StopGifAt(std::uint32_t timeMs) {
  if (!gif_.Recording()) return false;
  const int frames = gif_.FramesWritten();
  const bool finished = gif_.Finish(timeMs);
  gifStatus_->hide();
  UpdateViewChecks();
  const QString path = QDir::toNativeSeparators(QString::fromStdString(gif_.Path()));
  if (!finished) {
    Warn("Record GIF", QString("The GIF cannot be written: %1").arg(QString::fromStdString(gif_.Error())));
    return false;
  }
  // The count is read before and after Finish and the larger one is shown: 12 before and 13 after
  // gives 13.
  ShowNotice(QString("GIF saved: %1 (%2 frames)").arg(path).arg(qMax(frames, gif_.FramesWritten())));
  return true;
}

void FrontPanelWindow::ToggleGif() {
  if (gif_.Recording()) {
    StopGif();
    return;
  }
  ImageFileChoice choice{QDir(lastFolder_).filePath("velkaro.gif"), gifScale_};
  if (!AskImageFile(this, "Record GIF", "GIF pictures (*.gif)", "gif", &choice)) {
    UpdateViewChecks();
    return;
  }
  gifScale_ = choice.scale;
  lastFolder_ = QFileInfo(choice.path).absolutePath();
  StartGif(choice.path, choice.scale);
}
