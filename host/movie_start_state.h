#pragma once

// What the instrument had when a movie's recording began: its whole non-volatile memory
// (settings, stored results and setups) and the cable connected to it. Kept in a file
// beside the movie (MOVIE.start), which a player that does not know it never opens, so
// that the movie file keeps its format; a player that knows it starts every loop of the
// movie from that state, and a colleague's computer shows the same numbers.

#include <cstdint>
#include <string>
#include <vector>

struct MovieStartState {
  std::vector<std::uint16_t> memory;  // every word of the non-volatile memory
  std::string cable;                  // the connected cable as its host describes it; empty: none
};

// The state file beside the movie at path.
std::string MovieStartStatePath(const std::string& moviePath);

// The instrument's state now: its memory, and the cable that the cable hooks describe.
MovieStartState CaptureMovieStartState();

// Writes the state beside the movie (beside its own name first, then renamed over it).
// Returns 1, or 0 with a message.
int WriteMovieStartState(const std::string& moviePath, const MovieStartState& state,
                         std::string& error);

// Reads the state beside the movie. Returns 1 when there is one, 0 with an empty error when
// the movie has none (an older movie), 0 with a message when the file is damaged.
int ReadMovieStartState(const std::string& moviePath, MovieStartState& state, std::string& error);

// Gives the instrument the state: every memory word, and the cable through the cable
// hooks; what the measurement keeps only while the program runs (the cursor, the marker)
// goes back to program start. Only while the instrument is off, so that nothing reads the memory meanwhile.
void ApplyMovieStartState(const MovieStartState& state);

// Bytes of a state file, and the state they hold (for the tests and the fuzz target).
std::vector<std::uint8_t> EncodeMovieStartState(const MovieStartState& state);
int DecodeMovieStartState(const std::uint8_t* bytes, std::size_t size, MovieStartState& state,
                          std::string& error);

// The host's connected cable, for the state: describe gives the text that connect takes
// again (empty for no cable), connect connects it (an empty text disconnects) and returns
// 1, or 0 with a message. Without hooks a state holds no cable and applies none.
using DescribeCableHook = std::string (*)();
using ConnectCableHook = int (*)(const std::string& description, std::string& error);
void SetMovieCableHooks(DescribeCableHook describe, ConnectCableHook connect);
