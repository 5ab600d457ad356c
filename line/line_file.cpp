/*
 * Turns the text of a line file into a LineDescription. ReadLineFile loads the text and passes it
 * to ParseLineFile, which splits it into lines and words and gives each line to a Reader.
 * ParseElement takes the words in order and adds to the pair being described. The first error
 * stops the parse: the Reader holds the bare message, and ParseLineFile puts the file name and
 * line number in front. The caller's line is written only after the whole text has passed.
 */
#include "line/line_file.h"

#include <strings.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

// A cursor over the words of one line. The parsing methods consume words from next onwards, so
// they must be called in the order of the file's syntax; on false, error holds the reason.
struct Reader {
  std::vector<std::string> words;
  std::size_t next = 1;  // words[0] is the element's name
  std::string error;

  bool More() const { return next < words.size(); }

  // A number in [minimum, maximum]; lowExclusive refuses the minimum itself.
  bool Number(const char* what, double minimum, double maximum, bool lowExclusive, double& value) {
    if (!More()) {
      error = std::string("missing ") + what;
      return false;
    }
    const std::string& word = words[next++];
    // strtod alone would also take "inf", "nan" and hexadecimal, so the characters are checked
    // first. The end pointer then catches leftovers such as "1.2.3", and isfinite catches an
    // overflow such as "1e999". value is overwritten even when the word is refused.
    bool plain = !word.empty();
    for (char c : word) {
      if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == 'e' || c == 'E' || c == '+' ||
            c == '-')) {
        plain = false;
      }
    }
    char* end = nullptr;
    value = plain ? std::strtod(word.c_str(), &end) : 0.0;
    if (!plain || end == nullptr || *end != 0 || !std::isfinite(value)) {
      error = std::string("bad ") + what + " '" + word + "'";
      return false;
    }
    if (value < minimum || value > maximum || (lowExclusive && value == minimum)) {
      std::ostringstream range;
      range << what << " " << word << " out of range (" << (lowExclusive ? "above " : "") << minimum << " to "
            << maximum << ")";
      error = range.str();
      return false;
    }
    return true;
  }

  bool Length(double& value) { return Number("length", 0.0, MAX_LINE_METRES, true, value); }

  bool CableSpec(Cable& cable) {
    if (!More()) {
      error = "missing cable";
      return false;
    }
    const std::string& name = words[next++];
    if (CableKindByName(name, cable.kind) == 0) {
      error = "unknown cable '" + name + "' (PE04, PE05, PE06, PE09, RG-6, RG-59, RG-58, ideal)";
      return false;
    }
    // Only an ideal cable takes two more words, as in "ideal 75 0.66"; after any other name the
    // next word already belongs to the element.
    if (cable.kind != CableKind::Ideal) return true;
    return Number("impedance", 1.0, 10000.0, false, cable.idealImpedance) &&
           Number("velocity factor", 0.05, 1.0, false, cable.idealVelocityFactor);
  }

  bool End() {
    if (!More()) return true;
    error = "unexpected '" + words[next] + "'";
    return false;
  }
};

// Without a '#', find gives npos and substr keeps the whole line. A blank or comment-only line
// gives no words, and the caller must skip it because words[0] is read unchecked.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line.substr(0, line.find('#')));
  std::string word;
  while (in >> word) words.push_back(word);
  return words;
}

bool Is(const std::string& word, const char* name) { return strcasecmp(word.c_str(), name) == 0; }

// What has been gathered for one pair: metres sums the section lengths, and ended blocks further
// elements once the far end is given.
struct PairState {
  PairChain chain;
  double metres = 0.0;
  bool ended = false;
};

