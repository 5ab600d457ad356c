/*
 * Turns the text file beside a movie into caption tracks and back, and picks the caption to show
 * during playback. Reading goes from the path through a size and type check to a line parser,
 * which fills a private track and hands it over only when every line was accepted. Writing formats
 * the same grammar, so that saved text can be parsed again. Display is a pure lookup from the
 * times of the keys played so far, followed by the choice of language with English as the
 * fallback. No state is kept between calls.
 */
#include "host/movie_captions.h"

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include "host/files/output_file.h"

namespace {

// The position in this table is also the index into Caption::text and the offset from
// kFirstLanguage, so all three must keep the same order. English must stay at 0, because the
// parser requires that slot and CaptionText falls back to it.
constexpr const char* kLanguageCodes[CAPTION_LANGUAGES] = {"en", "ru", "de", "it", "fr"};
constexpr int kFirstLanguage = 245;  // LANGUAGE of English
constexpr int kMaximumKey = 1000000;
constexpr double kMaximumSeconds = 600.0;
constexpr std::size_t kMaximumFileBytes = 1 << 20;

// Strips the carriage return too, so files with CRLF line ends parse like those with LF.
std::string Trim(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  const std::size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// Well-formed UTF-8 without control characters.
bool IsPrintableUtf8(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto byte = static_cast<unsigned char>(text[i]);
    int follow = 0;
    std::uint32_t code = 0;
    if (byte < 0x80) {
      code = byte;
    } else if ((byte & 0xE0) == 0xC0) {
      follow = 1;
      code = byte & 0x1F;
    } else if ((byte & 0xF0) == 0xE0) {
      follow = 2;
      code = byte & 0x0F;
    } else if ((byte & 0xF8) == 0xF0) {
      follow = 3;
      code = byte & 0x07;
    } else {
      return false;
    }
    // A sequence cut off by the end of the text is refused before its missing bytes are read.
    if (follow > 0 && i + follow >= text.size()) return false;
    for (int k = 1; k <= follow; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      // Each following byte adds six bits: C3 A9 gives 0x03, then 0x03 << 6 | 0x29 = 0xE9.
      code = code << 6 | (next & 0x3F);
    }
    // The smallest code that needs each sequence length. Anything below it is an overlong form: C0
    // AF decodes to 0x2F, which fits in one byte.
    static constexpr std::uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[follow] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    // Refuses both control ranges, tab included, so a text with a tab inside its quotes is not
    // accepted.
    if (code < 0x20 || code == 0x7F || (code >= 0x80 && code < 0xA0)) return false;
    i += static_cast<std::size_t>(follow) + 1;
  }
  return true;
}

// A whole number word within 1..maximum.
bool ParseKey(const std::string& word, int& value) {
  // Seven digits are enough for kMaximumKey and keep strtol far from overflow. Signs and blanks
  // fail the digit test, and value stays untouched on failure.
  if (word.empty() || word.size() > 7 || word.find_first_not_of("0123456789") != std::string::npos) return false;
  const long number = std::strtol(word.c_str(), nullptr, 10);
  if (number < 1 || number > kMaximumKey) return false;
  value = static_cast<int>(number);
  return true;
}

// Seconds as 4, 0.5 or 2.25, within 0.1..600, in milliseconds.
bool ParseSeconds(const std::string& word, std::uint32_t& milliseconds) {
  // Letters are excluded before strtod sees the word, so exponents, hexadecimal, "inf" and "nan"
  // cannot get through. A point needs a digit on both sides.
  if (word.empty() || word.size() > 8 || word.find_first_not_of("0123456789.") != std::string::npos ||
      word.find('.') != word.rfind('.') || word.front() == '.' || word.back() == '.') {
    return false;
  }
  const double seconds = std::strtod(word.c_str(), nullptr);
  if (!(seconds >= 0.1 && seconds <= kMaximumSeconds)) return false;
  milliseconds = static_cast<std::uint32_t>(std::lround(seconds * 1000.0));
  return true;
}

// The quoted text after a language code: "..." with \" and \\ inside, nothing after it.
bool ParseQuoted(const std::string& rest, std::string& text, std::string& reason) {
  if (rest.size() < 2 || rest.front() != '"') {
    reason = "the text goes in double quotes";
    return false;
  }
  text.clear();
  std::size_t i = 1;
  for (; i < rest.size(); ++i) {
    const char c = rest[i];
    // A backslash before any other character is kept as it stands, so \n in a text stays two
    // characters.
    if (c == '\\' && i + 1 < rest.size() && (rest[i + 1] == '"' || rest[i + 1] == '\\')) {
      text.push_back(rest[++i]);
    } else if (c == '"') {
      break;
    } else {
      text.push_back(c);
    }
  }
  // The loop only stops short of the end at an unescaped quote, so reaching the end means there
  // was none.
  if (i >= rest.size()) {
    reason = "the text's closing quote is missing";
    return false;
  }
  if (!Trim(rest.substr(i + 1)).empty()) {
    reason = "words after the text's closing quote";
    return false;
  }
  if (Trim(text).empty()) {
    reason = "an empty text";
    return false;
  }
  // Measured after unescaping, in bytes rather than characters.
  if (text.size() > CAPTION_MAXIMUM_BYTES) {
    reason = "a text longer than " + std::to_string(CAPTION_MAXIMUM_BYTES) + " bytes";
    return false;
  }
  if (!IsPrintableUtf8(text)) {
    reason = "a text that is not printable UTF-8";
    return false;
  }
  return true;
}

// The inverse of ParseQuoted: escapes just the two characters that it unescapes.
std::string Quoted(const std::string& text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') quoted.push_back('\\');
    quoted.push_back(c);
  }
  return quoted + "\"";
}

}  // namespace

