/*
 * Turns the text of a cable file into a Scenario, choosing between the TOML form and the plain
 * line file by the path's extension. A TOML text is first made pure ASCII, then parsed by toml++,
 * and the tree is walked by the Read functions, which share one Reader that holds the first error
 * and its line. Each step returns false on failure and the && chain in ParseScenario stops there.
 * Both parsers build a local Scenario and move it out only on success, so a refused file leaves
 * the caller's scenario as it was. The functions at the end derive distances and display text from
 * a finished scenario.
 */
#include "line/scenario.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "line/line_file.h"

// Errors are results here, as everywhere below the hosts.
#define TOML_EXCEPTIONS 0
#include <toml++/toml.h>

// The order is the index into Scenario::descriptions, and entry 0 is the fallback of
// ScenarioDescription. ReadDescriptions spells the same codes out for its key check, so both lists
// change together.
const char* const SCENARIO_LANGUAGES[SCENARIO_LANGUAGE_COUNT] = {"en", "ru", "de", "it", "fr"};

namespace {

// Limits names read from TOML and also the length StemOf cuts to. The message in ReadName has the
// 40 written out.
constexpr std::size_t MAX_NAME_CHARS = 40;
// Counted in UTF-8 bytes, not characters: a Cyrillic letter takes two, so a purely Cyrillic text
// gets at most 200 letters.
constexpr std::size_t MAX_DESCRIPTION_BYTES = 400;
constexpr std::size_t MAX_FAULTS = 20;

// Only these exact values are accepted by OneOf; nothing is rounded to the nearest entry.
const int RANGES_METRES[] = {16, 32, 64, 160, 320, 640, 1600, 3200, 6400, 16000, 32000};
const int PULSES_NANOSECONDS[] = {3, 6, 10, 30, 60, 100, 300, 600, 1000, 3000, 6000};
const char* const MODES[] = {"L1", "L2", "L1&L2", "L1-L2", "XTALK", "ARCING"};
const char* const MODELS[] = {"00E1A", "00E2A", "00E3A", "00ECA"};

// The first error met while reading; the reading goes on only while there is none.
struct Reader {
  std::string fileName;
  // Empty means that nothing has failed yet; Fail relies on this to keep the first reason.
  std::string error;

  // Returns false in both cases, so callers can write "return r.Fail(...)". For a key that is
  // absent the caller passes the enclosing table, whose line is then reported; without a known
  // position the message has the file name only.
  bool Fail(const toml::node* at, const std::string& reason) {
    if (!error.empty()) return false;
    if (at != nullptr && at->source().begin.line > 0) {
      error = fileName + ":" + std::to_string(at->source().begin.line) + ": " + reason;
    } else {
      error = fileName + ": " + reason;
    }
    return false;
  }

  // Refuses keys outside the list, so that a misspelt optional key is reported instead of silently
  // leaving its default. The text in where follows the key's name directly and so begins with a
  // blank.
  bool KnownKeys(const toml::table& table, std::initializer_list<const char*> keys, const std::string& where) {
    for (auto&& [key, node] : table) {
      const std::string_view name = key.str();
      const bool known = std::any_of(keys.begin(), keys.end(), [name](const char* k) { return name == k; });
      if (!known) return Fail(&node, "unknown key '" + std::string(name) + "'" + where);
    }
    return true;
  }

  bool Text(const toml::node& node, const std::string& what, std::string& value) {
    const auto text = node.value<std::string>();
    if (!node.is_string() || !text) return Fail(&node, what + " must be a text in quotes");
    value = *text;
    return true;
  }