// One element line into the pair; false with reader.error.
bool ParseElement(Reader& r, PairState& pair) {
  const std::string& name = r.words[0];
  if (pair.ended) {
    r.error = "'" + name + "' after the far end";
    return false;
  }
  LineElement e;
  if (Is(name, "section") || Is(name, "split") || Is(name, "wet") || Is(name, "tap")) {
    e.kind = Is(name, "section") ? ElementKind::Section
             : Is(name, "split") ? ElementKind::SplitSection
             : Is(name, "wet")   ? ElementKind::WetSection
                                 : ElementKind::BridgedTap;
    if (!r.CableSpec(e.cable) || !r.Length(e.length)) return false;
    if (e.kind == ElementKind::WetSection && !r.Number("factor", 1.0, 100.0, false, e.factor)) return false;
    // A tap hangs off the pair, so it adds nothing to the length: a 500 m section with a 200 m tap
    // counts 500. The limit is tested again here because sections that each pass Length can exceed
    // it together.
    if (e.kind != ElementKind::BridgedTap) pair.metres += e.length;
    if (pair.metres > MAX_LINE_METRES) {
      r.error = "the pair is longer than 100000 m";
      return false;
    }
  } else if (Is(name, "splice")) {
    e.kind = ElementKind::Splice;
    if (r.More() && !r.Number("resistance", 0.0, 1e9, false, e.ohms)) return false;
  } else if (Is(name, "series")) {
    e.kind = ElementKind::SeriesResistor;
    if (!r.Number("resistance", 0.0, 1e9, false, e.ohms)) return false;
  } else if (Is(name, "shunt")) {
    e.kind = ElementKind::ShuntFault;
    if (!r.Number("resistance", 0.0, 1e9, false, e.ohms)) return false;
    // The breakdown voltage is optional but must be above 0 when given, since Flatten takes 0 as a
    // fault that does not arc.
    if (r.More() && !r.Number("breakdown voltage", 0.0, 100000.0, true, e.breakdownVolts)) return false;
  } else if (Is(name, "coils")) {
    e.kind = ElementKind::LoadCoils;
    // The spacing must stay above 0: Flatten divides by it and steps along the section by it, so a
    // spacing of 0 would never reach the end.
    if (!r.Number("inductance", 0.0, 10.0, true, e.henries) ||
        !r.Number("spacing", 10.0, 10000.0, false, e.spacing)) {
      return false;
    }
  } else if (Is(name, "end")) {
    if (!r.More()) {
      r.error = "missing far end (open, short or a resistance)";
      return false;
    }
    // Looked at without being consumed, so that Number can still read the same word when it is a
    // resistance.
    const std::string& what = r.words[r.next];
    if (Is(what, "open")) {
      pair.chain.farEnd = FarEnd::Open;
      ++r.next;
    } else if (Is(what, "short")) {
      pair.chain.farEnd = FarEnd::Short;
      ++r.next;
    } else {
      pair.chain.farEnd = FarEnd::Resistance;
      if (!r.Number("resistance", 0.0, 1e9, true, pair.chain.farEndOhms)) return false;
    }
    pair.ended = true;
    // The far end is stored in the chain itself, so this branch returns before the element count
    // and the push below.
    return r.End();
  } else {
    r.error = "unknown word '" + name + "' (section, split, wet, splice, series, shunt, tap, coils, end, pair)";
    return false;
  }
  if (!r.End()) return false;
  // Tested before the push, so a pair can hold exactly MAX_LINE_ELEMENTS.
  if (static_cast<int>(pair.chain.elements.size()) >= MAX_LINE_ELEMENTS) {
    r.error = "more than 1000 elements in a pair";
    return false;
  }
  pair.chain.elements.push_back(e);
  return true;
}

}  // namespace

int ParseLineFile(const std::string& text, const std::string& fileName, LineDescription& line, std::string& error) {
  if (text.size() > MAX_CABLE_FILE_BYTES) {
    error = fileName + ": larger than 1 MB";
    return 0;
  }
  PairState pairs[2];
  int current = 0;
  bool secondGiven = false;
  std::istringstream in(text);
  std::string text_line;
  int number = 0;
  while (std::getline(in, text_line)) {
    // Blank and comment lines are counted too, so the number in a message matches the line in the
    // file.
    ++number;
    Reader r;
    r.words = Words(text_line);
    if (r.words.empty()) continue;
    bool ok;
    if (Is(r.words[0], "pair")) {
      double which = 0.0;
      ok = r.Number("pair", 1.0, 2.0, false, which) && r.End();
      // The range also lets "pair 1" and "pair 1.5" through; this refuses them.
      if (ok && which != 2.0) {
        r.error = "only 'pair 2' starts the second pair";
        ok = false;
      } else if (ok && secondGiven) {
        r.error = "the second pair is already given";
        ok = false;
      }
      if (ok) {
        current = 1;
        secondGiven = true;
      }
    } else {
      ok = ParseElement(r, pairs[current]);
    }
    if (!ok) {
      error = fileName + ":" + std::to_string(number) + ": " + r.error;
      return 0;
    }
  }
  // Each accepted length is above 0, so the exact comparison holds only when no section was given.
  // A pair with just taps or resistors is refused as well.
  if (pairs[0].metres == 0.0) {
    error = fileName + ": no section: the line has no length";
    return 0;
  }
  if (secondGiven && pairs[1].metres == 0.0) {
    error = fileName + ": no section in the second pair";
    return 0;
  }
  line.pair1 = pairs[0].chain;
  // Without "pair 2" both pairs are the same chain, so their difference in ComputeEcho is zero.
  line.pair2 = secondGiven ? pairs[1].chain : pairs[0].chain;
  return 1;
}

int ReadCableFileText(const std::string& path, std::string& text, std::string& error) {
  // Passing an error code makes the filesystem calls report failure through their results instead
  // of throwing.
  std::error_code code;
  if (!std::filesystem::is_regular_file(path, code)) {
    error = path + ": " + (std::filesystem::exists(path, code) ? "not a file" : "no such file");
    return 0;
  }
  if (std::filesystem::file_size(path, code) > MAX_CABLE_FILE_BYTES) {
    error = path + ": larger than 1 MB";
    return 0;
  }
  std::ifstream file(path, std::ios::binary);
  std::ostringstream read;
  if (file) read << file.rdbuf();
  // Copying an empty file sets only the fail bit of read, so bad() is tested: an empty file counts
  // as read, and ParseLineFile then refuses it for having no section.
  if (!file || file.bad() || read.bad()) {
    error = path + ": cannot be read";
    return 0;
  }
  text = read.str();
  return 1;
}

int ReadLineFile(const std::string& path, LineDescription& line, std::string& error) {
  std::string text;
  if (ReadCableFileText(path, text, error) == 0) return 0;
  return ParseLineFile(text, path, line, error);
}
