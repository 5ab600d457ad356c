#pragma once

// The menu tree of the instrument: constant tables for the menu engine.

#include "menus/menu.h"

extern const MenuScreen MainMenuSinglePair;
extern const MenuScreen MainMenuTwoPair;
extern const MenuScreen MainMenuCoaxial;
extern const MenuScreen HelpMenu;
extern const MenuScreen HelpMenuCoaxial;
extern const MenuScreen WaveformsMenu;
extern const MenuScreen WaveformsMenuShort;
extern const MenuScreen DataTransferMenu;
extern const MenuScreen PcControlMenu;

// The handlers that open the sub-menus of these tables; each returns the nested menu's
// result.
int OpenHelpMenu(int label);            // the model's help menu
int OpenPcControlMenu(int textId);
int OpenWaveformsMenu(int textId);
int OpenShortWaveformsMenu(int textId);
int OpenDataTransferMenu(int textId);   // "USB STICK"
