// The new-game reset, the set-up mode, its panel and its tab on the main window.
#pragma once

// Writes both sides' static evaluations of search_board into the set-up panel's fields.
void show_setup_evaluations();
