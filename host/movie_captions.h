#pragma once

// Captions of a movie: short texts in the five languages that narrate a demonstration,
// each shown from one of the movie's keys to a later key, or for a time. They live in a
// file beside the movie (MOVIE.captions), which a player that does not know it never
// opens, so the movie file keeps its format. The file is UTF-8 text, one caption a block:
//
//   # Finding an open
//   at 1 until 3            shown from the 1st key of the movie until the 3rd is put
//   en "Switch the instrument on."
//   de "Schalten Sie das Gerät ein."
//   at 5 for 4              from the 5th key, for 4 seconds (0.1 to 600)
//   en "The echo of the open end."
//
// "at KEY" alone shows the caption until the next caption starts or the movie ends. A
// caption needs its English text; a language without a text shows the English one.

#include <cstdint>
#include <string>
#include <vector>

constexpr int CAPTION_LANGUAGES = 5;       // en ru de it fr, as LANGUAGE 245..249
constexpr std::size_t CAPTION_MAXIMUM_BYTES = 300;  // one text
constexpr int CAPTION_MAXIMUM_COUNT = 1000;

struct Caption {
  int fromKey = 0;            // 1 = the movie's first key
  int untilKey = 0;           // 0: not ended by a key
  std::uint32_t forMs = 0;    // 0: not ended by time
  std::string text[CAPTION_LANGUAGES];
};

struct CaptionTrack {
  std::vector<Caption> captions;  // in the order of their first keys
  bool Empty() const { return captions.empty(); }
};

// Reads captions from text; fileName names them in messages. Returns 1, or 0 with
// "FILE:LINE: reason" in error and the track left empty.
int ParseCaptions(const std::string& text, const std::string& fileName, CaptionTrack& track,
                  std::string& error);
// The text of a caption file holding the track (what ParseCaptions reads back).
std::string FormatCaptions(const CaptionTrack& track);

// The caption file beside the movie at moviePath.
std::string MovieCaptionsPath(const std::string& moviePath);
// Reads the captions beside the movie: 1 when there are some, 0 with an empty error when the
// movie has none, 0 with a message when the file is refused (the movie plays without).
int ReadMovieCaptions(const std::string& moviePath, CaptionTrack& track, std::string& error);
// Writes them beside the movie (beside the file's own name first, then renamed over it).
int WriteMovieCaptions(const std::string& moviePath, const CaptionTrack& track, std::string& error);

// The caption shown once keys keys of the movie were put, the last of them at
// keyTimesMs[keys - 1], at time nowMs (one clock); its index, or -1 for none.
int CaptionShownAt(const CaptionTrack& track, const std::vector<std::uint32_t>& keyTimesMs,
                   std::uint32_t nowMs);
// The caption's text in the language (a LANGUAGE value 245..249; English for a missing text).
const std::string& CaptionText(const Caption& caption, int language);
// The index of a language code ("en", "ru", "de", "it", "fr"), or -1.
int CaptionLanguageIndex(const std::string& code);
