#pragma once

// Movies: the key events of a demonstration recorded into a file with their 50 ms frame
// numbers, and played back in a loop. Shared by every back end; the back end only answers
// the movie's message boxes.

#include <string>

#include "host/movie_captions.h"
#include "platform/device.h"

constexpr int MOVIE_IDLE = 0;
constexpr int MOVIE_RECORDING = 1;
constexpr int MOVIE_PLAYING = 2;

// The movie file's fixed name, in the current directory.
constexpr const char* MOVIE_FILE_NAME = "VELKAROmv.dat";
constexpr int MOVIE_RECORD_SIZE = 5;  // event byte, then the frame as 32-bit little-endian
// What playing a file shorter than one record says (MOVIE_MESSAGE_NOT_FOUND).
constexpr const char* MOVIE_HOLDS_NO_KEY = "The movie holds no key.";

// The key queue's observer while recording (MovieRecord registers it): appends the event
// to the file.
void MovieRecordEvent(KeyEvent event);
// The 50 ms host tick, after the tick advance: counts the frame and plays the next event.
void MovieStep();
// The "&Movie" menu commands. A recording begins with its first key (frame 0) and keeps
// what the instrument holds at that moment beside the movie (host/movie_start_state.h);
// playback gives the instrument that state before the first key of every loop and gives
// the user's own back when it stops.
void MoviePlay();
void MovieRecord();
void MovieDelete();

int MovieMode();  // MOVIE_IDLE, MOVIE_RECORDING or MOVIE_PLAYING
// True while the instrument holds a movie's memory instead of the user's (the memory file
// is then not written).
bool MovieHoldsMemory();

// The caption of the playing movie shown now (host/movie_captions.h), in the language (a
// LANGUAGE value), or nullptr when none is.
const std::string* MovieCaption(int language);
// True while a movie with captions plays (whether or not one is shown at this moment).
bool MovieHasCaptions();
// While recording: the keys recorded so far, and a caption that starts with the next key;
// the captions are written beside the movie when the recording stops.
int MovieKeysRecorded();
void MovieAddCaption(const Caption& caption);

// File > Movie > Open...: plays the movie in path (stopping one that plays) until playback
// stops; the movie file itself stays as it is. Nothing while recording.
void MoviePlayFile(const std::string& path);
// Plays the movie in path once, from power-off, and stops after its last key and the end
// pause, leaving the screen as the movie left it (scripts, the GIF export).
// With owesUserState the instrument still holds the movie's state afterwards, but the
// user's own memory and cable are owed (MovieHoldsMemory stays true, and a movie played next
// keeps owing them): they come back at the first power-off while no movie plays (the
// kiosk's movies one after another).
void MoviePlayFileOnce(const std::string& path, bool owesUserState = false);
// Records into path (replacing it when the recording stops: it is written beside the name
// until then) as MovieRecord does into the movie file; MovieRecord stops it. Nothing unless idle; MovieMode says whether the recording started.
void MovieRecordFile(const std::string& path);
// Why the last recording stopped short (a full disk), could not start or could not be put
// in place when it stopped; empty when it went well. A new recording clears it.
const std::string& MovieRecordingFailure();
// Drops the recording that runs: nothing is put in place, a movie of the name stays.
void MovieAbandonRecording();
// The movie opened by name that plays now, or empty.
const std::string& MoviePlayingPath();
// File > Movie > Save As...: copies the movie file to path. Returns 1, or 0 with a message.
int MovieSaveAs(const std::string& path, std::string* message);

// How long the last screen of a movie stays before the power-off that starts it again, in
// milliseconds (50 ms steps); 0 powers off on the tick after the last key. A setting of the
// host: it survives ResetMovie.
void SetMovieEndPause(int milliseconds);
int MovieEndPause();

// The messages a movie command shows. The back end answers them: the desktop program with
// a message box, the headless host from its script.
enum MovieMessage {
  MOVIE_MESSAGE_ASK_DELETE,     // "Delete existing movie?" Yes/No, warning sign
  MOVIE_MESSAGE_NOT_FOUND,      // "Movie not found." and where it looked, or MOVIE_HOLDS_NO_KEY; OK, error sign
  MOVIE_MESSAGE_RECORDED_ELSEWHERE,  // where a recording goes when the current folder is read-only
  MOVIE_MESSAGE_CANNOT_WRITE,   // a recording cannot be written (at its start, or later)
  MOVIE_MESSAGE_BESIDE_FILE_IGNORED,  // a file beside the movie (its starting state, its
                                      // captions) is refused: it plays without it
};
// Shows the message with the given title and text. For MOVIE_MESSAGE_ASK_DELETE returns 1
// for Yes and 0 for No; the result of the others is ignored.
using MovieMessageHandler = int (*)(MovieMessage message, const char* title, const char* text);
// Without a handler nothing is shown and every question is answered No.
void SetMovieMessageHandler(MovieMessageHandler handler);

// The file that play and delete act on, and the one a recording would write now. Both are
// the fixed name in the current directory, or in the user's data folder
// ($XDG_DATA_HOME/velkaro-demo, else ~/.local/share/velkaro-demo) when the current
// directory cannot be written.
std::string MovieReadPath();
std::string MovieWritePath();

// Back to program start: idle, counters 0, no fallback notice given yet. The message
// handler and the end pause stay.
void ResetMovie();
