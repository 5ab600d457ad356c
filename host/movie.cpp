// Movie recording and playback. The file holds 5-byte records (event, then the 50 ms frame
// at which it was put, 32-bit little-endian) and no header. It is opened for every record
// and every step, so the file is complete at any moment and may be replaced between runs.

#include "host/movie.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "host/files/output_file.h"
#include "host/front_panel.h"
#include "host/movie_start_state.h"

namespace {

constexpr const char* kWarningTitle = "Warning";
constexpr const char* kDataFolderName = "velkaro-demo";
constexpr std::uint32_t kLongestMovieFrames = 60 * 60 * 20;  // an hour of 50 ms frames

struct MovieState {
  int mode = MOVIE_IDLE;
  std::uint32_t frameCounter = 0;
  long filePosition = 0;  // of the next record; 0 = at the start, nothing pending
  KeyEvent pendingEvent = 0;
  std::uint32_t pendingFrame = 0;
  // The pending event was read and not yet put. A file that cannot be opened delays the
  // next read, and the event already put must not come again on every retry.
  bool eventPending = false;
  // The file ended after the last event was put. The restart (and its power-off, which
  // replaces the key queue) waits for the next tick, so that the last key of the movie is
  // taken by the instrument before the power-off sequence replaces the queue.
  bool endReached = false;
  // The frame counter when the file ended; the last screen stays for the end pause.
  std::uint32_t endFrame = 0;
  std::uint32_t endPauseFrames = 0;
  bool elsewhereNoticeGiven = false;
  bool tooLongNoticeGiven = false;
  std::string recordingPath;  // chosen when the recording starts
  // The recording, written beside its name and put in place when it stops: a movie of the
  // name stays whole until then.
  std::shared_ptr<OutputFile> recording;
  std::string playingPath;    // a movie opened by name; empty for the movie file
  bool once = false;          // playback stops at the end instead of starting again
  bool onceOwesUserState = false;  // ... and the user's own state is still owed after it
  // A record could not be written; said at the next tick, outside the key press.
  std::string writeFailure;
  // Why the last recording stopped short or could not start; empty when it did not.
  std::string recordingFailure;
  // The recording has its first event: the frames count from it, and the instrument's
  // state at that moment is kept beside the movie.
  bool firstEventRecorded = false;
  // The playing movie's starting state, given to the instrument before the first key of
  // every loop; the user's own state, given back when the playback stops.
  bool haveStartState = false;
  MovieStartState startState;
  bool startApplied = false;
  MovieStartState userState;
  bool userStateOwed = false;
  std::string startStateProblem;  // said at the next tick
  // The playing movie's captions, and when each key of this loop was put (ms on the
  // frame clock).
  CaptionTrack captions;
  std::vector<std::uint32_t> keyTimesMs;
  // While recording: the keys written, and the captions given meanwhile.
  int keysRecorded = 0;
  CaptionTrack recordedCaptions;
};

MovieState movie;
MovieMessageHandler messageHandler = nullptr;

// The panel refuses its keys while a movie plays.
void SetMode(int mode) {
  movie.mode = mode;
  SetPanelKeysRefused(mode == MOVIE_PLAYING);
}

int ShowMessage(MovieMessage message, const char* title, const char* text) {
  if (messageHandler == nullptr) return 0;
  return messageHandler(message, title, text);
}

bool AskDeleteExistingMovie() {
  return ShowMessage(MOVIE_MESSAGE_ASK_DELETE, kWarningTitle, "Delete existing movie?") == 1;
}

bool IsValidKeyEvent(int event) {
  if (event >= 0 && event < KEY_BUTTON_COUNT) return true;
  switch (event) {
    case KEY_EVENT_HELD + 20:
    case KEY_EVENT_HELD + 22:
    case KEY_EVENT_HELD + 24:
    case KEY_EVENT_HELD + 26:
      return true;
    default:
      return false;
  }
}

bool FileExists(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

void DeleteFile(const std::string& path) {
  std::error_code error;
  std::filesystem::remove(path, error);  // a missing file is nothing to report
}

bool CurrentDirectoryWritable() { return access(".", W_OK) == 0; }

// The user's data folder for this program; empty when neither XDG_DATA_HOME nor HOME
// names an absolute path (relative values are ignored, as the XDG rules say).
std::filesystem::path DataFolder() {
  const char* xdgDataHome = std::getenv("XDG_DATA_HOME");
  if (xdgDataHome != nullptr && xdgDataHome[0] == '/') {
    return std::filesystem::path(xdgDataHome) / kDataFolderName;
  }
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') {
    return std::filesystem::path(home) / ".local" / "share" / kDataFolderName;
  }
  return {};
}

std::string DataFolderMoviePath() {
  const std::filesystem::path folder = DataFolder();
  if (folder.empty()) return {};
  return (folder / MOVIE_FILE_NAME).string();
}

void WriteLittleEndian32(unsigned char* bytes, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<unsigned char>(value >> (8 * i));
}

std::uint32_t ReadLittleEndian32(const unsigned char* bytes) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | bytes[i];
  return value;
}

