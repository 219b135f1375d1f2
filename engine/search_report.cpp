/*
 * Builds the search statistics panel: search_stats_lines formats depth, nodes, time and speed
 * (both skipped while pondering), score, move number and the principal variation, two half-moves a
 * line; show_search_stats refreshes the elapsed time and replaces the panel's lines.
 */
#include "engine/search_report.h"

#include <cstdio>

#include "engine/host.h"
#include "engine/move_ordering.h"
#include "engine/search_state.h"
#include "engine/think.h"

namespace {

constexpr int kMaxPvLines = 16;

template <typename... Args>
std::string format(const char* pattern, Args... args) {
  // Text past 159 characters is cut by snprintf.
  char text[160];
  std::snprintf(text, sizeof text, pattern, args...);
  return text;
}

}  // namespace

std::string pv_move_text(const MoveRecord& move) {
  return host_square_name(move.from) + (move.count != 0 ? " x " : " - ") +
         host_square_name(move.to);
}

std::vector<std::string> search_stats_lines(int16_t score, const MoveRecord* pv, int room) {
  std::vector<std::string> lines;
  lines.push_back(format("Profondeur : %5d", iteration_depth));
  lines.push_back(format("Noeuds : %8lld", static_cast<long long>(node_count)));
  if (!pondering) {
    const int64_t spent = search_elapsed - clock_at_start;
    lines.push_back(format("Temps : %6lld s", static_cast<long long>(spent)));
    // Zero elapsed seconds shows // instead of dividing by zero.
    lines.push_back(spent == 0
                        ? std::string("Noeuds/s : //")
                        : format("Noeuds/s : %8lld", static_cast<long long>(node_count / spent)));
  }
  lines.push_back(format("Score : %5d", score / 2));
  // Move number from the half-move count: search_game_ply 0 or 1 gives 1, 2 gives 2.
  lines.push_back(format("Coups : %3d", (search_game_ply + 2) / 2));
  // Stops at an empty entry, at room or after 16 lines; a lone last half-move ends the list.
  for (int i = 0, n = 0; i < room && n < kMaxPvLines && pv[i].from != 0; i += 2, ++n) {
    if (i + 1 < room && pv[i + 1].from != 0) {
      lines.push_back(pv_move_text(pv[i]) + " , " + pv_move_text(pv[i + 1]));
    } else {
      lines.push_back(pv_move_text(pv[i]));
      break;
    }
  }
  return lines;
}

void show_search_stats(int16_t score) {
  if (!pondering) {
    search_elapsed = host_clock_seconds() - search_start_time;
    host_show_clock();
  }
  host_list_clear(HostList::SearchStats);
  for (const std::string& line : search_stats_lines(score, &pv_table[1][1], kMaxPly))
    host_list_add(HostList::SearchStats, line);
}
