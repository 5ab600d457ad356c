#pragma once

// The font caches that cairo and fontconfig keep for the program's life look like leaks to
// the sanitizers' leak check: every drawer of cairo text calls this before it draws, and a
// sanitizer build gives the caches back at exit. Elsewhere it does nothing.
void ReleaseCairoFontsAtExit();