// Opens the recording for path, so that a place that cannot be written shows at once.
bool OpenRecording(const std::string& path, std::string* error) {
  if (path.empty()) return false;
  auto recording = std::make_shared<OutputFile>();
  std::string why;
  if (recording->Open(path, why) == 0) {
    if (error != nullptr) *error = why;
    return false;
  }
  movie.recording = std::move(recording);
  return true;
}

// Puts the recording in place. Returns 1, or 0 having said why.
int CloseRecording() {
  std::shared_ptr<OutputFile> recording = std::move(movie.recording);
  movie.recording.reset();
  if (recording == nullptr) return 1;
  std::string error;
  if (recording->Commit(true, error) == 1) return 1;
  movie.writeFailure = "The movie cannot be written to " + movie.recordingPath + " (" +
                       error.substr(error.rfind(": ") + 2) + ").";
  movie.recordingFailure = movie.writeFailure;
  return 0;
}

// The files that go with a movie: its starting state and its captions.
std::string (*const kBesideFiles[])(const std::string&) = {MovieStartStatePath, MovieCaptionsPath};

void DeleteBesideFiles(const std::string& moviePath) {
  for (const auto besidePath : kBesideFiles) DeleteFile(besidePath(moviePath));
}

// Copies the file through the shared writer. Returns 1, or 0 with the reason.
int CopyWhole(const std::string& source, const std::string& target, std::string& why) {
  std::FILE* file = std::fopen(source.c_str(), "rb");
  if (file == nullptr) {
    why = std::strerror(errno);
    return 0;
  }
  std::string bytes;
  char chunk[4096];
  std::size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.append(chunk, got);
  std::fclose(file);
  if (WriteWholeFile(target, bytes, why) == 1) return 1;
  why = why.substr(why.rfind(": ") + 2);
  return 0;
}

// A recording's captions go beside it once the movie is in place.
void WriteRecordedCaptions() {
  if (movie.recordedCaptions.Empty() || movie.recordingPath.empty() || !movie.recordingFailure.empty()) return;
  std::string error;
  if (WriteMovieCaptions(movie.recordingPath, movie.recordedCaptions, error) == 0) {
    movie.writeFailure = "The movie's captions cannot be written (" + error + ").";
    movie.recordingFailure = movie.writeFailure;
  }
}

void BeginRecordingKeys() {
  movie.firstEventRecorded = false;
  movie.keysRecorded = 0;
  movie.recordedCaptions = CaptionTrack{};
}

std::string AbsoluteFolderOf(const std::string& path) {
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(path, error);
  if (error) absolute = path;
  return absolute.parent_path().string();
}

