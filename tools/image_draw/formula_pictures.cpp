// The formula pictures of the propagation-velocity page, one per language: the velocity
// factor VOP as a fraction times 100 %, and in French the half velocity V/2 in m/us.

#include <algorithm>
#include <string>

#include "tools/image_draw/lettering.h"
#include "tools/image_draw/pictures.h"

namespace {

struct Formula {
  std::string left;  // "VOP =" or "V/2 ="
  std::string numerator;
  std::string denominator;
  std::string right;  // "x 100 %" or the unit
};

const int Gap = 5;

int FormulaWidth(const Formula& f, Lettering lettering) {
  const int fraction = std::max(TextWidth(f.numerator, lettering), TextWidth(f.denominator, lettering)) + 4;
  return TextWidth(f.left, lettering) + Gap + fraction + Gap + TextWidth(f.right, lettering);
}

// The largest lettering with which the formula fits the picture's width.
Lettering FittingLettering(const Formula& f, int width) {
  for (int size = 12; size > 7; --size) {
    for (Face face : {Face::SANS, Face::CONDENSED}) {
      const Lettering lettering{face, size};
      if (FormulaWidth(f, lettering) <= width - 2) return lettering;
    }
  }
  return Lettering{Face::CONDENSED, 7};
}

void DrawFormula(Canvas& canvas, const Formula& f) {
  const Lettering lettering = FittingLettering(f, canvas.Width());
  const int cap = CapHeight(lettering);
  const int barRow = canvas.Height() / 2 - 1;
  const int upper = barRow - 3;                 // baseline of the numerator
  const int lower = barRow + 3 + cap;           // baseline of the denominator
  const int middle = barRow + cap / 2 + 1;      // baseline of the parts beside the fraction
  const int width = FormulaWidth(f, lettering);
  int x = (canvas.Width() - width) / 2;
  x += DrawText(canvas, x, middle, f.left, lettering, BLACK) + Gap;
  const int fraction = std::max(TextWidth(f.numerator, lettering), TextWidth(f.denominator, lettering)) + 4;
  DrawText(canvas, x + fraction / 2, upper, f.numerator, lettering, BLACK, Align::CENTRE);
  canvas.FillRect(x, barRow, fraction, 1, BLACK);
  DrawText(canvas, x + fraction / 2, lower, f.denominator, lettering, BLACK, Align::CENTRE);
  x += fraction + Gap;
  DrawText(canvas, x, middle, f.right, lettering, BLACK);
}

Formula German() { return {"VOP =", "Wellengeschwindigkeit im Kabel", "Lichtgeschwindigkeit im Vakuum", "x 100 %"}; }
Formula English() { return {"VOP =", "WAVE VELOCITY IN CABLE", "LIGHT VELOCITY IN SPACE", "x 100 %"}; }
Formula Russian() { return {"VOP =", "СКОРОСТЬ ВОЛНЫ В КАБЕЛЕ", "СКОРОСТЬ СВЕТА В ВАКУУМЕ", "x 100 %"}; }
Formula Italian() { return {"VOP =", "VELOCITÀ DELL'ONDA NEL CAVO", "VELOCITÀ DELLA LUCE NEL VUOTO", "x 100 %"}; }
Formula French() { return {"V/2 =", "VITESSE DE L'ONDE DANS LE CÂBLE", "2", "en m/µs"}; }

}  // namespace

std::vector<PictureRecipe> FormulaPictures() {
  return {
      {"110.png", 247, 32, [](Canvas& c) { DrawFormula(c, German()); }},
      {"111.png", 247, 32, [](Canvas& c) { DrawFormula(c, English()); }},
      {"112.png", 247, 32, [](Canvas& c) { DrawFormula(c, Russian()); }},
      {"113.png", 280, 30, [](Canvas& c) { DrawFormula(c, Italian()); }},
      {"114.png", 300, 32, [](Canvas& c) { DrawFormula(c, French()); }},
  };
}
