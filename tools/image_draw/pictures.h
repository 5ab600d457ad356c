#pragma once

// Every picture the drawing program makes: its file name, size and the function that draws it.

#include <functional>
#include <string>
#include <vector>

#include "tools/image_draw/canvas.h"

struct PictureRecipe {
  std::string file;
  int width;
  int height;
  std::function<void(Canvas&)> draw;
};

std::vector<PictureRecipe> FaultPictures();
std::vector<PictureRecipe> FormulaPictures();
std::vector<PictureRecipe> ColourPictures();
std::vector<PictureRecipe> SplashPictures();
