#pragma once

// The on-line manual: each help topic of the help menus shows one page of markup.

// The page of a topic (the string id of a menu item's text), or 0 when it has none.
int HelpPageOfTopic(int topic);

// Menu handler: shows the topic's page until KEY_ESC; a topic without a page does nothing.
int ShowHelpTopic(int topic);
