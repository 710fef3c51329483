#pragma once
// The properties panel as text, one line a shown part that holds a value:
// "PAGE GROUP PART=VALUE", the group being the shown group that holds the part (the page
// itself for a part straight on it) and the tool tab listed as page "Tabs" with its
// selected tab first. Popups show their option and its text (`WaAu=Opt1 "Automatic"`),
// text popups their current item's text, lists their rows and current row, buttons no
// value (`DiUp`).

#include <string>

class PropertiesModule;

std::string ListPanel(PropertiesModule& module);
