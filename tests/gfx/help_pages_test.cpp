// Every help and warning page must fit its one screen in every language: no text cut at
// the right or bottom edge or drawn on the soft-key bar, no text over a picture, no word
// lost under a picture or under other text drawn later, and no layout code shown as a
// character.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "gfx/code_pages.h"
#include "gfx/font.h"
#include "gfx/frame_buffer.h"
#include "gfx/image.h"
#include "gfx/language.h"
#include "gfx/markup.h"
#include "gfx/soft_keys.h"
#include "gfx/string_table.h"
#include "life_cycle/instrument_reset.h"
#include "tests/gfx/text_run_lines.h"

namespace {

constexpr StringId kFirstPage = 402;
constexpr StringId kLastPage = 431;
const char* const kLanguageNames[LANGUAGE_COUNT] = {"ENGLISH", "RUSSIAN", "GERMAN", "ITALIAN", "FRENCH"};

// What a page places besides text: catalogue images and lines.
struct Picture {
  bool line;
  std::uint32_t id;  // image id; for lines 'x' or 'y'
  std::uint32_t x;
  std::uint32_t y;
  std::uint32_t length;
};

// The page read independently of the renderer: its pictures and the words it shows.
struct PageContent {
  std::vector<Picture> pictures;
  std::vector<std::string> words;
};

class PageReader {
 public:
  explicit PageReader(const char* text) : text_(text) {}

  PageContent Read() {
    PageContent page;
    std::string word;
    auto endWord = [&] {
      if (!word.empty()) page.words.push_back(word);
      word.clear();
    };
    while (char c = Next()) {
      switch (c) {
        case '\b':
          endWord();
          page.pictures.push_back(ReadPicture());
          break;
        case '\t': {
          endWord();
          const char form = text_[index_];
          if (form == 'C' || form == 'L' || form == 'c' || form == 'l') {
            ++index_;
            if (form == 'c' || form == 'l') Skip(3);
          } else {
            Skip(3);
          }
          break;
        }
        case '\v':
        case '\r':
          endWord();
          Skip(3);
          break;
        case '\f':
          endWord();
          if (Next() == 'c') Skip(2);
          break;
        case ' ':
        case '\n':
          endWord();
          break;
        default:
          word += c;
      }
    }
    endWord();
    return page;
  }

 private:
  char Next() { return text_[index_] != 0 ? text_[index_++] : 0; }
  void Skip(int count) {
    while (count-- > 0) Next();
  }
  std::string Field(char terminator) {
    std::string field;
    while (field.size() < 7) {
      const char c = Next();
      if (c == 0 || c == terminator) break;
      field += c;
    }
    return field;
  }
  static std::uint32_t Number(const std::string& field) {
    return static_cast<std::uint32_t>(std::strtoul(field.c_str(), nullptr, 10));
  }
  Picture ReadPicture() {
    const std::string first = Field(',');
    if (first == "xln" || first == "yln") {
      const std::uint32_t x = Number(Field(','));
      const std::uint32_t y = Number(Field(','));
      return {true, static_cast<std::uint32_t>(first[0]), x, y, Number(Field(';'))};
    }
    const std::string x = Field(',');
    const std::uint32_t column = x.size() >= 3 ? Number(x) : 8 * Number(x);
    return {false, Number(first), column, Number(Field(';')), 0};
  }

  const char* text_;
  std::size_t index_ = 0;
};

// A run's text back in the code page of the language it was drawn in.
std::string CodePageText(const std::string& utf8, int russian) {
  std::string bytes;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    int codePoint = lead;
    std::size_t length = 1;
    if (lead >= 0xE0) {
      codePoint = lead & 0x0F;
      length = 3;
    } else if (lead >= 0xC0) {
      codePoint = lead & 0x1F;
      length = 2;
    }
    for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k) {
      codePoint = (codePoint << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    }
    const int byte = codePoint < 128 ? codePoint : UnicodeToCodePage(codePoint, russian);
    bytes += static_cast<char>(byte < 0 ? '?' : byte);
    i += length;
  }
  return bytes;
}

