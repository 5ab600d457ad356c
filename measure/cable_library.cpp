#include "measure/cable_library.h"

// The cable library page is not yet available: the main menu stays as it was.
int CableLibraryMenu(int) { return 0; }
