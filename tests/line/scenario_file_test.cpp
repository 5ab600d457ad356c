// Scenario files: the built-in ones load, a file maps onto the line's chain as written, and
// every kind of mistake is refused with its file, its line and what is wrong.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>

#include "line/scenario.h"

namespace {

const char* const GOOD = R"(name = "test-line"
[description]
en = "A test"
ru = "Тест"
de = "Ein Test"
it = "Una prova"
fr = "Un essai"
[settings]
model = "00E2A"
mode = "L1&L2"
range = 1600
pulse = 100
gain = 36
velocity = 98.5
[[fault]]
distance = 300.0
echo = "down"
[L1]
end = "short"
chain = [
  { section = "PE04", length = 300 },
  { shunt = 500.0, breakdown = 1500.0 },
  { wet = "PE05", length = 20.0, factor = 2.5 },
  { tap = "PE06", length = 50.0 },
  { splice = 0.5 },
  { series = 40.0 },
  { split = "PE05", length = 10.0 },
  { coils = 0.088, spacing = 1830.0 },
  { section = "ideal", impedance = 75.0, velocity_factor = 0.8, length = 5.0 },
]
[L2]
end = 150.0
chain = [ { section = "RG-59", length = 100.0 } ]
)";

TEST(ScenarioFile, AFileMapsOntoTheChainAsWritten) {
  Scenario s;
  std::string error;
  ASSERT_EQ(ParseScenario(GOOD, "a.toml", s, error), 1) << error;
  EXPECT_EQ(s.name, "test-line");
  // Index 3 picks the Italian text, so this also pins the order of the languages.
  EXPECT_EQ(ScenarioDescription(s, 3), "Una prova");
  EXPECT_EQ(s.settings.model, "00E2A");
  EXPECT_EQ(s.settings.mode, "L1&L2");
  EXPECT_EQ(s.settings.rangeMetres, 1600);
  EXPECT_EQ(s.settings.pulseNanoseconds, 100);
  EXPECT_EQ(s.settings.gainDb, 36);
  EXPECT_DOUBLE_EQ(s.settings.halfVelocity, 98.5);
  ASSERT_EQ(s.faults.size(), 1u);
  // The word "down" is stored as the sign -1.
  EXPECT_EQ(s.faults[0].echo, -1);
  ASSERT_EQ(s.line.pair1.elements.size(), 9u);
  const auto& e = s.line.pair1.elements;
  EXPECT_EQ(e[0].kind, ElementKind::Section);
  EXPECT_DOUBLE_EQ(e[0].length, 300.0);  // an integer is a number too
  EXPECT_EQ(e[1].kind, ElementKind::ShuntFault);
  EXPECT_DOUBLE_EQ(e[1].breakdownVolts, 1500.0);
  EXPECT_EQ(e[2].kind, ElementKind::WetSection);
  EXPECT_EQ(e[2].cable.kind, CableKind::PE05);
  EXPECT_DOUBLE_EQ(e[2].factor, 2.5);
  EXPECT_EQ(e[3].kind, ElementKind::BridgedTap);
  EXPECT_EQ(e[4].kind, ElementKind::Splice);
  EXPECT_EQ(e[5].kind, ElementKind::SeriesResistor);
  EXPECT_EQ(e[6].kind, ElementKind::SplitSection);
  EXPECT_EQ(e[7].kind, ElementKind::LoadCoils);
  EXPECT_DOUBLE_EQ(e[7].spacing, 1830.0);
  EXPECT_EQ(e[8].cable.kind, CableKind::Ideal);
  EXPECT_DOUBLE_EQ(e[8].cable.idealVelocityFactor, 0.8);
  EXPECT_EQ(s.line.pair1.farEnd, FarEnd::Short);
  // Set here because the file has an [L2] table of its own.
  EXPECT_TRUE(s.twoPairs);
  EXPECT_EQ(s.line.pair2.farEnd, FarEnd::Resistance);
  EXPECT_DOUBLE_EQ(s.line.pair2.farEndOhms, 150.0);
  // Only elements in the path add length: 300 + 20 + 10 + 5 = 335 m. The 50 m tap hangs off the
  // side and does not count.
  EXPECT_DOUBLE_EQ(PairLength(s.line.pair1), 335.0);
  // Element 3 is the tap. It sits behind the 300 m section and the 20 m wet section, and the shunt
  // between them takes no length, hence 320.
  EXPECT_EQ(ElementPositions(s.line.pair1)[3], 320.0);
}