  // A number in [minimum, maximum]; lowExclusive refuses the minimum itself.
  bool Number(const toml::node& node, const std::string& what, double minimum, double maximum, bool lowExclusive,
              double& value) {
    // Whole numbers are converted, so 100 and 100.0 both do. TOML also allows inf and nan; nan
    // must be stopped here, because every comparison with it is false and the range test below
    // would let it through.
    const auto number = node.value<double>();
    if (!node.is_number() || !number || !std::isfinite(*number)) return Fail(&node, what + " must be a number");
    value = *number;
    // With minimum 0, maximum 100000 and lowExclusive, a length of 0 is refused as "length 0 out
    // of range (above 0 to 100000)", while 0.5 and 100000 pass.
    if (value < minimum || value > maximum || (lowExclusive && value == minimum)) {
      std::ostringstream range;
      range << what << " " << value << " out of range (" << (lowExclusive ? "above " : "") << minimum << " to "
            << maximum << ")";
      return Fail(&node, range.str());
    }
    return true;
  }

  // On success table points into the parsed tree and must not be used after the parse result is
  // gone. parent only supplies the line when node is null.
  bool Table(const toml::node* node, const toml::node* parent, const std::string& what, const toml::table*& table) {
    if (node == nullptr) return Fail(parent, "missing " + what);
    table = node->as_table();
    if (table == nullptr) return Fail(node, what + " must be a table");
    return true;
  }
};

// The code point of the UTF-8 sequence at text[i] and its length, or a length of 0 when
// it is no proper UTF-8.
int DecodeUtf8(const std::string& text, std::size_t i, char32_t& code) {
  // Past the end of the text this yields 0, which is no continuation byte, so a sequence cut off
  // by the end of the file is refused without reading beyond it.
  const auto byte = [&](std::size_t k) { return k < text.size() ? static_cast<unsigned char>(text[k]) : 0u; };
  const unsigned lead = byte(i);
  // 80 to BF are continuation bytes, and C0, C1 and F5 to FF occur in no valid UTF-8, so all of
  // them give 0. ASCII gives 0 too: call this only for a byte of 0x80 or more.
  const int length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 && lead < 0xF0 ? 3 : lead >= 0xC2 && lead < 0xE0 ? 2 : 0;
  if (length == 0) return 0;
  // Keeps the payload bits of the lead byte: the mask is 1F for two bytes, 0F for three and 07 for
  // four. For C3 A9 this gives 3, and the loop then makes (3 << 6) | 29 hex = E9.
  code = lead & (0x7Fu >> length);
  for (int k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(i + k) & 0x3F);
  }
  // The smallest code that needs each length, indexed by length. It refuses overlong forms such as
  // E0 80 80; the other tests refuse codes above 10FFFF and the surrogates D800 to DFFF.
  const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

// The text as toml++ reads it: every character beyond ASCII inside a "..." text as its
// \u escape (which toml++ turns back into the same character), in a comment as '?', and
// refused anywhere else with its line. Some of those characters make the toml++ of
// Debian 12 reach a point it declares unreachable as it looks for white space, so it never
// sees one; the lines stay where they were.
int AsciiForParser(const std::string& text, std::string& out, int& line, std::string& why) {
  // Where the scan stands in the TOML syntax: the two Basic states are "..." and """...""", in
  // which escapes work; the two Literal states are '...' and '''...''', in which a backslash is an
  // ordinary character.
  enum class At { Plain, Comment, Basic, MultiBasic, Literal, MultiLiteral } at = At::Plain;
  const std::string threeQuotes(3, '"');
  const std::string threeApostrophes(3, '\'');
  out.clear();
  line = 1;
  // No step in the loop header: each pass moves i itself, by a whole UTF-8 sequence or by take
  // ASCII bytes.
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    const auto starts = [&](const std::string& mark) { return text.compare(i, mark.size(), mark) == 0; };
    if (static_cast<unsigned char>(c) >= 0x80) {
      char32_t code = 0;
      const int length = DecodeUtf8(text, i, code);
      if (length == 0) {
        why = "not UTF-8 text";
        return 0;
      }
      if (at == At::Basic || at == At::MultiBasic) {
        char escape[16];
        std::snprintf(escape, sizeof escape, code > 0xFFFF ? "\\U%08X" : "\\u%04X", static_cast<unsigned>(code));
        out += escape;
      } else if (at == At::Comment) {
        out += '?';
      } else {
        why = at == At::Plain ? "a character beyond ASCII outside quotes"
                              : "a character beyond ASCII in a '...' text (write it in \"...\")";
        return 0;
      }
      i += static_cast<std::size_t>(length);
      continue;
    }
    std::size_t take = 1;
    switch (at) {
      // The triple marks are tested before the single ones; otherwise """ would be taken as an
      // empty text followed by the start of another.
      case At::Plain:
        if (c == '#') {
          at = At::Comment;
        } else if (starts(threeQuotes)) {
          at = At::MultiBasic;
          take = 3;
        } else if (starts(threeApostrophes)) {
          at = At::MultiLiteral;
          take = 3;
        } else if (c == '"') {
          at = At::Basic;
        } else if (c == '\'') {
          at = At::Literal;
        }
        break;
      case At::Comment:
        if (c == '\n') at = At::Plain;
        break;
      case At::Basic:
        if (c == '\\' && i + 1 < text.size() && text[i + 1] != '\n') {
          take = 2;
        } else if (c == '"' || c == '\n') {
          at = At::Plain;
        }
        break;
      case At::MultiBasic:
        if (c == '\\' && i + 1 < text.size() && text[i + 1] != '\n') {
          take = 2;
        } else if (starts(threeQuotes)) {
          at = At::Plain;
          take = 3;
        }
        break;
      case At::Literal:
        if (c == '\'' || c == '\n') at = At::Plain;
        break;
      case At::MultiLiteral:
        if (starts(threeApostrophes)) {
          at = At::Plain;
          take = 3;
        }
        break;
    }
    // A \ before a character beyond ASCII: the character is taken on its own next time.
    if (take == 2 && static_cast<unsigned char>(text[i + 1]) >= 0x80) take = 1;
    // Copies the bytes and counts the line breaks, which keeps line right for a character refused
    // later.
    for (std::size_t k = 0; k < take && i < text.size(); ++k, ++i) {
      if (text[i] == '\n') ++line;
      out += text[i];
    }
  }
  return 1;
}

