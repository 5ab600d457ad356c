/*
 * Turns a table of screens and their key paths into a folder of PNG pictures, text dumps, a
 * tab-separated list and an HTML page. For each screen and language it builds a script as text,
 * runs it on the headless host and at once reads the LCD and the text runs left behind, so picture
 * and dump show the same state. Faults are judged from the dump alone and go both to the caller's
 * findings and, in red, onto the page. The first failure ends the walk, and the list and page are
 * written only after the last screen.
 */
#include "host/headless/tour.h"

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "gfx/font.h"
#include "gfx/frame_buffer.h"
#include "gfx/text_runs.h"
#include "host/front_panel.h"
#include "host/headless/display_picture.h"
#include "host/headless/headless_host.h"
#include "host/headless/png_writer.h"
#include "host/headless/scenario_tour.h"
#include "host/headless/script.h"

namespace {

// The order follows the LANGUAGE values, because LanguageCode uses the value less 245 as the
// index.
constexpr const char* kLanguageCodes[] = {"en", "ru", "de", "it", "fr"};
constexpr int kStartUpMs = 5000;  // power-on until the main menu stands
constexpr int kKeyMs = 600;       // after each key: long enough for any menu to draw
constexpr int kSoftKeyBarTop = 226;
constexpr int kSoftKeyLabelY = 228;

// Takes 245 to 249 only, without a range check: 245 gives index 0, "en", and 249 gives index 4,
// "fr".
const char* LanguageCode(int language) { return kLanguageCodes[language - 245]; }

// Splits at white space of any length and yields no empty word, so callers may look at word[0]
// without a test.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream stream(text);
  std::string word;
  while (stream >> word) words.push_back(word);
  return words;
}

// The script that reaches a screen, or an empty one with a message when a word is no key.
std::string ScriptFor(const TourScreen& screen, int language, std::string& error) {
  // A screen with a scenario has its cable connected before the power key, and the cable's
  // settings are given only after the start-up wait.
  const Scenario* scenario = TourScenario(screen.id);
  std::string script = (scenario != nullptr ? "cable " + scenario->name + "\n" : std::string()) + "lang " +
                       LanguageCode(language) + "\npress power\nwait " + std::to_string(kStartUpMs) + "\n" +
                       (scenario != nullptr ? "cable settings\n" : "");
  for (const std::string& word : Words(screen.keys)) {
    std::uint64_t ms = 0;
    // "+1500" becomes "wait 1500"; a wait may last at most 600000 ms. A "+" word that does not
    // parse falls through to the key names and is reported there.
    if (word[0] == '+' && ParseUnsigned(word.substr(1), 600000, ms) == 1) {
      script += "wait " + word.substr(1) + "\n";
    } else if (FindPanelKeyByName(word.c_str()) >= 0) {
      script += "press " + word + "\nwait " + std::to_string(kKeyMs) + "\n";
    } else {
      // The empty script is the sign of failure; a good one holds at least the language and power
      // lines.
      error = std::string("screen '") + screen.id + "': '" + word + "' is no key";
      return {};
    }
  }
  return script;
}

// The path as a reader follows it: "power" comes first because ScriptFor presses it before the
// table's keys, and "+1500" reads "(wait 1500 ms)".
std::string KeysShown(const TourScreen& screen) {
  std::string shown = "power";
  for (const std::string& word : Words(screen.keys)) {
    shown += " ";
    shown += word[0] == '+' ? "(wait " + word.substr(1) + " ms)" : word;
  }
  return shown;
}

// Escapes for element text and for attributes in double quotes. A single quote passes unchanged,
// so attributes built with this must keep double quotes.
std::string Html(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      default: out.push_back(c);
    }
  }
  return out;
}

struct Shown {
  std::string dump;
  std::vector<TourFinding> findings;
};

// Findings are matched to dump lines by their whole text, which is why both must come from the
// same dump. A line with several findings shows the reason of the last one.
std::string DumpHtml(const Shown& shown) {
  std::string out = "<pre>";
  std::istringstream lines(shown.dump);
  std::string line;
  while (std::getline(lines, line)) {
    std::string why;
    for (const TourFinding& finding : shown.findings) {
      if (finding.run == line) why = finding.why;
    }
    if (why.empty()) {
      out += Html(line) + "\n";
    } else {
      out += "<span class=\"fault\" title=\"" + Html(why) + "\">" + Html(line) + "</span>\n";
    }
  }
  return out + "</pre>";
}

constexpr const char* kPageHead =
    "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
    "<title>VELKARO screens</title>\n<style>\n"
    "body { font-family: sans-serif; margin: 1em; max-width: 1100px; }\n"
    "section { margin-bottom: 2em; border-top: 1px solid #ccc; }\n"
    ".keys { font-family: monospace; }\n"
    ".languages { display: flex; flex-wrap: wrap; gap: 1em; align-items: flex-start; }\n"
    "figure { margin: 0; }\n"
    "figure img { image-rendering: pixelated; border: 1px solid #888; }\n"
    "pre { font-size: 11px; max-width: 330px; overflow-x: auto; }\n"
    ".fault { color: #fff; background: #d00000; }\n"
    ".count { color: #d00000; font-weight: bold; }\n"
    "</style>\n</head>\n<body>\n<h1>VELKARO screens</h1>\n";

}  // namespace

