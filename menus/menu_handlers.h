#pragma once

// Handlers of the main menu and its sub-menus. Each gets the string id of the item or
// soft key that selected it; see menus/menu.h for the result.

// Main menu soft keys.
int ToggleCableLoading(int label);
int EditImpedance(int label);

// Main menu items.
int StartMeasuringMode(int textId);
int OpenDevicePage(int textId);
void ShowImpedanceLine(int textId);  // onFocus: the IMPED value (and CABLE) at the bottom

// Sub-menus.
int OpenWlan(int textId);

// The transfer lines and PC CONTROL's USB: chosen, they return to the menu.
int DoNothing(int textId);