// Chooses where the new recording goes and creates the file there: the current directory,
// or the data folder when that cannot be written (the user is told once where the movie
// is). Returns false, having said so, when neither place takes the file.
bool ChooseRecordingPath() {
  movie.recordingPath = MovieWritePath();
  if (movie.recordingPath == MOVIE_FILE_NAME && OpenRecording(MOVIE_FILE_NAME, nullptr)) return true;
  movie.recordingPath = DataFolderMoviePath();
  std::error_code error;
  const std::filesystem::path folder = DataFolder();
  if (!folder.empty()) std::filesystem::create_directories(folder, error);
  if (!OpenRecording(movie.recordingPath, nullptr)) {
    movie.recordingPath.clear();
    std::string text = "The movie cannot be recorded: neither the current folder (" +
                       AbsoluteFolderOf(MOVIE_FILE_NAME) + ") nor the data folder";
    if (!folder.empty()) text += " (" + folder.string() + ")";
    text += " can be written.";
    ShowMessage(MOVIE_MESSAGE_CANNOT_WRITE, kWarningTitle, text.c_str());
    return false;
  }
  if (!movie.elsewhereNoticeGiven) {
    movie.elsewhereNoticeGiven = true;
    const std::string text =
        "The current folder cannot be written. The movie is recorded in\n" +
        movie.recordingPath;
    ShowMessage(MOVIE_MESSAGE_RECORDED_ELSEWHERE, "Movie", text.c_str());
  }
  return true;
}

// Whether the file holds one whole record at least: an empty movie would wait for its
// first key for ever.
bool HoldsAKey(const std::string& path) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  return !error && size >= static_cast<std::uintmax_t>(MOVIE_RECORD_SIZE);
}

// The file that playback reads: a movie opened by name, else the movie file.
std::string PlaybackPath() {
  return movie.playingPath.empty() ? MovieReadPath() : movie.playingPath;
}

void ResetPlayback() {
  movie.startApplied = false;
  movie.keyTimesMs.clear();
  movie.frameCounter = 0;
  movie.filePosition = 0;
  movie.pendingFrame = 0;
  movie.eventPending = false;
  movie.endReached = false;
  movie.endFrame = 0;
}

void PowerOffIfRunning() {
  if (FirmwareState == FW_RUNNING) KeyPut(KEY_EVENT_POWER);
}

// The file ended, or its last record is cut short.
void NoteEndOfMovie() {
  if (movie.filePosition == 0) return;  // an empty file: try again on the next tick
  movie.endReached = true;
  movie.endFrame = movie.frameCounter;
}

// Starts from the first record again; a movie repeats until the user stops it.
void RestartMovie() {
  ResetPlayback();
  PowerOffIfRunning();
}

// A movie played from its own state took the user's memory and cable; once the instrument
// is off again they come back.
void GiveBackUserState() {
  if (!movie.userStateOwed || FirmwareState != FW_OFF) return;
  ApplyMovieStartState(movie.userState);
  movie.userStateOwed = false;
  movie.userState = MovieStartState{};
}

// Reads the starting state of the movie about to play; a movie without one plays from the
// instrument's own state, as movies always did.
void LoadStartState() {
  std::string error;
  movie.haveStartState = ReadMovieStartState(PlaybackPath(), movie.startState, error) == 1;
  if (!error.empty()) {
    movie.startStateProblem = "The movie's starting state is not used: " + error +
                              ". The movie plays from the instrument's own settings and stores.";
  }
  if (movie.haveStartState && !movie.userStateOwed) {
    movie.userState = CaptureMovieStartState();
    movie.userStateOwed = true;
  }
  std::string captionsError;
  ReadMovieCaptions(PlaybackPath(), movie.captions, captionsError);
  if (!captionsError.empty()) {
    movie.startStateProblem += (movie.startStateProblem.empty() ? "" : "\n\n") +
                               ("The movie's captions are not shown: " + captionsError + ".");
  }
}

