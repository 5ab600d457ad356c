#pragma once

// The CABLE LIBRARY page of the main menu. Not yet available in this build.
int CableLibraryMenu(int textId);