// The cast matters: passing a negative char to isalnum is undefined.
bool IsNameCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-'; }

bool ReadName(Reader& r, const toml::table& root, Scenario& scenario) {
  const toml::node* node = root.get("name");
  if (node == nullptr) return r.Fail(&root, "missing name");
  if (!r.Text(*node, "name", scenario.name)) return false;
  if (scenario.name.empty() || scenario.name.size() > MAX_NAME_CHARS ||
      !std::all_of(scenario.name.begin(), scenario.name.end(), IsNameCharacter)) {
    return r.Fail(node, "name '" + scenario.name + "' must be one word of letters, digits and '-' (at most 40)");
  }
  return true;
}

// All five languages are required, each a single non-empty line. The size is that of the real
// UTF-8 text, since toml++ has turned the escapes back by now.
bool ReadDescriptions(Reader& r, const toml::table& root, Scenario& scenario) {
  const toml::table* table = nullptr;
  if (!r.Table(root.get("description"), &root, "[description]", table)) return false;
  if (!r.KnownKeys(*table, {"en", "ru", "de", "it", "fr"}, " in [description] (en, ru, de, it, fr)")) return false;
  for (int i = 0; i < SCENARIO_LANGUAGE_COUNT; ++i) {
    const toml::node* node = table->get(SCENARIO_LANGUAGES[i]);
    if (node == nullptr) return r.Fail(table, std::string("missing description ") + SCENARIO_LANGUAGES[i]);
    std::string& text = scenario.descriptions[i];
    if (!r.Text(*node, std::string("description ") + SCENARIO_LANGUAGES[i], text)) return false;
    if (text.empty() || text.size() > MAX_DESCRIPTION_BYTES || text.find('\n') != std::string::npos) {
      return r.Fail(node, std::string("description ") + SCENARIO_LANGUAGES[i] + " must be one line of text");
    }
  }
  return true;
}