void ReadNextRecord() {
  std::FILE* file = std::fopen(PlaybackPath().c_str(), "rb");
  if (file == nullptr) return;  // the next tick tries again
  unsigned char record[MOVIE_RECORD_SIZE];
  const bool whole = std::fseek(file, movie.filePosition, SEEK_SET) == 0 &&
                     std::fread(record, 1, sizeof record, file) == sizeof record;
  std::fclose(file);
  if (!whole) {
    NoteEndOfMovie();
    return;
  }
  // A frame number is a signed count of ticks: one of 2^31 or more is no frame, and such a
  // record ends the movie as a cut-off one does (it would never come due).
  const std::uint32_t frame = ReadLittleEndian32(record + 1);
  if (frame > static_cast<std::uint32_t>(INT32_MAX)) {
    NoteEndOfMovie();
    return;
  }
  // A recorded demonstration lasts minutes; a key asked for hours later would hold a
  // played loop (and an exported GIF) that long. The movie ends there, once said.
  if (frame > kLongestMovieFrames) {
    NoteEndOfMovie();
    if (!movie.tooLongNoticeGiven) {
      movie.tooLongNoticeGiven = true;
      ShowMessage(MOVIE_MESSAGE_NOT_FOUND, kWarningTitle,
                  "The movie asks for a key more than an hour after its start. It ends there.");
    }
    return;
  }
  movie.pendingEvent = record[0];
  movie.pendingFrame = frame;
  movie.eventPending = true;
  movie.filePosition += MOVIE_RECORD_SIZE;
}

}  // namespace

void SetMovieMessageHandler(MovieMessageHandler handler) { messageHandler = handler; }

std::string MovieWritePath() {
  if (CurrentDirectoryWritable()) return MOVIE_FILE_NAME;
  return DataFolderMoviePath();
}

std::string MovieReadPath() {
  if (CurrentDirectoryWritable()) return MOVIE_FILE_NAME;
  // A read-only folder may still hold a movie to play, until one is recorded elsewhere.
  const std::string elsewhere = DataFolderMoviePath();
  if (!elsewhere.empty() && FileExists(elsewhere)) return elsewhere;
  if (FileExists(MOVIE_FILE_NAME)) return MOVIE_FILE_NAME;
  return elsewhere;
}

int MovieMode() { return movie.mode; }
bool MovieHoldsMemory() { return movie.userStateOwed; }

const std::string* MovieCaption(int language) {
  if (movie.mode != MOVIE_PLAYING || movie.captions.Empty()) return nullptr;
  const int shown = CaptionShownAt(movie.captions, movie.keyTimesMs, movie.frameCounter * 50);
  return shown < 0 ? nullptr : &CaptionText(movie.captions.captions[shown], language);
}

bool MovieHasCaptions() { return movie.mode == MOVIE_PLAYING && !movie.captions.Empty(); }

int MovieKeysRecorded() { return movie.keysRecorded; }

void MovieAddCaption(const Caption& caption) {
  if (movie.mode == MOVIE_RECORDING) movie.recordedCaptions.captions.push_back(caption);
}

void MovieRecordEvent(KeyEvent event) {
  if (movie.mode != MOVIE_RECORDING || movie.recordingPath.empty()) return;
  if (!movie.firstEventRecorded) {
    // The movie begins with its first key, not with the seconds of black before it, and
    // from what the instrument holds now (the state file beside the movie).
    movie.firstEventRecorded = true;
    movie.frameCounter = 0;
    std::string error;
    if (WriteMovieStartState(movie.recordingPath, CaptureMovieStartState(), error) == 0) {
      movie.writeFailure = "The movie's starting state cannot be written (" + error +
                           "). The recording has stopped.";
      movie.recordingFailure = movie.writeFailure;
      SetMode(MOVIE_IDLE);
      if (movie.recording != nullptr) movie.recording->Abandon();
      movie.recording.reset();
      movie.recordingPath.clear();
      return;
    }
  }
  unsigned char record[MOVIE_RECORD_SIZE];
  record[0] = static_cast<unsigned char>(event);
  WriteLittleEndian32(record + 1, movie.frameCounter);
  // Written at once, unbuffered, so that a full disk shows at the key that found it.
  std::size_t done = 0;
  int error = EBADF;
  while (movie.recording != nullptr && done < sizeof record) {
    const ssize_t written = write(movie.recording->Descriptor(), record + done, sizeof record - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      error = written < 0 ? errno : ENOSPC;
      break;
    }
    done += static_cast<std::size_t>(written);
  }
  if (done == sizeof record) {
    ++movie.keysRecorded;
    return;
  }
  // A full disk or a file taken away: the recording stops and the user hears of it at once,
  // rather than finding a movie without its end.
  movie.writeFailure = "The movie cannot be written to " + movie.recordingPath + " (" +
                       std::strerror(error != 0 ? error : EIO) + "). The recording has stopped.";
  movie.recordingFailure = movie.writeFailure;
  SetMode(MOVIE_IDLE);
  if (movie.recording != nullptr) movie.recording->Abandon();
  movie.recording.reset();
  movie.recordingPath.clear();
}

