// Qt's own texts (standard buttons, the file, print and message dialogs, the
// edits' context menus) in the interface language, from the catalogues Qt
// ships ("qtbase_<code>.qm" in Qt's translations folder), and Qt's default
// locale (month names, dates, sizes and file types in the file dialogs).
#pragma once

#include <string>

// Replaces the catalogue in use by Qt's catalogue for `code` ("fr", "pt_BR",
// ...) and makes `code`'s locale Qt's default, whether or not its catalogue is
// installed. A code whose catalogue is not installed leaves Qt's English texts,
// silently. Returns whether a catalogue is in use afterwards.
bool use_qt_catalogue(const std::string& code);
// The code of the catalogue in use; empty while Qt speaks its English.
const std::string& qt_catalogue_in_use();