// The pictures alone on a white screen.
std::vector<std::uint8_t> PicturesAlone(const std::vector<Picture>& pictures) {
  SetNormalColours();
  FillRect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, COLOUR_WHITE);
  for (const Picture& picture : pictures) {
    if (!picture.line) {
      DrawImageById(picture.id, picture.x, picture.y);
    } else if (picture.id == 'x') {
      HLine(picture.x, picture.y, picture.length, COLOUR_BLACK);
    } else {
      VLine(picture.x, picture.y, picture.length, COLOUR_BLACK);
    }
  }
  return std::vector<std::uint8_t>(FrameBuffer, FrameBuffer + sizeof FrameBuffer);
}

// The page as a help topic shows it: a cleared screen with an empty title, then the markup.
void ShowPage(StringId id) {
  SetNormalColours();
  ClearScreen();
  SetTextPos(160, 9);
  DrawTextCentred(0);
  DrawMarkup(id);
}

std::string Describe(StringId id, int language) {
  return "page " + std::to_string(id) + " in " + kLanguageNames[language];
}

// Shows every page in every language as the help screens draw it, and hands body the
// language, the page as read from its text and the picture layer alone.
template <typename Body>
void ForEveryPageShown(Body body) {
  for (int language = 0; language < LANGUAGE_COUNT; ++language) {
    const std::int32_t value = LANGUAGE_ENGLISH + language;
    for (StringId id = kFirstPage; id <= kLastPage; ++id) {
      SCOPED_TRACE(Describe(id, language));
      ResetInstrumentState();
      SetLanguageReference(&value);
      const PageContent page = PageReader(TextInLanguage(id, language)).Read();
      const std::vector<std::uint8_t> pictures = PicturesAlone(page.pictures);
      ShowPage(id);
      body(language, page, pictures);
    }
  }
  ResetInstrumentState();
}

TEST(HelpPages, EveryPageFitsItsScreenInEveryLanguage) {
  ForEveryPageShown([](int language, const PageContent& page,
                       const std::vector<std::uint8_t>& pictures) {
    std::string shown;
    for (const TextRunLine& run : ScreenTextRuns()) {
      const std::string text = CodePageText(run.text, language == 1);
      EXPECT_FALSE(run.cut) << "text cut at (" << run.x << ", " << run.y << "): " << run.text;
      EXPECT_LE(run.y + FontHeight, SOFT_KEY_TOP) << "text on the soft-key bar: " << run.text;
      // A layout code inside the text of a \tC, \tL, \tc or \tl line is drawn as a glyph.
      EXPECT_EQ(text.find_first_of("\b\t\v\f\r"), std::string::npos) << "layout code drawn: " << run.text;
      shown += text + '\n';
      const std::uint32_t width = StringWidth(text.c_str());
      for (std::uint32_t y = run.y; y < run.y + FontHeight && y < SCREEN_HEIGHT; ++y) {
        for (std::uint32_t x = run.x; x < run.x + width && x < SCREEN_WIDTH; ++x) {
          if (pictures[SCREEN_WIDTH * y + x] == COLOUR_WHITE) continue;
          ADD_FAILURE() << "text over a picture at (" << x << ", " << y << "): " << run.text;
          y = SCREEN_HEIGHT;
          break;
        }
      }
    }
    for (const std::string& word : page.words) {
      EXPECT_NE(shown.find(word), std::string::npos) << "word not on the screen: " << word;
    }
  });
}

// Images and lines land where their codes place them: each column of one or two
// characters counts in 8-pixel cells, three or more in pixels. Lines are drawn in the text
// colour, so only "not white" is compared.
TEST(HelpPages, EveryPictureLandsWhereItsCodePlacesIt) {
  ForEveryPageShown([](int, const PageContent&, const std::vector<std::uint8_t>& pictures) {
    int missing = 0;
    for (std::uint32_t i = 0; i < SCREEN_WIDTH * SCREEN_HEIGHT; ++i) {
      if (pictures[i] != COLOUR_WHITE && FrameBuffer[i] == COLOUR_WHITE) ++missing;
    }
    EXPECT_EQ(missing, 0) << "picture pixels not on the page";
  });
}

}  // namespace