template <typename T, std::size_t N>
std::string ListOf(const T (&values)[N]) {
  std::ostringstream list;
  for (std::size_t i = 0; i < N; ++i) list << (i > 0 ? ", " : "") << values[i];
  return list.str();
}

// Sets value only on a match. For texts it then points to the entry of the fixed table, not into
// the parsed tree, so it stays valid after the tree is gone.
template <typename T, std::size_t N>
bool OneOf(Reader& r, const toml::node& node, const std::string& what, const T (&values)[N], T& value) {
  if constexpr (std::is_same_v<T, const char*>) {
    std::string text;
    if (!r.Text(node, what, text)) return false;
    for (const char* v : values) {
      if (text == v) {
        value = v;
        return true;
      }
    }
    return r.Fail(&node, what + " '" + text + "' is none of " + ListOf(values));
  } else {
    // value_exact takes integers only, so 16.0 is refused. The comparison is made in 64 bits:
    // 4294967312 (2^32 + 16) does not pass for 16.
    const auto number = node.value_exact<std::int64_t>();
    if (number) {
      for (T v : values) {
        if (*number == v) {
          value = v;
          return true;
        }
      }
    }
    return r.Fail(&node, what + " must be one of " + ListOf(values));
  }
}

// The table and each of its keys are optional; a key left out keeps the default of
// ScenarioSettings.
bool ReadSettings(Reader& r, const toml::table& root, Scenario& scenario) {
  const toml::node* node = root.get("settings");
  if (node == nullptr) return true;
  const toml::table* table = nullptr;
  if (!r.Table(node, &root, "[settings]", table)) return false;
  if (!r.KnownKeys(*table, {"model", "mode", "range", "pulse", "gain", "velocity"},
                   " in [settings] (model, mode, range, pulse, gain, velocity)")) {
    return false;
  }
  ScenarioSettings& s = scenario.settings;
  const char* text = nullptr;
  if (const toml::node* n = table->get("model")) {
    if (!OneOf(r, *n, "model", MODELS, text)) return false;
    s.model = text;
  }
  if (const toml::node* n = table->get("mode")) {
    if (!OneOf(r, *n, "mode", MODES, text)) return false;
    s.mode = text;
  }
  if (const toml::node* n = table->get("range"); n != nullptr && !OneOf(r, *n, "range", RANGES_METRES, s.rangeMetres)) {
    return false;
  }
  if (const toml::node* n = table->get("pulse");
      n != nullptr && !OneOf(r, *n, "pulse", PULSES_NANOSECONDS, s.pulseNanoseconds)) {
    return false;
  }
  if (const toml::node* n = table->get("gain")) {
    const auto gain = n->value_exact<std::int64_t>();
    // 0 is a valid gain, as are 6, 12 and so on up to 90; 45 is refused, not rounded.
    if (!gain || *gain < 0 || *gain > 90 || *gain % 6 != 0) return r.Fail(n, "gain must be 0 to 90 dB in steps of 6");
    s.gainDb = static_cast<int>(*gain);
  }
  // This is half the propagation velocity in m/us, stored as given. A cable of velocity factor
  // 0.66 has about 99; the upper limit of 150 corresponds to the speed of light.
  if (const toml::node* n = table->get("velocity");
      n != nullptr && !r.Number(*n, "velocity", 30.0, 150.0, false, s.halfVelocity)) {
    return false;
  }
  return true;
}