// The good file with one line replaced (1-based), or a line added after it (insert).
std::string Edited(int lineNumber, const std::string& text, bool insert = false) {
  std::string out;
  std::istringstream in(GOOD);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    if (n == lineNumber && !insert) {
      out += text + "\n";
    } else {
      out += line + "\n";
      if (n == lineNumber) out += text + "\n";
    }
  }
  return out;
}

// The text is an owned string because Edited returns a temporary; a plain pointer into it would
// dangle once the table is built.
struct Mistake {
  const char* what;
  std::string text;
  const char* message;  // "a.toml:LINE: ..." as the start of the error
};

TEST(ScenarioFile, EachKindOfMistakeIsRefusedWithItsLineAndReason) {
  const Mistake mistakes[] = {
      {"not TOML", Edited(9, "model = 00E2A"), "a.toml:9: "},
      {"no name", Edited(1, "# nameless"), "a.toml:1: missing name"},
      {"a name of two words", Edited(1, "name = \"two words\""), "a.toml:1: name 'two words' must be one word"},
      {"a language missing", Edited(5, ""), "a.toml:2: missing description de"},
      {"a description not a text", Edited(4, "ru = 4"), "a.toml:4: description ru must be a text"},
      {"an unknown key", Edited(14, "velocty = 98.5"), "a.toml:14: unknown key 'velocty' in [settings]"},
      {"an unknown model", Edited(9, "model = \"00E9A\""), "a.toml:9: model '00E9A' is none of"},
      {"an unknown mode", Edited(10, "mode = \"L3\""), "a.toml:10: mode 'L3' is none of"},
      {"a range off the list", Edited(11, "range = 1000"), "a.toml:11: range must be one of 16, 32"},
      {"a pulse off the list", Edited(12, "pulse = 99"), "a.toml:12: pulse must be one of"},
      {"a gain between steps", Edited(13, "gain = 37"), "a.toml:13: gain must be 0 to 90 dB"},
      {"a velocity out of range", Edited(14, "velocity = 300"), "a.toml:14: velocity 300 out of range"},
      {"a fault without its echo", Edited(17, ""), "a.toml:15: missing echo"},
      {"an echo neither up nor down", Edited(17, "echo = \"sideways\""), "a.toml:17: echo 'sideways' must be"},
      {"a far end of nothing known", Edited(19, "end = \"closed\""), "a.toml:19: end 'closed' must be"},
      {"no L1", Edited(18, "[L3]"), "a.toml:18: unknown key 'L3'"},
      {"an element without a kind", Edited(21, "  { length = 300 },"), "a.toml:21: an element needs its kind"},
      {"an element of two kinds", Edited(21, "  { section = \"PE04\", tap = \"PE04\", length = 3 },"),
       "a.toml:21: an element has one kind"},
      {"an unknown cable", Edited(21, "  { section = \"CAT5\", length = 300 },"), "a.toml:21: unknown cable 'CAT5'"},
      {"a section without its length", Edited(21, "  { section = \"PE04\" },"), "a.toml:21: missing length"},
      {"a negative length", Edited(21, "  { section = \"PE04\", length = -3 },"), "a.toml:21: length -3 out of range"},
      {"a length as text", Edited(21, "  { section = \"PE04\", length = \"3\" },"), "a.toml:21: length must be a number"},
      {"a wet section without factor", Edited(23, "  { wet = \"PE05\", length = 20.0 },"),
       "a.toml:23: a wet section needs its factor"},
      {"a key the element does not have", Edited(25, "  { splice = 0.5, length = 3 },"),
       "a.toml:25: unknown key 'length' in the element"},
      {"coils without spacing", Edited(28, "  { coils = 0.088 },"), "a.toml:28: load coils need their spacing"},
      {"an ideal cable without impedance", Edited(29, "  { section = \"ideal\", length = 5.0 },"),
       "a.toml:29: an ideal cable needs impedance"},
      {"an empty chain", Edited(33, "chain = []"), "a.toml:33: no section in [L2]"},
      {"a pair too long", Edited(33, "chain = [ { section = \"PE04\", length = 60000 }, { section = \"PE04\", length = 60000 } ]"),
       "a.toml:33: the pair is longer than 100000 m"},
      {"a key given twice", Edited(1, "name = \"again\"", true), "a.toml:2: "},
  };
  for (const Mistake& m : mistakes) {
    Scenario s;
    // A name set beforehand shows whether a refused text has touched the caller's scenario.
    s.name = "kept";
    std::string error;
    EXPECT_EQ(ParseScenario(m.text, "a.toml", s, error), 0) << m.what;
    // Searching backwards from position 0 can match only at the very start, so 0 means the error
    // begins with the message and anything else means it does not.
    EXPECT_EQ(error.rfind(m.message, 0), 0u) << m.what << ": " << error;
    EXPECT_EQ(s.name, "kept") << m.what;
  }
}