int CaptionLanguageIndex(const std::string& code) {
  for (int i = 0; i < CAPTION_LANGUAGES; ++i) {
    if (code == kLanguageCodes[i]) return i;
  }
  return -1;
}

// Returns 1 with the track filled, or 0 with the error as "file:line: reason" and the track empty.
// A text without captions is accepted.
int ParseCaptions(const std::string& text, const std::string& fileName, CaptionTrack& track,
                  std::string& error) {
  track = CaptionTrack{};
  CaptionTrack read;
  int lineNumber = 0;
  // Line of the latest 'at', so that a missing English text is reported there and not where the
  // gap was noticed.
  int captionLine = 0;
  auto refuse = [&](int line, const std::string& reason) {
    error = fileName + ":" + std::to_string(line) + ": " + reason;
    return 0;
  };
  // A caption is whole when its English text is there.
  auto finishCaption = [&]() {
    return read.captions.empty() || !read.captions.back().text[0].empty();
  };
  std::istringstream lines(text);
  std::string raw;
  while (std::getline(lines, raw)) {
    ++lineNumber;
    if (raw.find('\0') != std::string::npos) return refuse(lineNumber, "a NUL character");
    const std::string line = Trim(raw);
    if (line.empty() || line[0] == '#') continue;
    const std::size_t blank = line.find_first_of(" \t");
    const std::string word = line.substr(0, blank);
    const std::string rest = blank == std::string::npos ? "" : Trim(line.substr(blank));
    if (word == "at") {
      if (!finishCaption()) return refuse(captionLine, "the caption has no English text (en)");
      std::istringstream words(rest);
      // Words that are not there stay empty, so "at 5" leaves kind empty and "at 5 for" fails in
      // ParseSeconds.
      std::string key, kind, amount, extra;
      words >> key >> kind >> amount >> extra;
      Caption caption;
      if (!ParseKey(key, caption.fromKey)) return refuse(lineNumber, "'at' wants the number of a key, 1 or more");
      if (kind == "until") {
        // The caption is gone once the 'until' key is played: "at 3 until 5" covers keys 3 and 4.
        if (!ParseKey(amount, caption.untilKey) || caption.untilKey <= caption.fromKey) {
          return refuse(lineNumber, "'until' wants a later key than 'at'");
        }
      } else if (kind == "for") {
        if (!ParseSeconds(amount, caption.forMs)) return refuse(lineNumber, "'for' wants 0.1 to 600 seconds");
      } else if (!kind.empty()) {
        return refuse(lineNumber, "after 'at KEY' comes 'until KEY', 'for SECONDS' or nothing");
      }
      if (!extra.empty()) return refuse(lineNumber, "words after the caption's timing");
      // Equal keys are allowed, but CaptionShownAt relies on the order never going down.
      if (!read.captions.empty() && caption.fromKey < read.captions.back().fromKey) {
        return refuse(lineNumber, "the captions go in the order of their keys");
      }
      if (static_cast<int>(read.captions.size()) == CAPTION_MAXIMUM_COUNT) {
        return refuse(lineNumber, "more than " + std::to_string(CAPTION_MAXIMUM_COUNT) + " captions");
      }
      read.captions.push_back(std::move(caption));
      captionLine = lineNumber;
      continue;
    }
    const int language = CaptionLanguageIndex(word);
    if (language < 0) return refuse(lineNumber, "unknown word '" + word.substr(0, 40) + "' (at, or a language: en ru de it fr)");
    if (read.captions.empty()) return refuse(lineNumber, "a text before the first 'at'");
    std::string caption;
    std::string reason;
    if (!ParseQuoted(rest, caption, reason)) return refuse(lineNumber, reason);
    std::string& slot = read.captions.back().text[language];
    // ParseQuoted refuses blank texts, so an empty slot reliably means that the language was not
    // given yet.
    if (!slot.empty()) return refuse(lineNumber, "a second '" + word + "' text for this caption");
    slot = caption;
  }
  if (!finishCaption()) return refuse(captionLine, "the caption has no English text (en)");
  track = std::move(read);
  return 1;
}