// Faults are optional and keep the order of the file. Each is appended only once all its keys have
// been accepted.
bool ReadFaults(Reader& r, const toml::table& root, Scenario& scenario) {
  const toml::node* node = root.get("fault");
  if (node == nullptr) return true;
  const toml::array* faults = node->as_array();
  // [[fault]] gives an array; a single [fault] gives a table and is refused here.
  if (faults == nullptr) return r.Fail(node, "fault must be [[fault]] tables");
  if (faults->size() > MAX_FAULTS) return r.Fail(node, "more than 20 faults");
  for (const toml::node& f : *faults) {
    const toml::table* table = f.as_table();
    if (table == nullptr) return r.Fail(&f, "a fault must be a table");
    if (!r.KnownKeys(*table, {"distance", "echo", "what"}, " in [[fault]] (distance, echo, what)")) return false;
    ScenarioFault fault;
    const toml::node* distance = table->get("distance");
    if (distance == nullptr) return r.Fail(table, "missing distance of the fault");
    if (!r.Number(*distance, "distance", 0.0, MAX_LINE_METRES, false, fault.metres)) return false;
    const toml::node* echo = table->get("echo");
    if (echo == nullptr) return r.Fail(table, "missing echo (\"up\" or \"down\") of the fault");
    std::string sign;
    if (!r.Text(*echo, "echo", sign)) return false;
    if (sign != "up" && sign != "down") return r.Fail(echo, "echo '" + sign + "' must be \"up\" or \"down\"");
    // The sign of the echo: +1 for up, -1 for down.
    fault.echo = sign == "up" ? 1 : -1;
    if (const toml::node* what = table->get("what"); what != nullptr && !r.Text(*what, "what", fault.what)) {
      return false;
    }
    scenario.faults.push_back(fault);
  }
  return true;
}

// name is the value of the element's kind key, for example "PE04" in { section = "PE04", length =
// 100 }. Only an ideal cable has its impedance and velocity factor read, from the same element.
bool ReadCable(Reader& r, const toml::table& element, const toml::node& name, Cable& cable) {
  std::string text;
  if (!r.Text(name, "cable", text)) return false;
  if (CableKindByName(text, cable.kind) == 0) {
    return r.Fail(&name, "unknown cable '" + text + "' (PE04, PE05, PE06, PE09, RG-6, RG-59, RG-58, ideal)");
  }
  if (cable.kind != CableKind::Ideal) return true;
  const toml::node* impedance = element.get("impedance");
  const toml::node* factor = element.get("velocity_factor");
  if (impedance == nullptr || factor == nullptr) {
    return r.Fail(&element, "an ideal cable needs impedance and velocity_factor");
  }
  return r.Number(*impedance, "impedance", 1.0, 10000.0, false, cable.idealImpedance) &&
         r.Number(*factor, "velocity factor", 0.05, 1.0, false, cable.idealVelocityFactor);
}

const char* const ELEMENT_NAMES = "section, split, wet, tap, splice, series, shunt or coils";

