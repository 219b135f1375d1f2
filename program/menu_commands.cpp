// What runs after every menu command.
#include "playing/game_loop.h"
#include "windows/main_form.h"

// The game loop looks at the window again after every command: a command that gives the
// computer the move has it play at once.
void TForm1::run_menu_command(void (TForm1::*handler)()) {
  (this->*handler)();
  request_pass();
}
