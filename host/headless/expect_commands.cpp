/*
 * Compares what the display or the parameters hold with what a script line expects. Texts and
 * read-outs come from the host's text dump, pictures from HeadlessLcd(), and parameters from
 * ParamDumpText(), each read afresh when the command runs. A match returns 1; a mismatch goes to
 * script.FailCheck with a message that tells what was found instead, while an expected picture
 * that cannot be used returns 0 with error set. Texts are compared in the dump's escaped form,
 * parameters with the escapes removed.
 */
#include "host/headless/expect_commands.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <vector>

#include "gfx/frame_buffer.h"
#include "host/headless/display_picture.h"
#include "host/headless/params_command.h"
#include "host/headless/headless_host.h"
#include "host/headless/png_writer.h"

namespace {

// A quoted word as the script wrote it, without its quotes; escapes stay as the text dump
// writes them (\" and \\), so the two compare directly.
std::string Unquoted(const std::string& word) {
  // The length test keeps a lone quote from counting as both the opening and the closing one.
  if (word.size() >= 2 && word.front() == '"' && word.back() == '"') return word.substr(1, word.size() - 2);
  return word;
}

// Takes off spaces only, not tabs; a text of nothing but spaces becomes empty.
std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string Unescaped(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Skips the backslash only before a quote or another backslash, so \" becomes " while \x03
    // keeps its four characters.
    if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == '"' || text[i + 1] == '\\')) ++i;
    out.push_back(text[i]);
  }
  return out;
}

struct ShownRun {
  int x = 0, y = 0;
  std::string text;  // escaped as in the dump, without quotes
};

// The runs of the text dump: x y fg bg "text"[ INV][ CUT].
std::vector<ShownRun> ShownRuns() {
  std::vector<ShownRun> runs;
  std::istringstream dump(HeadlessShownTexts());
  std::string line;
  while (std::getline(dump, line)) {
    ShownRun run;
    const std::size_t open = line.find('"');
    // A line without a quote or without two leading numbers is no text run and is passed over.
    if (open == std::string::npos || std::sscanf(line.c_str(), "%d %d", &run.x, &run.y) != 2) continue;
    // Searched from the front, since INV or CUT may follow the text. A backslash takes the next
    // character with it, so in "a\"b" the middle quote does not end the text.
    std::size_t close = open + 1;
    while (close < line.size() && line[close] != '"') close += line[close] == '\\' ? 2 : 1;
    run.text = line.substr(open + 1, close - open - 1);
    runs.push_back(run);
  }
  return runs;
}

std::string Place(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }

// Both coordinates must lie on the display; x and y are set only when both do.
int ParsePlace(const ScriptLine& line, int& x, int& y) {
  std::uint64_t px = 0, py = 0;
  if (ParseUnsigned(line.args[1], SCREEN_WIDTH - 1, px) == 0 || ParseUnsigned(line.args[2], SCREEN_HEIGHT - 1, py) == 0) return 0;
  x = static_cast<int>(px);
  y = static_cast<int>(py);
  return 1;
}

std::string PictureNextTo(const std::string& path) {
  // "main.png" gives "main.actual.png", beside the expected picture; a name without .png just gets
  // the ending added.
  const std::string stem = path.size() > 4 && path.compare(path.size() - 4, 4, ".png") == 0 ? path.substr(0, path.size() - 4) : path;
  return stem + ".actual.png";
}

}  // namespace

int CheckExpectText(const ScriptLine& line, std::string& error) {
  int x = 0, y = 0;
  const std::string& text = line.args[0];
  if (text.front() == '"' && (text.size() < 2 || text.back() != '"')) {
    error = "the text's closing quote is missing";
    return 0;
  }
  // Either the text alone or the text with both coordinates; a single coordinate is refused.
  if (line.args.size() == 1 || (line.args.size() == 3 && ParsePlace(line, x, y) == 1)) return 1;
  error = "expect text wants \"TEXT\" and optionally X Y on the display";
  return 0;
}