// One element of a chain; its kind is the one key of the kinds it has.
bool ReadElement(Reader& r, const toml::node& node, LineElement& e) {
  const toml::table* table = node.as_table();
  if (table == nullptr) return r.Fail(&node, std::string("an element must be a table: { ") + "section = ... }");
  struct Kind {
    const char* key;
    ElementKind kind;
  };
  static const Kind kinds[] = {{"section", ElementKind::Section},      {"split", ElementKind::SplitSection},
                               {"wet", ElementKind::WetSection},       {"tap", ElementKind::BridgedTap},
                               {"splice", ElementKind::Splice},        {"series", ElementKind::SeriesResistor},
                               {"shunt", ElementKind::ShuntFault},     {"coils", ElementKind::LoadCoils}};
  // Serves twice: it marks that a kind was found, and its value is the element's main quantity:
  // the cable name, the ohms or the henries.
  const toml::node* kindNode = nullptr;
  // Runs through the whole table even after a match, so that an element with both section and tap
  // is refused instead of becoming whichever comes first.
  for (const Kind& k : kinds) {
    if (const toml::node* n = table->get(k.key)) {
      if (kindNode != nullptr) return r.Fail(n, std::string("an element has one kind: ") + ELEMENT_NAMES);
      kindNode = n;
      e.kind = k.kind;
    }
  }
  if (kindNode == nullptr) return r.Fail(&node, std::string("an element needs its kind: ") + ELEMENT_NAMES);
  switch (e.kind) {
    case ElementKind::Section:
    case ElementKind::SplitSection:
    case ElementKind::WetSection:
    case ElementKind::BridgedTap: {
      const bool wet = e.kind == ElementKind::WetSection;
      // The other kinds may stand in this list because the loop above has already refused a second
      // one. "factor" is accepted for a wet length only; otherwise that slot just repeats
      // "length".
      if (!r.KnownKeys(*table,
                       {"section", "split", "wet", "tap", "length", "impedance", "velocity_factor",
                        wet ? "factor" : "length"},
                       " in the element")) {
        return false;
      }
      if (!ReadCable(r, *table, *kindNode, e.cable)) return false;
      const toml::node* length = table->get("length");
      if (length == nullptr) return r.Fail(&node, "missing length");
      if (!r.Number(*length, "length", 0.0, MAX_LINE_METRES, true, e.length)) return false;
      if (wet) {
        const toml::node* factor = table->get("factor");
        if (factor == nullptr) return r.Fail(&node, "a wet section needs its factor");
        if (!r.Number(*factor, "factor", 1.0, 100.0, false, e.factor)) return false;
      }
      return true;
    }
    case ElementKind::Splice:
    case ElementKind::SeriesResistor:
      return r.KnownKeys(*table, {"splice", "series"}, " in the element") &&
             r.Number(*kindNode, "resistance", 0.0, 1e9, false, e.ohms);
    // 0 ohms is allowed and means a short between the wires.
    case ElementKind::ShuntFault: {
      if (!r.KnownKeys(*table, {"shunt", "breakdown"}, " in the element (shunt, breakdown)")) return false;
      if (!r.Number(*kindNode, "resistance", 0.0, 1e9, false, e.ohms)) return false;
      const toml::node* breakdown = table->get("breakdown");
      // A breakdown of 0 is refused because breakdownVolts = 0 means that the fault never breaks
      // down; leaving the key out says that.
      return breakdown == nullptr || r.Number(*breakdown, "breakdown voltage", 0.0, 100000.0, true, e.breakdownVolts);
    }
    case ElementKind::LoadCoils: {
      if (!r.KnownKeys(*table, {"coils", "spacing"}, " in the element (coils, spacing)")) return false;
      if (!r.Number(*kindNode, "inductance", 0.0, 10.0, true, e.henries)) return false;
      const toml::node* spacing = table->get("spacing");
      if (spacing == nullptr) return r.Fail(&node, "load coils need their spacing");
      return r.Number(*spacing, "spacing", 10.0, 10000.0, false, e.spacing);
    }
  }
  // Each kind in the table returns from its own case, so this is not reached; a kind added to the
  // table needs a case above.
  return false;
}

// A number is taken as ohms and must be above 0; a shorted end is written "short".
bool ReadFarEnd(Reader& r, const toml::node& node, PairChain& pair) {
  if (node.is_number()) {
    pair.farEnd = FarEnd::Resistance;
    return r.Number(node, "far end resistance", 0.0, 1e9, true, pair.farEndOhms);
  }
  std::string text;
  if (!r.Text(node, "end", text)) return false;
  if (text == "open") {
    pair.farEnd = FarEnd::Open;
  } else if (text == "short") {
    pair.farEnd = FarEnd::Short;
  } else {
    return r.Fail(&node, "end '" + text + "' must be \"open\", \"short\" or a resistance in ohms");
  }
  return true;
}

