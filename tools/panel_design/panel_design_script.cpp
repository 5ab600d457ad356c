// panel_design_script OUT.js: the front panel's description as the web page's script.

#include <cstdio>
#include <fstream>

#include "host/panel_design.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: panel_design_script OUT.js\n");
    return 2;
  }
  std::ofstream out(argv[1], std::ios::binary);
  out << PanelDesignScript();
  out.close();
  if (!out) {
    std::fprintf(stderr, "panel_design_script: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
