// The main window's small commands: the About panel, the rules, three option toggles and
// closing the window.
#pragma once