// Appends to pair, so the caller passes an empty one. Without an end key the far end keeps the
// PairChain default, open.
bool ReadPair(Reader& r, const toml::table& root, const char* key, PairChain& pair) {
  const toml::table* table = nullptr;
  const std::string what = std::string("[") + key + "]";
  if (!r.Table(root.get(key), &root, what, table)) return false;
  if (!r.KnownKeys(*table, {"chain", "end"}, " in " + what + " (chain, end)")) return false;
  if (const toml::node* end = table->get("end"); end != nullptr && !ReadFarEnd(r, *end, pair)) return false;
  const toml::node* chainNode = table->get("chain");
  if (chainNode == nullptr) return r.Fail(table, "missing chain in " + what);
  const toml::array* chain = chainNode->as_array();
  if (chain == nullptr) return r.Fail(chainNode, "chain must be a list [ {...}, ... ]");
  if (chain->size() > static_cast<std::size_t>(MAX_LINE_ELEMENTS)) return r.Fail(chainNode, "more than 1000 elements in a pair");
  for (const toml::node& node : *chain) {
    LineElement element;
    if (!ReadElement(r, node, element)) return false;
    pair.elements.push_back(element);
  }
  // Taps do not count here, so a chain of only taps, splices and the like is refused as having no
  // length. Two sections of 60000 m each pass on their own but are refused together.
  const double metres = PairLength(pair);
  if (metres == 0.0) return r.Fail(chainNode, "no section in " + what + ": the line has no length");
  if (metres > MAX_LINE_METRES) return r.Fail(chainNode, "the pair is longer than 100000 m");
  return true;
}

// Makes a name that meets the rule of ReadName: "my cable.txt" gives "my-cable". Replacement goes
// byte by byte, an empty stem becomes "line", and long names are cut.
std::string StemOf(const std::string& fileName) {
  std::string stem = std::filesystem::path(fileName).stem().string();
  std::string name;
  for (char c : stem) name += IsNameCharacter(c) ? c : '-';
  if (name.empty()) name = "line";
  return name.substr(0, MAX_NAME_CHARS);
}

}  // namespace

// Returns 1, or 0 with error set. The checks run in a fixed order, not that of the file: a bad
// name is reported before a bad L1 that stands above it.
int ParseScenario(const std::string& text, const std::string& fileName, Scenario& scenario, std::string& error) {
  // Tested before the ASCII copy is made, which can be larger than the text: a two-byte character
  // becomes a six-character escape.
  if (text.size() > MAX_CABLE_FILE_BYTES) {
    error = fileName + ": larger than 1 MB";
    return 0;
  }
  std::string ascii;
  int line = 0;
  std::string why;
  if (AsciiForParser(text, ascii, line, why) == 0) {
    error = fileName + ":" + std::to_string(line) + ": " + why;
    return 0;
  }
  // The tree must live until the last Read call, as the nodes and tables passed around point into
  // it. Its line numbers are those of the original text.
  toml::parse_result parsed = toml::parse(std::string_view(ascii), std::string_view(fileName));
  if (!parsed) {
    const toml::parse_error& e = parsed.error();
    error = fileName + ":" + std::to_string(e.source().begin.line) + ": " + std::string(e.description());
    return 0;
  }
  const toml::table& root = parsed.table();
  Reader r;
  r.fileName = fileName;
  Scenario s;
  const bool ok = r.KnownKeys(root, {"name", "description", "settings", "fault", "L1", "L2"},
                              " (name, description, settings, fault, L1, L2)") &&
                  ReadName(r, root, s) && ReadDescriptions(r, root, s) && ReadSettings(r, root, s) &&
                  ReadFaults(r, root, s) && ReadPair(r, root, "L1", s.line.pair1);
  if (!ok) {
    error = r.error;
    return 0;
  }
  // The presence of the key decides, so an L2 that is no table is an error and not a single-pair
  // scenario.
  s.twoPairs = root.get("L2") != nullptr;
  if (s.twoPairs) {
    if (!ReadPair(r, root, "L2", s.line.pair2)) {
      error = r.error;
      return 0;
    }
  } else {
    // A copy, so pair2 can be used without looking at twoPairs, which still tells that the file
    // described one pair only.
    s.line.pair2 = s.line.pair1;
  }
  // Keeps the text as given, not the escaped copy made for the parser.
  s.text = text;
  scenario = std::move(s);
  return 1;
}

