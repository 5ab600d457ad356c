#pragma once

// The CABLE LIBRARY: the page of the cable in use (type, diameter, kind and velocity) with
// SAVE (the cable stored as a setup of type CABLE), USER (such a setup loaded) and STD (the
// built-in library of standard cables).

// The page, repeated after each of its soft keys until it is left. label is the text of
// the menu item that opened it (unused). Always 0.
int CableLibraryMenu(int label);

// The built-in library: groups paged with PgUp and PgDn, entries scrolled with the
// arrows; ENTER makes the marked cable the one in use. 1 when a cable was chosen, 0 when
// left with ESC.
int StandardCableLibrary();

// Store-list filter, evaluated with an entry's parameters in force: a setup of type
// "CABLE".
bool IsCableSetup();