TEST(ScenarioFile, AnOldLineFileIsReadAsAScenarioNamedAfterIt) {
  const std::string path = testing::TempDir() + "/old-drop.line";
  // The stream is a temporary that ends with this statement, which flushes and closes the file
  // before it is read back.
  std::ofstream(path) << "section PE04 300\nshunt 0\nsection PE04 100\n";
  Scenario s;
  std::string error;
  ASSERT_EQ(ReadScenarioFile(path, s, error), 1) << error;
  EXPECT_EQ(s.name, "old-drop");
  EXPECT_TRUE(s.lineFile);
  EXPECT_EQ(s.line.pair1.elements.size(), 3u);
  std::ofstream(path) << "section PE04\n";
  EXPECT_EQ(ReadScenarioFile(path, s, error), 0);
  EXPECT_EQ(error, path + ":1: missing length");
  std::remove(path.c_str());
  EXPECT_EQ(ReadScenarioFile(path, s, error), 0);
  EXPECT_EQ(error, path + ": no such file");
}

TEST(ScenarioFile, TheBuiltInScenariosLoadUnderNamesOfTheirOwn) {
  // Held by reference, since the lookup below is compared by address and a copied vector would
  // never match.
  const std::vector<Scenario>& all = BuiltInScenarios();
  ASSERT_GE(all.size(), 12u);
  std::set<std::string> names;
  for (const Scenario& s : all) {
    // Inserting into the set reports false for a name already there, which is how a duplicate
    // shows up.
    EXPECT_TRUE(names.insert(s.name).second) << s.name;
    // The lookup must return the entry of this very list, not an equal copy. With two scenarios of
    // one name, it could not do so for both.
    EXPECT_EQ(FindBuiltInScenario(s.name), &s);
    EXPECT_FALSE(s.faults.empty()) << s.name;
    for (int i = 0; i < SCENARIO_LANGUAGE_COUNT; ++i) EXPECT_FALSE(s.descriptions[i].empty()) << s.name;
    // A fault may lie at the far end itself but not beyond it. The length is that of the first
    // pair.
    for (const ScenarioFault& f : s.faults) EXPECT_LE(f.metres, PairLength(s.line.pair1)) << s.name;
  }
  EXPECT_EQ(FindBuiltInScenario("no-such-scenario"), nullptr);
}

}  // namespace
