#include "gfx/markup.h"

#include <cstdlib>

#include "gfx/font.h"
#include "gfx/frame_buffer.h"
#include "gfx/image.h"

namespace {

constexpr char CODE_IMAGE = 8;
constexpr char CODE_COLUMN = 9;
constexpr char CODE_LINE_FEED = 10;
constexpr char CODE_ROW = 11;
constexpr char CODE_FONT = 12;
constexpr char CODE_MARGIN = 13;

constexpr std::uint32_t WORD_BYTES = 64;        // 63 characters and the terminator
constexpr std::uint32_t LINE_TEXT_BYTES = 128;  // the text of a \tC, \tL, \tc or \tl line
constexpr std::uint32_t FIELD_LIMIT = 7;        // characters of one \b field
constexpr std::uint32_t COLOUR_COUNT = 16;

// Walks the text byte by byte; never steps past its terminator.
// The text is the string table's text of id, or the terminated text when it is given.
struct TextReader {
  StringId id;
  std::uint32_t index;
  const char* text = nullptr;

  char Peek() const { return text != nullptr ? text[index] : static_cast<char>(TextChar(id, index)); }
  char Next() {
    const char c = Peek();
    if (c != 0) ++index;
    return c;
  }
};

struct MarkupState {
  std::uint32_t margin;
  char word[WORD_BYTES];
  std::uint32_t wordLength;
  std::uint32_t wordWidth;
};

void EndLine(MarkupState& state) {
  TextX = state.margin;
  TextY += FontHeight;
}

void FlushWord(MarkupState& state) {
  if (state.wordLength == 0) return;
  if (TextX + state.wordWidth >= MARKUP_RIGHT_LIMIT) EndLine(state);
  state.word[state.wordLength] = 0;
  DrawString(state.word);
  state.wordLength = 0;
  state.wordWidth = 0;
}

void AppendToWord(MarkupState& state, char c) {
  // A word longer than the buffer is drawn in pieces rather than overrun it.
  if (state.wordLength + 1 >= WORD_BYTES) FlushWord(state);
  state.word[state.wordLength++] = c;
  state.wordWidth += CharWidth(static_cast<std::uint8_t>(c));
}

// Positions are read as decimal numbers; a negative one counts as column or row 0.
std::uint32_t Position(long value) { return value > 0 ? static_cast<std::uint32_t>(value) : 0; }

std::uint32_t Position(const char* digits) { return Position(std::strtol(digits, nullptr, 10)); }

// A number of exactly count (at most 3) characters, fewer only at the end of the text.
long ReadFixedNumber(TextReader& reader, std::uint32_t count) {
  char digits[4] = {};
  for (std::uint32_t i = 0; i < count && i < 3; ++i) digits[i] = reader.Next();
  return std::strtol(digits, nullptr, 10);
}

std::uint32_t ReadFixedPosition(TextReader& reader) { return Position(ReadFixedNumber(reader, 3)); }

// One \b field: up to its terminator (consumed) or FIELD_LIMIT characters.
struct Field {
  char text[FIELD_LIMIT + 1];
  std::uint32_t length;
};

Field ReadField(TextReader& reader, char terminator) {
  Field field{};
  while (field.length < FIELD_LIMIT) {
    const char c = reader.Next();
    if (c == 0 || c == terminator) break;
    field.text[field.length++] = c;
  }
  field.text[field.length] = 0;
  return field;
}

bool FieldIs(const Field& field, const char* name) {
  std::uint32_t i = 0;
  for (; name[i] != 0; ++i) {
    if (field.text[i] != name[i]) return false;
  }
  return field.text[i] == 0;
}

void ReadLineOrImage(TextReader& reader) {
  const Field first = ReadField(reader, ',');
  const bool horizontal = FieldIs(first, "xln");
  const bool vertical = FieldIs(first, "yln");
  if (horizontal || vertical) {
    const std::uint32_t x = Position(ReadField(reader, ',').text);
    const std::uint32_t y = Position(ReadField(reader, ',').text);
    const std::uint32_t length = Position(ReadField(reader, ';').text);
    if (horizontal) {
      HLine(x, y, length, ForeColour);
    } else {
      VLine(x, y, length, ForeColour);
    }
    return;
  }
  // One or two characters give the column in character cells of 8 pixels.
  const Field xField = ReadField(reader, ',');
  const std::uint32_t x = xField.length >= 3 ? Position(xField.text) : 8 * Position(xField.text);
  const std::uint32_t y = Position(ReadField(reader, ';').text);
  DrawImageById(static_cast<std::uint32_t>(std::strtol(first.text, nullptr, 10)), x, y);
}

// The rest of the line up to, not including, the next line feed.
void ReadLineText(TextReader& reader, char* text) {
  std::uint32_t length = 0;
  for (char c = reader.Peek(); c != 0 && c != CODE_LINE_FEED; c = reader.Peek()) {
    reader.Next();
    if (length + 1 < LINE_TEXT_BYTES) text[length++] = c;
  }
  text[length] = 0;
}

void ReadColumn(TextReader& reader) {
  const char form = reader.Peek();
  if (form != 'C' && form != 'L' && form != 'c' && form != 'l') {
    TextX = ReadFixedPosition(reader);
    return;
  }
  reader.Next();
  std::uint32_t anchor = form == 'L' ? MARKUP_RIGHT_LIMIT : MARKUP_CENTRE_X;
  if (form == 'c' || form == 'l') anchor = ReadFixedPosition(reader);
  char text[LINE_TEXT_BYTES];
  ReadLineText(reader, text);
  TextX = anchor;
  if (form == 'C' || form == 'c') {
    DrawStringCentred(text);
  } else {
    DrawStringRight(text);
  }
}

void ReadFont(TextReader& reader) {
  const char selector = reader.Next();
  if (selector >= '0' && selector <= '3') {
    SelectFont(0);  // the instrument carries one font
  } else if (selector == 'c') {
    const long colour = ReadFixedNumber(reader, 2);
    if (colour >= 0 && colour < static_cast<long>(COLOUR_COUNT)) {
      ForeColour = static_cast<std::uint32_t>(colour);
    }
  }
}

void DrawSpace(MarkupState& state) {
  if (CharWidth(' ') + TextX < MARKUP_RIGHT_LIMIT) {
    DrawChar(' ');
  } else {
    EndLine(state);
  }
}

}  // namespace