int ParseTourLanguages(const std::string& list, std::vector<int>& languages) {
  std::vector<int> parsed;
  // A trailing comma is refused here because getline yields no empty field after it: "en," would
  // otherwise pass as "en".
  if (list.empty() || list.back() == ',') return 0;
  std::istringstream stream(list);
  std::string code;
  while (std::getline(stream, code, ',')) {
    int language = 0;
    if (ParseLanguageCode(code, language) == 0) return 0;
    for (int seen : parsed) {
      // A repeated language would write the same file names twice.
      if (seen == language) return 0;
    }
    parsed.push_back(language);
  }
  if (parsed.empty()) return 0;
  // Assigned only once the whole list is good, so a bad list leaves the caller's languages as they
  // were.
  languages = parsed;
  return 1;
}

// Works in two passes: the soft-key label that proves the bar is on the screen may stand in the
// dump after the runs it concerns. One run can give several findings.
std::vector<TourFinding> FindTextFaults(const std::string& dump) {
  std::vector<TourFinding> findings;
  std::istringstream lines(dump);
  std::string line;
  bool softKeyBar = false;
  struct Run {
    std::string line;
    int y, background;
  };
  std::vector<Run> runs;
  while (std::getline(lines, line)) {
    int x = 0, y = 0, foreground = 0, background = 0;
    // Lines that do not start with four numbers are not text runs.
    if (std::sscanf(line.c_str(), "%d %d %d %d", &x, &y, &foreground, &background) != 4) continue;
    if (y == kSoftKeyLabelY && background == 0) softKeyBar = true;
    runs.push_back({line, y, background});
    // The marks are looked for behind the last quote only, so a displayed text that itself
    // contains " CUT" is not taken for a mark.
    const std::size_t close = line.rfind('"');
    const std::string flags = close == std::string::npos ? std::string() : line.substr(close + 1);
    if (flags.find(" CUT") != std::string::npos) findings.push_back({"", "", line, "cut at the display's edge"});
    if (flags.find(" CLASH") != std::string::npos) {
      findings.push_back({"", "", line, "overwrites or touches another text"});
    }
  }
  for (const Run& run : runs) {
    // Background 0 is left out as the bar's own labels. The comparison is strict: a run whose y
    // plus FontHeight is exactly 226 ends just above the bar and is no finding.
    if (softKeyBar && run.y + static_cast<int>(FontHeight) > kSoftKeyBarTop && run.background != 0) {
      findings.push_back({"", "", run.line, "over the soft-key bar"});
    }
  }
  return findings;
}

int RunTour(const TourScreen* screens, int count, const TourOptions& options,
            std::vector<TourFinding>& findings, std::string& error) {
  std::error_code made;
  std::filesystem::create_directories(options.folder, made);
  const std::string folder = options.folder + "/";
  std::string manifest = "screen\tlanguage\tfile\tkeys\n";
  std::string page = kPageHead;
  // Gathered apart from the page, because the summary above the sections needs the total of
  // faults.
  std::string sections;
  int faultCount = 0;
  for (int s = 0; s < count; ++s) {
    const TourScreen& screen = screens[s];
    sections += "<section id=\"" + Html(screen.id) + "\">\n<h2>" + Html(screen.id) +
                "</h2>\n<p class=\"keys\">" + Html(KeysShown(screen)) + "</p>\n<div class=\"languages\">\n";
    for (int language : options.languages) {
      const std::string script = ScriptFor(screen, language, error);
      if (script.empty()) return 0;
      HeadlessSettings settings;
      const Scenario* scenario = TourScenario(screen.id);
      // The scenario's model, when it names one, goes before the model asked for in the options.
      settings.deviceType =
          scenario != nullptr && !scenario->settings.model.empty() ? scenario->settings.model : options.deviceType;
      std::string why;
      if (RunScriptText(script, why, settings) != 0) {
        error = std::string("screen '") + screen.id + "': " + why;
        return 0;
      }
      const std::string code = LanguageCode(language);
      const std::string stem = std::string(screen.id) + "." + code;
      // Read before the next script runs and replaces the display's content.
      Shown shown{TextRunsText(), FindTextFaults(TextRunsText())};
      if (WriteDisplayPng(folder + stem + ".png", HeadlessLcd(), options.scale, error) == 0 ||
          WriteFileAtomically(folder + stem + ".txt", shown.dump, error) == 0) {
        return 0;
      }
      // FindTextFaults leaves screen and language empty; they are filled in here. The caller's
      // list is added to, not cleared, so findings made before a later failure stay in it.
      for (TourFinding& finding : shown.findings) {
        finding.screen = screen.id;
        finding.language = code;
        findings.push_back(finding);
      }
      // Counts findings, not runs: a run both cut and clashing counts as two.
      faultCount += static_cast<int>(shown.findings.size());
      manifest += std::string(screen.id) + "\t" + code + "\t" + stem + ".png\t" + screen.keys + "\n";
      // The size is the display's own whatever the scale, so an enlarged PNG takes no more room on
      // the page.
      sections += "<figure>\n<figcaption>" + code + "</figcaption>\n<img src=\"" + Html(stem) +
                  ".png\" width=\"" + std::to_string(SCREEN_WIDTH) + "\" height=\"" +
                  std::to_string(SCREEN_HEIGHT) + "\" alt=\"" + Html(screen.id) + " (" + code + ")\">\n" +
                  DumpHtml(shown) + "\n</figure>\n";
    }
    sections += "</div>\n</section>\n";
  }
  page += "<p>" + std::to_string(count) + " screens, " + std::to_string(options.languages.size()) +
          " languages. " +
          (faultCount == 0 ? std::string("No text is cut, over the soft-key bar or against another text.")
                           : "<span class=\"count\">" + std::to_string(faultCount) +
                                 " texts are cut, over the soft-key bar or against another text (in red).</span>") +
          "</p>\n";
  page += sections + "</body>\n</html>\n";
  return WriteFileAtomically(folder + "tour.tsv", manifest, error) == 1 &&
         WriteFileAtomically(folder + "index.html", page, error) == 1;
}
