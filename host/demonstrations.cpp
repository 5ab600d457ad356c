/*
 * Pairs key scripts with their movies and serves each one's title and description by language.
 * FindDemonstrations probes its candidate folders by running ListDemonstrations on them, which in
 * turn has ReadDemonstrationHeader fill in the texts and drops a script without an English title.
 * The getters build on that rule, since the English text is what they fall back to.
 */
#include "host/demonstrations.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

constexpr const char* kCodes[] = {"en", "ru", "de", "it", "fr"};

std::string Trimmed(const std::string& text) {
  // The carriage return is in the set so that scripts with CRLF line ends give the same texts.
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// 247 gives 2, German; a value outside 245..249 gives 0, English.
int LanguageIndex(int language) { return language >= 245 && language <= 249 ? language - 245 : 0; }

}  // namespace

int ReadDemonstrationHeader(const std::string& scriptText, Demonstration& demonstration) {
  std::istringstream lines(scriptText);
  std::string line;
  while (std::getline(lines, line)) {
    const std::string text = Trimmed(line);
    if (text.empty()) continue;
    if (text[0] != '#') break;  // the header ends with the first command
    const std::string body = Trimmed(text.substr(1));
    for (int i = 0; i < 5; ++i) {
      for (const char* field : {"title.", "about."}) {
        const std::string key = std::string(field) + kCodes[i] + ":";
        // The key includes its colon: in "# title.en: Find an open" the body starts with the 9
        // characters "title.en:", and the trimmed rest becomes the title. A repeated key
        // overwrites the earlier text.
        if (body.compare(0, key.size(), key) != 0) continue;
        std::string& into = field[0] == 't' ? demonstration.title[i] : demonstration.about[i];
        into = Trimmed(body.substr(key.size()));
      }
    }
  }
  return demonstration.title[0].empty() ? 0 : 1;
}

std::vector<Demonstration> ListDemonstrations(const std::string& scriptFolder, const std::string& movieFolder) {
  namespace fs = std::filesystem;
  std::vector<Demonstration> found;
  std::error_code error;
  // With the error code, a folder that does not exist gives an empty loop instead of an exception,
  // so FindDemonstrations can probe places freely.
  for (const fs::directory_entry& entry : fs::directory_iterator(scriptFolder, error)) {
    const fs::path path = entry.path();
    if (path.extension() != ".txt" || !entry.is_regular_file(error)) continue;
    Demonstration demonstration;
    demonstration.name = path.stem().string();
    demonstration.moviePath = (fs::path(movieFolder) / (demonstration.name + ".mv")).string();
    if (!fs::is_regular_file(demonstration.moviePath, error)) continue;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (ReadDemonstrationHeader(text.str(), demonstration) == 0) continue;
    found.push_back(demonstration);
  }
  // Directory order is unspecified. Names compare as text, so "10-x" would come before "2-x";
  // leading zeros keep numbered scripts in order.
  std::sort(found.begin(), found.end(),
            [](const Demonstration& a, const Demonstration& b) { return a.name < b.name; });
  return found;
}

// The reference points into demonstration and is valid only as long as that object.
const std::string& DemonstrationTitle(const Demonstration& demonstration, int language) {
  const std::string& text = demonstration.title[LanguageIndex(language)];
  return text.empty() ? demonstration.title[0] : text;
}

const std::string& DemonstrationAbout(const Demonstration& demonstration, int language) {
  const std::string& text = demonstration.about[LanguageIndex(language)];
  return text.empty() ? demonstration.about[0] : text;
}

void FindDemonstrations(const std::string& programPath, std::string& scriptFolder, std::string& movieFolder) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path program = fs::path(programPath).parent_path();
  struct Place {
    fs::path scripts, movies;
  };
  std::vector<Place> places;
  if (const char* chosen = std::getenv("VELKARO_DEMONSTRATIONS"); chosen != nullptr && *chosen != 0) {
    places.push_back({chosen, chosen});
  }
  const fs::path installed = program / ".." / "share" / "velkaro-demo" / "demonstrations";
  places.push_back({installed, installed});
  // The build tree: the program in host/qt, the scripts copied to demonstrations, the
  // movies made in demonstrations/en.
  const fs::path built = program / ".." / ".." / "demonstrations";
  places.push_back({built, built / "en"});
  // The first place with at least one complete demonstration wins; a folder from the environment
  // that holds none is passed over like the others.
  for (const Place& place : places) {
    if (ListDemonstrations(place.scripts.string(), place.movies.string()).empty()) continue;
    scriptFolder = fs::weakly_canonical(place.scripts, error).string();
    movieFolder = fs::weakly_canonical(place.movies, error).string();
    return;
  }
  scriptFolder.clear();
  movieFolder.clear();
}