// A line file carries no name or descriptions, so the given name also fills every language. Faults
// and settings keep their defaults, and the error text is the one ParseLineFile set.
int ParseLineFileScenario(const std::string& text, const std::string& fileName, const std::string& name,
                          Scenario& scenario, std::string& error) {
  Scenario s;
  if (ParseLineFile(text, fileName, s.line, error) == 0) return 0;
  s.name = name;
  for (std::string& description : s.descriptions) description = name;
  s.text = text;
  s.lineFile = true;
  scenario = std::move(s);
  return 1;
}

int ReadScenarioFile(const std::string& path, Scenario& scenario, std::string& error) {
  std::string text;
  if (ReadCableFileText(path, text, error) == 0) return 0;
  // Compared exactly: a file ending in ".TOML" is read as a line file.
  const bool toml = std::filesystem::path(path).extension() == ".toml";
  return toml ? ParseScenario(text, path, scenario, error)
              : ParseLineFileScenario(text, path, StemOf(path), scenario, error);
}

// An index out of range or an empty text falls back to entry 0, English. The reference points into
// scenario, so do not keep it longer than that object.
const std::string& ScenarioDescription(const Scenario& scenario, int languageIndex) {
  if (languageIndex < 0 || languageIndex >= SCENARIO_LANGUAGE_COUNT || scenario.descriptions[languageIndex].empty()) {
    return scenario.descriptions[0];
  }
  return scenario.descriptions[languageIndex];
}

// One entry per element, with the same index: the distance in metres of its near end. For a 100 m
// section, a splice and a 50 m section that is 0, 100, 100. A tap's own length does not move what
// follows.
std::vector<double> ElementPositions(const PairChain& pair) {
  std::vector<double> positions;
  double metres = 0.0;
  for (const LineElement& e : pair.elements) {
    positions.push_back(metres);
    if (IsCableLength(e)) metres += e.length;
  }
  return positions;
}

// The distance to the far end, 150 m for that chain; 0 for an empty one.
double PairLength(const PairChain& pair) {
  double metres = 0.0;
  for (const LineElement& e : pair.elements) {
    if (IsCableLength(e)) metres += e.length;
  }
  return metres;
}

// Lists only the settings that are given, such as "L1, 320 m, 100 ns, 30 dB"; with none the text
// is empty.
std::string ScenarioSettingsText(const ScenarioSettings& s) {
  std::ostringstream text;
  // tellp is 0 until something is written, so the comma goes only between parts.
  const auto part = [&](const std::string& p) { text << (text.tellp() > 0 ? ", " : "") << p; };
  if (!s.mode.empty()) part(s.mode);
  if (s.rangeMetres > 0) part(std::to_string(s.rangeMetres) + " m");
  if (s.pulseNanoseconds > 0) {
    // The division loses nothing for the accepted pulses: those from 1000 ns up are whole
    // microseconds, so 3000 gives "3 us".
    part(s.pulseNanoseconds >= 1000 ? std::to_string(s.pulseNanoseconds / 1000) + " us"
                                    : std::to_string(s.pulseNanoseconds) + " ns");
  }
  // 0 dB is a real setting, so a negative gain, not 0, stands for none given.
  if (s.gainDb >= 0) part(std::to_string(s.gainDb) + " dB");
  if (s.halfVelocity > 0.0) {
    // A stream of its own keeps the fixed one-decimal format out of text; 98.9 gives "V/2 98.9
    // m/us".
    std::ostringstream v;
    v.precision(1);
    v << std::fixed << "V/2 " << s.halfVelocity << " m/us";
    part(v.str());
  }
  if (!s.model.empty()) part("model " + s.model);
  return text.str();
}
