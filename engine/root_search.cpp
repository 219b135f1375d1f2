#include "engine/root_search.h"

#include <cstdio>

#include "engine/host.h"

std::string root_move_line(const MoveRecord& move, int score, bool searching) {
  char text[64];
  std::snprintf(text, sizeof text, "%s%c%s : %5d%s", host_square_name(move.from).c_str(),
                move.count != 0 ? 'x' : '-', host_square_name(move.to).c_str(), score / 2,
                searching ? " ?<---" : "");
  return text;
}