void MovieStep() {
  ++movie.frameCounter;
  if (!movie.writeFailure.empty()) {
    const std::string text = std::move(movie.writeFailure);
    movie.writeFailure.clear();
    ShowMessage(MOVIE_MESSAGE_CANNOT_WRITE, kWarningTitle, text.c_str());
  }
  if (!movie.startStateProblem.empty()) {
    const std::string text = std::move(movie.startStateProblem);
    movie.startStateProblem.clear();
    ShowMessage(MOVIE_MESSAGE_BESIDE_FILE_IGNORED, kWarningTitle, text.c_str());
  }
  if (movie.mode != MOVIE_PLAYING) {
    GiveBackUserState();
    return;
  }
  if (movie.endReached) {
    if (movie.frameCounter - movie.endFrame <= movie.endPauseFrames) return;
    if (movie.once) {
      // The screen stays as the movie left it, and so does what the instrument holds
      // (unless the user's own state is owed: it comes back at the next power-off).
      SetMode(MOVIE_IDLE);
      movie.once = false;
      movie.haveStartState = false;
      if (!movie.onceOwesUserState) movie.userStateOwed = false;
      movie.onceOwesUserState = false;
      movie.playingPath.clear();
      ResetPlayback();
      return;
    }
    RestartMovie();
    return;
  }
  if (movie.frameCounter < movie.pendingFrame) return;
  if (movie.filePosition == MOVIE_RECORD_SIZE && movie.eventPending && movie.haveStartState &&
      !movie.startApplied) {
    // The loop's first key waits for the power-off before it to end, so that nothing
    // reads the memory while it is given the movie's; the movie's time waits with it.
    if (FirmwareState != FW_OFF) {
      movie.frameCounter = movie.pendingFrame;
      return;
    }
    ApplyMovieStartState(movie.startState);
    movie.startApplied = true;
  }
  if (movie.filePosition != 0 && movie.eventPending) {
    movie.eventPending = false;
    movie.keyTimesMs.push_back(movie.frameCounter * 50);
    if (IsValidKeyEvent(movie.pendingEvent)) {
      KeyPut(movie.pendingEvent);
      NotifyPanelKey(movie.pendingEvent, PANEL_KEY_PLAYED);
    }
  }
  ReadNextRecord();
}

void MoviePlay() {
  if (movie.mode == MOVIE_RECORDING) return;
  if (movie.mode == MOVIE_IDLE && !FileExists(PlaybackPath())) {
    const std::string text = "Movie not found.\n\nLooked for " +
                             std::filesystem::path(PlaybackPath()).filename().string() +
                             " in " + AbsoluteFolderOf(PlaybackPath()) + ".";
    movie.playingPath.clear();
    ShowMessage(MOVIE_MESSAGE_NOT_FOUND, kWarningTitle, text.c_str());
    return;
  }
  if (movie.mode == MOVIE_IDLE && !HoldsAKey(PlaybackPath())) {
    movie.playingPath.clear();
    ShowMessage(MOVIE_MESSAGE_NOT_FOUND, kWarningTitle, MOVIE_HOLDS_NO_KEY);
    return;
  }
  PowerOffIfRunning();
  SetMode(movie.mode == MOVIE_IDLE ? MOVIE_PLAYING : MOVIE_IDLE);
  movie.once = false;
  if (movie.mode == MOVIE_IDLE) {
    movie.playingPath.clear();
    movie.haveStartState = false;
  } else {
    LoadStartState();
  }
  ResetPlayback();
}

void MoviePlayFile(const std::string& path) {
  if (movie.mode == MOVIE_RECORDING) return;
  if (movie.mode == MOVIE_PLAYING) MoviePlay();  // stops the movie that plays
  movie.playingPath = path;
  MoviePlay();
}