int RunExpectText(ScriptRun& script, const ScriptLine& line, std::string&) {
  const std::string wanted = Trimmed(Unquoted(line.args[0]));
  const bool placed = line.args.size() == 3;
  int x = 0, y = 0;
  if (placed) ParsePlace(line, x, y);
  const std::vector<ShownRun> runs = ShownRuns();
  std::string elsewhere;
  for (const ShownRun& run : runs) {
    // Both sides are trimmed, so blanks that pad a field on the display do not matter, but the
    // rest must be equal: part of a run is no match.
    if (Trimmed(run.text) != wanted) continue;
    if (!placed || (run.x == x && run.y == y)) return 1;
    // Reached only when a place was asked for and this run is not there; the failure message then
    // names where the text does stand.
    elsewhere += (elsewhere.empty() ? "" : ", ") + Place(run.x, run.y);
  }
  std::string message = "expected text \"" + wanted + "\"" + (placed ? " at " + Place(x, y) : "");
  if (!elsewhere.empty()) {
    message += "; it is at " + elsewhere;
  } else {
    message += "; the screen shows";
    // At most 12 runs are listed, to keep the message readable.
    for (std::size_t i = 0; i < runs.size() && i < 12; ++i) message += (i ? ", \"" : " \"") + runs[i].text + "\" at " + Place(runs[i].x, runs[i].y);
    if (runs.empty()) message += " no text";
    if (runs.size() > 12) message += ", ...";
  }
  script.FailCheck(line, message);
}

int RunExpectShot(ScriptRun& script, const ScriptLine& line, std::string& error) {
  std::vector<std::uint8_t> expected;
  int width = 0, height = 0;
  if (ReadPngRgb(line.args[0], expected, width, height, error) == 0) return 0;
  // The scale comes from the picture itself. The division rounds down, so the products below are
  // compared too: a width of 700 gives 2, but 2 x 320 is 640, and the picture is refused.
  const int scale = width / SCREEN_WIDTH;
  if (scale < 1 || scale > DISPLAY_PICTURE_MAX_SCALE || width != SCREEN_WIDTH * scale || height != SCREEN_HEIGHT * scale) {
    error = "'" + line.args[0] + "' is " + std::to_string(width) + " x " + std::to_string(height) +
            ", not the display at a scale of 1 to 8";
    return 0;
  }
  const std::vector<std::uint8_t> actual = ScaledDisplayRgb(HeadlessLcd(), SCREEN_WIDTH, SCREEN_HEIGHT, scale);
  // Counts display pixels, not picture pixels: a block of scale x scale counts once however many
  // of its bytes differ.
  long differing = 0;
  int firstX = -1, firstY = -1;
  for (int y = 0; y < SCREEN_HEIGHT; ++y) {
    for (int x = 0; x < SCREEN_WIDTH; ++x) {
      bool same = true;
      for (int dy = 0; dy < scale && same; ++dy) {
        // Byte offset of row dy of this pixel's block. At scale 2 the picture is 640 wide, so x 1,
        // y 1, dy 0 gives 3 * (2 * 640 + 2) = 3846.
        const std::size_t at = 3 * ((static_cast<std::size_t>(y) * scale + dy) * width + static_cast<std::size_t>(x) * scale);
        same = std::equal(actual.begin() + static_cast<long>(at), actual.begin() + static_cast<long>(at + 3 * scale), expected.begin() + static_cast<long>(at));
      }
      if (same) continue;
      // The scan goes row by row from the top, so the place kept is the topmost difference, and
      // the leftmost in that row.
      if (differing++ == 0) {
        firstX = x;
        firstY = y;
      }
    }
  }
  if (differing == 0) return 1;
  const std::string actualPath = PictureNextTo(line.args[0]);
  std::string message = "expected the display to equal " + line.args[0] + "; " + std::to_string(differing) + " of " +
                        std::to_string(SCREEN_WIDTH * SCREEN_HEIGHT) + " display pixels differ, the first at display " + Place(firstX, firstY);
  std::string why;
  // Failing to write the picture does not hide the mismatch: the reason only joins the message.
  if (WritePngRgb(actualPath, actual.data(), width, height, why) == 1) {
    message += "; the display is in " + actualPath;
  } else {
    message += "; " + why;
  }
  script.FailCheck(line, message);
}