std::string FormatCaptions(const CaptionTrack& track) {
  std::string text = "# Captions of the movie beside this file\n";
  for (const Caption& caption : track.captions) {
    text += "at " + std::to_string(caption.fromKey);
    if (caption.untilKey > 0) text += " until " + std::to_string(caption.untilKey);
    if (caption.forMs > 0) {
      char seconds[32];
      // Six significant digits hold every duration the parser accepts: 123456 ms becomes 123.456,
      // and 4000 ms becomes 4.
      std::snprintf(seconds, sizeof seconds, "%g", caption.forMs / 1000.0);
      text += std::string(" for ") + seconds;
    }
    text += "\n";
    for (int i = 0; i < CAPTION_LANGUAGES; ++i) {
      if (!caption.text[i].empty()) text += std::string(kLanguageCodes[i]) + " " + Quoted(caption.text[i]) + "\n";
    }
  }
  return text;
}

std::string MovieCaptionsPath(const std::string& moviePath) { return moviePath + ".captions"; }

// A return of 0 with an empty error means that there are no captions, while 0 with an error means
// that the file was refused. Callers must look at both to tell them apart.
int ReadMovieCaptions(const std::string& moviePath, CaptionTrack& track, std::string& error) {
  error.clear();
  track = CaptionTrack{};
  const std::string path = MovieCaptionsPath(moviePath);
  struct stat info = {};
  if (stat(path.c_str(), &info) != 0) return 0;  // a movie without captions
  // Checked before opening, since opening a named pipe could block.
  if (!S_ISREG(info.st_mode)) {
    error = path + ": not a regular file";
    return 0;
  }
  if (static_cast<std::uintmax_t>(info.st_size) > kMaximumFileBytes) {
    error = path + ": too long";
    return 0;
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = path + ": " + std::strerror(errno);
    return 0;
  }
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  return ParseCaptions(text, path, track, error);
}

int WriteMovieCaptions(const std::string& moviePath, const CaptionTrack& track, std::string& error) {
  return WriteWholeFile(MovieCaptionsPath(moviePath), FormatCaptions(track), error);
}

// Returns the index of the caption to show, or -1. keyTimesMs holds one time for each key played,
// so its size is the number of the latest key. With captions "at 1 until 3" and "at 5 for 2" and
// times 0, 500, 900, 1200, 2000, the result at 2500 is 1, and at 4000 it is -1.
int CaptionShownAt(const CaptionTrack& track, const std::vector<std::uint32_t>& keyTimesMs,
                   std::uint32_t nowMs) {
  const int keys = static_cast<int>(keyTimesMs.size());
  int shown = -1;
  for (int i = 0; i < static_cast<int>(track.captions.size()); ++i) {
    const Caption& caption = track.captions[i];
    if (caption.fromKey > keys) break;  // in the order of their keys: none after it started
    // Keys count from 1, the vector from 0. The break above guarantees that the entry exists.
    const std::uint32_t start = keyTimesMs[caption.fromKey - 1];
    const bool endedByKey = caption.untilKey > 0 && keys >= caption.untilKey;
    const bool endedByTime = caption.forMs > 0 && nowMs - start >= caption.forMs;
    // A later caption that has ended also gives -1, so an earlier one without an end does not come
    // back.
    shown = endedByKey || endedByTime ? -1 : i;  // a later caption replaces an earlier one
  }
  return shown;
}

// Language 247 gives index 2, the German text. An unknown language or an empty translation yields
// English. The reference points into the caption and lives only as long as it does.
const std::string& CaptionText(const Caption& caption, int language) {
  const int index = language - kFirstLanguage;
  if (index > 0 && index < CAPTION_LANGUAGES && !caption.text[index].empty()) return caption.text[index];
  return caption.text[0];
}
