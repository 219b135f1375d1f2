// The new-game reset, the set-up mode, its panel and its tab on the main window.
#pragma once

// Writes both sides' static evaluations of the position on show into the set-up panel's fields.
void show_setup_evaluations();