static void DrawMarkupFrom(TextReader reader) {
  const std::uint32_t savedFont = CurrentFont();
  MarkupState state{};
  state.margin = MARKUP_START_X;
  SetTextPos(MARKUP_START_X, MARKUP_START_Y);
  for (char c = reader.Next(); c != 0; c = reader.Next()) {
    switch (c) {
      case CODE_IMAGE:
        FlushWord(state);
        ReadLineOrImage(reader);
        break;
      case CODE_COLUMN:
        FlushWord(state);
        ReadColumn(reader);
        break;
      case CODE_ROW:
        FlushWord(state);
        TextY = ReadFixedPosition(reader);
        break;
      case CODE_FONT:
        FlushWord(state);
        ReadFont(reader);
        break;
      case CODE_MARGIN:
        FlushWord(state);
        state.margin = ReadFixedPosition(reader);
        TextX = state.margin;
        break;
      case ' ':
        FlushWord(state);
        DrawSpace(state);
        break;
      case CODE_LINE_FEED:
        FlushWord(state);
        EndLine(state);
        break;
      default:
        AppendToWord(state, c);
        break;
    }
  }
  FlushWord(state);
  SelectFont(savedFont);
  SetNormalColours();
}

void DrawMarkup(StringId id) { DrawMarkupFrom(TextReader{id, 0}); }

void DrawMarkupText(const char* text) { DrawMarkupFrom(TextReader{0, 0, text}); }
