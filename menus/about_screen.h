#pragma once

// The about screen (main menu "STATUS & OPTIONS"): the device information and the
// versions. Returns 0 when left with KEY_ESC; F1 draws it again.
int ShowAboutScreen();
