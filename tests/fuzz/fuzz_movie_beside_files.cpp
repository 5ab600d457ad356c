// The files beside a movie: any bytes as its captions and as its starting state. What is
// accepted reads back the same from its own writing; what is refused names the file and a
// line (captions) or a reason (the state), and leaves nothing half read.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/movie_captions.h"
#include "host/movie_start_state.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  CaptionTrack track;
  std::string error;
  if (ParseCaptions(text, "f.captions", track, error) == 1) {
    CaptionTrack again;
    if (ParseCaptions(FormatCaptions(track), "again", again, error) != 1) std::abort();
    if (FormatCaptions(again) != FormatCaptions(track)) std::abort();
    std::vector<std::uint32_t> keys;
    for (std::uint32_t i = 0; i < 64; ++i) {
      keys.push_back(i * 700);
      const int shown = CaptionShownAt(track, keys, i * 700 + 350);
      if (shown >= static_cast<int>(track.captions.size())) std::abort();
    }
  } else if (error.rfind("f.captions:", 0) != 0 || !track.Empty()) {
    std::abort();
  }

  MovieStartState state;
  if (DecodeMovieStartState(data, size, state, error) == 1) {
    if (state.memory.size() != 65536) std::abort();
    const std::vector<std::uint8_t> bytes = EncodeMovieStartState(state);
    MovieStartState again;
    if (DecodeMovieStartState(bytes.data(), bytes.size(), again, error) != 1) std::abort();
    if (again.memory != state.memory || again.cable != state.cable) std::abort();
  }
  return 0;
}