int RunExpectParam(ScriptRun& script, const ScriptLine& line, std::string&) {
  const std::string name = Unescaped(Unquoted(line.args[0]));
  const std::string wanted = Trimmed(Unescaped(Unquoted(line.args[1])));
  std::istringstream dump(ParamDumpText());
  std::string record;
  // index, id, English name, type, access, value, shown value
  while (std::getline(dump, record)) {
    std::vector<std::string> fields;
    std::istringstream columns(record);
    std::string field;
    while (std::getline(columns, field, '\t')) fields.push_back(field);
    // getline gives no field after a trailing tab, so the missing column is added as empty and
    // fields[6] can be read.
    fields.resize(std::max<std::size_t>(fields.size(), 7));  // an empty shown value ends the record
    // The name may be the English name or the id.
    if (fields.size() < 7 || (Trimmed(fields[2]) != name && fields[1] != name)) continue;
    const std::string shown = Trimmed(fields[6]);
    // Either form will do: the value as the instrument shows it, or the plain value from the
    // column before.
    if (shown == wanted || fields[5] == wanted) return 1;
    script.FailCheck(line, "expected parameter " + name + " to be \"" + wanted + "\"; it is \"" + shown + "\" (" + fields[5] + ")");
  }
  script.FailCheck(line, "expected parameter " + name + " to be \"" + wanted + "\"; this model has no such parameter");
}

// --- expect readout: a distance read-out's number, whatever the language's unit -----------

namespace {

// A read-out is known only by where its text run starts, which depends on the layout, so both
// places are kept.
struct ReadoutPlace {
  const char* name;
  int x, y;              // the value in the normal layout
  int fullX, fullY;      // and in the full-screen layout
};
constexpr ReadoutPlace kReadouts[] = {
    {"cursor", 269, 177, 204, 214}, {"marker", 269, 189, 64, 214}, {"cur-mar", 269, 201, 134, 214}};

const ReadoutPlace* FindReadout(const std::string& name) {
  for (const ReadoutPlace& place : kReadouts) {
    if (name == place.name) return &place;
  }
  return nullptr;
}

}  // namespace

int CheckExpectReadout(const ScriptLine& line, std::string& error) {
  if (FindReadout(line.args[0]) != nullptr) return 1;
  error = "unknown read-out '" + line.args[0] + "' (cursor, marker, cur-mar)";
  return 0;
}

int RunExpectReadout(ScriptRun& script, const ScriptLine& line, std::string&) {
  // Dereferenced without a test because CheckExpectReadout has refused unknown names.
  const ReadoutPlace& place = *FindReadout(line.args[0]);
  const std::string wanted = Trimmed(Unquoted(line.args[1]));
  std::string shown;
  bool found = false;
  for (const ShownRun& run : ShownRuns()) {
    // The layout in use is not asked for: a run starting at either place counts as the read-out.
    if (!((run.x == place.x && run.y == place.y) || (run.x == place.fullX && run.y == place.fullY))) continue;
    // The value, then a narrow blank (code 3, dumped as \x03) and the unit.
    const std::size_t unit = run.text.find("\\x03");
    // "12.3\x03m" gives "12.3". Without the narrow blank, find returns npos and the whole run is
    // taken.
    shown = Trimmed(run.text.substr(0, unit));
    found = true;
    if (shown == wanted) return 1;
  }
  script.FailCheck(line, "expected the " + std::string(place.name) + " read-out to show " + wanted +
                             (found ? "; it shows " + shown : "; no read-out is on the screen"));
}

