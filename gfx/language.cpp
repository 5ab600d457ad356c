/*
 * Keeps one pointer to the language value and reads through it on each lookup, so that value must
 * outlive its use here.
 */
#include "gfx/language.h"

namespace {

const std::int32_t kFixedEnglish = LANGUAGE_ENGLISH;
const std::int32_t* languageValue = &kFixedEnglish;

}  // namespace

void SetLanguageReference(const std::int32_t* value) {
  languageValue = value != nullptr ? value : &kFixedEnglish;
}

void UseFixedEnglish() { languageValue = &kFixedEnglish; }

const std::int32_t* LanguageReference() { return languageValue; }

int LanguageIndex() {
  // 246 gives 1; 250 gives 5 and falls back to 0.
  const std::int32_t index = *languageValue - LANGUAGE_ENGLISH;
  return index >= 0 && index < LANGUAGE_COUNT ? index : 0;
}

void ResetLanguage() { UseFixedEnglish(); }
