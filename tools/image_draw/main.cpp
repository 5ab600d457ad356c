// Draws the pictures of data/images. Run by hand after changing a picture, from the root
// of the source tree, and commit the PNG files with the change:
//
//   g++ -std=c++20 -O2 -I. -I/usr/include/freetype2 tools/image_draw/*.cpp -lfreetype -lpng -o /tmp/image_draw
//   /tmp/image_draw data/images
//
// An optional second argument names the folder of the DejaVu fonts
// (default /usr/share/fonts/truetype/dejavu). The build packs the PNG files (tools/images).

#include <cstdio>
#include <string>

#include "tools/image_draw/lettering.h"
#include "tools/image_draw/pictures.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: image_draw OUTPUT_FOLDER [FONT_FOLDER]\n");
    return 2;
  }
  const std::string folder = argv[1];
  OpenLettering(argc == 3 ? argv[2] : "/usr/share/fonts/truetype/dejavu");
  int failures = 0;
  for (const auto& group : {FaultPictures(), FormulaPictures(), ColourPictures(), SplashPictures()}) {
    for (const PictureRecipe& recipe : group) {
      Canvas canvas(recipe.width, recipe.height);
      recipe.draw(canvas);
      const std::string path = folder + "/" + recipe.file;
      if (!canvas.WritePng(path)) {
        std::fprintf(stderr, "image_draw: cannot write %s\n", path.c_str());
        ++failures;
      }
    }
  }
  CloseLettering();
  return failures == 0 ? 0 : 1;
}