void MoviePlayFileOnce(const std::string& path, bool owesUserState) {
  MoviePlayFile(path);
  movie.once = movie.mode == MOVIE_PLAYING;
  movie.onceOwesUserState = movie.once && owesUserState;
}

void MovieRecordFile(const std::string& path) {
  if (movie.mode != MOVIE_IDLE) return;
  PowerOffIfRunning();  // put before the mode changes, so the power-off is not part of the movie
  movie.playingPath.clear();
  movie.recordingFailure.clear();
  if (!OpenRecording(path, &movie.recordingFailure)) return;
  DeleteBesideFiles(path);
  movie.recordingPath = path;
  BeginRecordingKeys();
  SetMode(MOVIE_RECORDING);
  SetKeyObserver(MovieRecordEvent);
  movie.frameCounter = 0;
}

const std::string& MoviePlayingPath() { return movie.playingPath; }

const std::string& MovieRecordingFailure() { return movie.recordingFailure; }

void MovieAbandonRecording() {
  if (movie.mode != MOVIE_RECORDING) return;
  if (movie.recording != nullptr) movie.recording->Abandon();
  movie.recording.reset();
  movie.recordingPath.clear();
  SetMode(MOVIE_IDLE);
  SetKeyObserver(nullptr);
}

int MovieSaveAs(const std::string& path, std::string* message) {
  const std::string source = MovieReadPath();
  if (!FileExists(source)) {
    *message = "Movie not found.\n\nLooked for " + std::string(MOVIE_FILE_NAME) + " in " +
               AbsoluteFolderOf(source) + ".";
    return 0;
  }
  std::error_code error;
  if (std::filesystem::equivalent(source, path, error)) return 1;
  // The starting state and the captions go with the movie; a copy of a movie without them
  // has none. Each is written whole beside its name, so a failed copy leaves what was there.
  std::string why;
  int copied = CopyWhole(source, path, why);
  for (const auto besidePath : kBesideFiles) {
    if (copied == 0) break;
    if (FileExists(besidePath(source))) {
      copied = CopyWhole(besidePath(source), besidePath(path), why);
    } else {
      DeleteFile(besidePath(path));
    }
  }
  if (copied == 0) {
    *message = "The movie cannot be saved as " + path + ": " + why + ".";
    return 0;
  }
  return 1;
}

void SetMovieEndPause(int milliseconds) {
  movie.endPauseFrames = milliseconds <= 0 ? 0 : static_cast<std::uint32_t>(milliseconds) / 50;
}

int MovieEndPause() { return static_cast<int>(movie.endPauseFrames) * 50; }

void MovieRecord() {
  if (movie.mode == MOVIE_PLAYING) return;
  if (movie.mode == MOVIE_IDLE) {
    const std::string existing = MovieReadPath();
    if (FileExists(existing) && !AskDeleteExistingMovie()) return;
    DeleteFile(existing);
    DeleteBesideFiles(existing);
    // Put before the mode changes, so the power-off is not part of the movie.
    PowerOffIfRunning();
    movie.playingPath.clear();
    movie.recordingFailure.clear();
    if (!ChooseRecordingPath()) return;
    DeleteBesideFiles(movie.recordingPath);
    BeginRecordingKeys();
    SetMode(MOVIE_RECORDING);
    SetKeyObserver(MovieRecordEvent);
  } else {
    SetMode(MOVIE_IDLE);
    if (CloseRecording() == 1) WriteRecordedCaptions();
    movie.recordingPath.clear();
    SetKeyObserver(nullptr);
  }
  movie.frameCounter = 0;
}

void MovieDelete() {
  if (movie.mode != MOVIE_IDLE) return;
  const std::string existing = MovieReadPath();
  if (FileExists(existing) && !AskDeleteExistingMovie()) return;
  DeleteFile(existing);
  DeleteBesideFiles(existing);
}

void ResetMovie() {
  const MovieMessageHandler handler = messageHandler;
  const std::uint32_t endPauseFrames = movie.endPauseFrames;
  movie = MovieState{};
  SetPanelKeysRefused(false);
  movie.endPauseFrames = endPauseFrames;
  messageHandler = handler;
  SetKeyObserver(nullptr);
}
