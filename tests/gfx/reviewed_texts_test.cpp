// The texts that native readers found wrong in meaning, layout or terms, as the string dump
// gives them now: each case names a text and what it must hold and must no longer hold. A
// text that goes back to the old wording, or a new text that brings back a term the
// languages dropped, fails here.

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "gfx/language.h"
#include "gfx/string_ids.h"
#include "gfx/string_table.h"
#include "host/headless/string_dump_command.h"

namespace {

// The position of a code is the language number handed to StringTableDump, so the order must
// follow the string table's. Each language needs a code: a shorter list would leave null pointers
// at the end, which LanguageOf must not compare with a string.
constexpr const char* kLanguageCodes[LANGUAGE_COUNT] = {"en", "ru", "de", "it", "fr"};

// id -> the text as the dump writes it (quoted, escaped as in the source files).
std::map<int, std::string> Dump(int language) {
  std::map<int, std::string> lines;
  std::istringstream dump(StringTableDump(language));
  std::string line;
  while (std::getline(dump, line)) {
    // Only the first tab separates the id from the text. A line that does not begin with a number
    // makes stoi throw, which fails the test instead of losing the line unnoticed.
    const std::size_t tab = line.find('\t');
    // If an id came twice in the dump, the later line would replace the earlier one.
    lines[std::stoi(line.substr(0, tab))] = line.substr(tab + 1);
  }
  return lines;
}

// Turns a row's language code into the number that Dump takes, and gives -1 for a code that is not
// in the table.
int LanguageOf(const std::string& code) {
  for (int i = 0; i < LANGUAGE_COUNT; ++i)
    if (code == kLanguageCodes[i]) return i;
  return -1;
}

// One expectation about one text. Several rows may name the same language and id, each checking
// another passage, as the two Russian rows for STR_HELP_COMPARISON_TO_MEMORY do.
struct ReviewedText {
  const char* language;
  StringId id;
  const char* holds;     // in the dump's form; a whole short text is given in quotes
  const char* dropped;   // what it said before; nullptr when only the new text is checked
};

// A line break within a text is written here as a backslash and an n, hence the doubled backslash,
// because the dump shows escapes and not the control characters themselves. A passage must not be
// empty, and it may begin with a quotation mark only when it is the whole text, since that mark
// selects the exact comparison.
const ReviewedText kReviewed[] = {
    // English source slips.
    {"en", STR_HELP_LOOSE_CONTACT, "loose contacts can be found with the\\nLONG TIME test.", "lose contacts"},
    {"en", STR_HELP_WET_SECTION, "capacitance increase.\\nTherefore", nullptr},
    {"en", STR_DELETE_TITLE, "\"DELETE\"", nullptr},
    // Russian.
    {"ru", STR_HELP_PAIR_COMPARISON, "Дальние концы обеих пар должны быть в одинаковом состоянии", "нагружены"},
    {"ru", STR_LOW_BATT_BEEP, "\"СИГНАЛ РАЗРЯДА БАТ.\"", nullptr},
    {"ru", STR_HELP_SHORT, "КОРОТКОЕ ЗАМЫКАНИЕ (поперечное повреждение)", "шунт"},
    {"ru", STR_HELP_OPEN, "ОБРЫВ (продольное повреждение)", "последовательный"},
    {"ru", STR_HELP_TAPPING, "ответвление, подключенное к паре в одной точке", nullptr},
    {"ru", STR_HELP_COMPARISON_TO_MEMORY, "иначе рефлектограммы не совпадут", nullptr},
    {"ru", STR_HELP_COMPARISON_TO_MEMORY, "F1 ЗАПИСЬ", nullptr},
    {"ru", STR_BASE, "\"Основание\"", nullptr},
    {"ru", STR_XTALK_AUTO, "\"ПЕРЕХ. ВЛ. АВТО\"", nullptr},
    {"ru", STR_PAGE_CONNECTION, "\\v203\\fc00", "\\v205"},
    {"ru", STR_PAGE_CONNECTION, "Поврежденная жила", "дефект"},
    {"ru", STR_M_PER_US_LABEL, "\"м/мкс\"", nullptr},
    {"ru", STR_DELETE_TITLE, "\"УДАЛЕНИЕ\"", nullptr},
    {"ru", STR_EMPTY_TITLE, "\"ОЧИСТКА\"", nullptr},
    {"ru", STR_PAGE_EXTERNAL_VOLTAGE, "ПОСТОРОННЕЕ НАПРЯЖЕНИЕ", "ВНЕШН"},
    {"ru", STR_TRANSFER_COLUMN_TITLES, "НАСТРОЙКИ:", "НАБОР ПАРАМЕТРОВ"},
    {"ru", STR_HELP_AUTO_VELOCITY, "ДОПУСТИМО", "щуп"},
    {"ru", STR_HELP_MEASUREMENT_STEPS, "измерительные провода L1", "щуп"},
    {"ru", STR_EDIT, "\"ИЗМЕН.\"", nullptr},
    // German.
    {"de", STR_SAVE_WARNING, "\"SPEICHERWARNUNG\"", nullptr},
    {"de", STR_CAPACITANCE_NETWORK, "\"KAPAZITIVE LAST\"", nullptr},
    {"de", STR_HELP_CAPACITANCE_NETWORK, "KAPAZITIVE LAST", "KAPAZITÄTSNETZWERK"},
    {"de", STR_ONE, "\"EINZELN\"", nullptr},
    {"de", STR_DIAMETER_LABEL, "\"DURCHM.\"", nullptr},
    {"de", STR_M_PER_US_LABEL, "\"m/µs\"", nullptr},
    {"de", STR_DELETE_TITLE, "\"LÖSCHEN\"", nullptr},
    {"de", STR_MEASURING_MODE, "\"MESSMODUS\"", nullptr},
    {"de", STR_MEAS_MODE, "\"MESSMODUS\"", nullptr},
    {"de", STR_CALCULATION_BY, "\"BERECHNUNG AUS\"", nullptr},
    {"de", STR_CALCULATION_BY_KNOWN_DISTANCE, "\"BERECHNUNG AUS BEKANNTER LÄNGE\"", nullptr},
    {"de", STR_IMPED, "\"IMPED.\"", nullptr},
    {"de", STR_SPLIT_AND_RESPLIT, "\"PAARVERTAUSCHUNG\"", nullptr},
    {"de", STR_HELP_COMPARISON_TO_MEMORY, "Referenzpaar", "Bezug"},
    // Italian.
    {"it", STR_HELP_PROPAGATION_VELOCITY, "velocità di propagazione relativa VOP (in %)", "fattore di velocità VOP"},
    {"it", STR_DISTANCE_TO_CURSOR, "\"DISTANZA AL CURSORE:\"", nullptr},
    {"it", STR_HELP_XTALK, "l'impulso passa per accoppiamento nella coppia vicina", "accoppia l'impulso"},
    {"it", STR_START_SERVICE_FUNCTION, "\"AVVIA FUNZIONE ASSIST.\"", nullptr},
    {"it", STR_DELETE_TITLE, "\"ELIMINA\"", nullptr},
    {"it", STR_M_PER_US_LABEL, "\"m/µs\"", nullptr},
    {"it", STR_PAGE_CONNECTION, "\\v203\\fc00", "\\v205"},
    {"it", STR_SURGE, "\"IMPULSO AT\"", nullptr},
    {"it", STR_SURGE_LABEL, "\"IMPULSO AT\"", nullptr},
    {"it", STR_KNOWN_DISTANCE, "\"LUNGH. NOTA\"", nullptr},
    {"it", STR_CALCULATION_BY_KNOWN_DISTANCE, "\"CALCOLO DA LUNGHEZZA NOTA\"", nullptr},
    {"it", STR_ENTER_KNOWN_DISTANCE, "\"INSERIRE LUNGHEZZA NOTA\"", nullptr},
    {"it", STR_OFF, "\"OFF\"", nullptr},
    {"it", STR_FOUND, "\"TROVATI\"", nullptr},
    {"it", STR_STATUS_AND_OPTIONS, "\"STATO E OPZIONI\"", nullptr},
    {"it", STR_PAGE_CONNECTION, "Terra di centrale", "stazione"},
    // French.
    {"fr", STR_NOT_FOUND, "\"NON TROUVÉ\"", nullptr},
    {"fr", STR_CAPACITANCE_NETWORK, "\"CHARGE CAPACITIVE\"", nullptr},
    {"fr", STR_HELP_CAPACITANCE_NETWORK, "CHARGE CAPACITIVE", "RÉSEAU"},
    {"fr", STR_CABLE_TYPE, "\"TYPE CÂBLE\"", nullptr},
    {"fr", STR_DELETE_TITLE, "\"SUPPRIMER\"", nullptr},
    {"fr", STR_M_PER_US_LABEL, "\"m/µs\"", nullptr},
    {"fr", STR_PAGE_CONNECTION, "\\v203\\fc00", "\\v205"},
    {"fr", STR_KNOWN_DISTANCE, "\"LONG. CONNUE\"", nullptr},
    {"fr", STR_CALCULATION_BY_KNOWN_DISTANCE, "\"CALCUL PAR LONGUEUR CONNUE\"", nullptr},
    {"fr", STR_ENTER_KNOWN_DISTANCE, "\"SAISIR LA LONGUEUR CONNUE\"", nullptr},
    {"fr", STR_OFF, "\"OFF\"", nullptr},
    {"fr", STR_FOUND, "\"TROUVÉS\"", nullptr},
    {"fr", STR_STATUS_AND_OPTIONS, "\"ÉTAT ET OPTIONS\"", nullptr},
};

// Goes through the rows and looks each text up in the dump of its language. The expectations do
// not stop the loop, so one run reports each wrong wording, while an unknown language code ends
// the test at once.
TEST(ReviewedTexts, EachTextHoldsItsNewWordingAndNoLongerTheOld) {
  std::map<int, std::map<int, std::string>> dumps;
  for (const ReviewedText& r : kReviewed) {
    const int language = LanguageOf(r.language);
    ASSERT_GE(language, 0) << r.language;
    // A language is dumped when its first row comes up and kept for the later ones, so the rows
    // may stand in any order without repeated dumps.
    if (dumps.count(language) == 0) dumps[language] = Dump(language);
    // at() throws for an id that the dump lacks, so a removed text fails the test. The index
    // operator would add an empty text and hide the cause.
    const std::string& text = dumps[language].at(static_cast<int>(r.id));
    const std::string holds = r.holds;
    // The leading quotation mark decides how strict the check is. "DELETE" in quotes must equal
    // the whole entry, so a longer title such as "DELETE ALL" would fail, while a passage without
    // the mark may stand anywhere in the text.
    if (holds.front() == '"') {
      EXPECT_EQ(text, holds) << r.language << " " << r.id;
    } else {
      EXPECT_NE(text.find(holds), std::string::npos) << r.language << " " << r.id << ": " << text;
    }
    // The old wording is searched for as exact bytes, so case matters. It must also not occur
    // inside the new wording: "loose contacts" passes because it does not contain "lose contacts".
    if (r.dropped != nullptr) {
      EXPECT_EQ(text.find(r.dropped), std::string::npos) << r.language << " " << r.id << ": " << text;
    }
  }
}

// Terms a language gave up for good: no text of it may bring them back.
TEST(ReviewedTexts, DroppedTermsAppearInNoTextOfTheirLanguage) {
  // These terms are looked for in each text of the language, not just in one id as in the table
  // above. The search distinguishes case, so a word that could come back capitalised needs an
  // entry for each form, as "дефект" and "Дефект" have.
  const struct {
    const char* language;
    const char* term;
  } dropped[] = {
      {"ru", "дефект"}, {"ru", "Дефект"}, {"ru", "щуп"}, {"ru", "набор параметров"}, {"ru", "НАБОР ПАРАМЕТРОВ"},
      {"ru", "µс"},     {"de", "Bezug"},  {"de", "SICHERUNGS"}, {"de", "KAPAZITÄTSNETZWERK"}, {"it", "DISTANZA NOTA"},
      {"it", "di stazione"}, {"fr", "DISTANCE CONNUE"}, {"fr", "DIST. CONNUE"}, {"fr", "RÉSEAU CAPACITIF"},
  };
  for (const auto& d : dropped) {
    const std::map<int, std::string> dump = Dump(LanguageOf(d.language));
    for (const auto& [id, text] : dump) {
      // The message gives language, id and whole text, since the term alone would not show which
      // entry brought it back.
      EXPECT_EQ(text.find(d.term), std::string::npos) << d.language << " " << id << ": " << text;
    }
  }
  // The delete questions name what goes without quotation marks, in every translation.
  for (int language = 1; language < LANGUAGE_COUNT; ++language) {
    // The loop begins at 1 because number 0 is English, the language the others are translated
    // from.
    const std::map<int, std::string> dump = Dump(language);
    for (const StringId id : {STR_DELETE_RESULT_QUESTION, STR_DELETE_SETUP_QUESTION}) {
      // The search finds the plain apostrophe anywhere in the question, so an elision such as the
      // French "l'" would fail as well as a quoted name.
      EXPECT_EQ(dump.at(static_cast<int>(id)).find('\''), std::string::npos) << kLanguageCodes[language] << " " << id;
    }
  }
}

}  // namespace
