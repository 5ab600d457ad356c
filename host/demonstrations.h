#pragma once

// The demonstrations that ship: key scripts whose header names them in the five languages,
// each made by the build into a movie (NAME.mv with its .captions and .start beside it).
// A script's header, before its first command:
//
//   # title.en: Find an open and read its distance
//   # about.en: A good pair of 450 m, open at the far end
//
// and the same for ru, de, it and fr; a language without a line shows the English one.

#include <string>
#include <vector>

struct Demonstration {
  std::string name;       // the script's name without .txt: "01-open"
  std::string moviePath;  // NAME.mv in the movie folder
  std::string title[5];   // en ru de it fr
  std::string about[5];
};

// The demonstrations whose script is in scriptFolder and whose movie is in movieFolder, in
// the order of their names; a script without a movie or without an English title is left out.
std::vector<Demonstration> ListDemonstrations(const std::string& scriptFolder, const std::string& movieFolder);
// The header of one script's text (name and movie path left empty). Returns 1 when it has an
// English title.
int ReadDemonstrationHeader(const std::string& scriptText, Demonstration& demonstration);
// Its title and description in the language (a LANGUAGE value 245..249).
const std::string& DemonstrationTitle(const Demonstration& demonstration, int language);
const std::string& DemonstrationAbout(const Demonstration& demonstration, int language);

// Where the demonstrations are for a program at programPath: the folder that the
// environment's VELKARO_DEMONSTRATIONS names, else its ../share/velkaro-demo/demonstrations
// when that holds movies, else the build tree's (the program in host/qt, the scripts in
// demonstrations, the movies in demonstrations/en); the script and movie folders, both
// empty when there is none.
void FindDemonstrations(const std::string& programPath, std::string& scriptFolder, std::string& movieFolder);
