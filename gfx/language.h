#pragma once

// The interface language as the text functions read it: through a reference to a 32-bit
// language value 245..249 (the string ids of the language names). Until the parameters
// exist it refers to a fixed ENGLISH; afterwards to the value of the LANGUAGE parameter,
// so a change of the parameter shows with the next character drawn.

#include <cstdint>

constexpr std::int32_t LANGUAGE_ENGLISH = 245;
constexpr std::int32_t LANGUAGE_RUSSIAN = 246;
constexpr std::int32_t LANGUAGE_GERMAN = 247;
constexpr std::int32_t LANGUAGE_ITALIAN = 248;
constexpr std::int32_t LANGUAGE_FRENCH = 249;
constexpr int LANGUAGE_COUNT = 5;

// Points the text functions at a language value; nullptr means the fixed ENGLISH.
void SetLanguageReference(const std::int32_t* value);
void UseFixedEnglish();
// The value the text functions read now, so that a caller can switch and switch back.
const std::int32_t* LanguageReference();

// 0 ENGLISH, 1 RUSSIAN, 2 GERMAN, 3 ITALIAN, 4 FRENCH; a value outside 245..249 reads as
// ENGLISH so that a damaged parameter never indexes past the tables.
int LanguageIndex();

void ResetLanguage();
