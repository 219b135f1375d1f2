/*
 * Keeps a walk through the lesson files of one folder. start_lesson_walk sets problems_dir and
 * walk_file. next_lesson lists the folder again on each call and steps past walk_file by name,
 * going back to the first after the last. current_lesson joins the two. read_lesson_file loads
 * through the game-file reader and caps the stored length.
 */
#include "files/lessons.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "files/game_files.h"
#include "game_state/game_state.h"

std::string problems_dir;
uint8_t replay_current_problem;

namespace {

namespace fs = std::filesystem;

// A bare file name inside problems_dir; an empty name means the next step goes to the first
// lesson.
std::string walk_file;  // name of the lesson the walk stands on, empty before the first

// Compares in lower case, so "A.DAM" counts. Any ".damt" inside the name refuses it, so
// "x.damt.dam" is left out.
bool is_lesson_name(const std::string& name) {
  auto lower = name;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower.size() > 4 && lower.compare(lower.size() - 4, 4, ".dam") == 0 &&
         lower.find(".damt") == std::string::npos;
}

// weakly_canonical needs no existing file. On error the lexical form is used, so start_lesson_walk
// can still compare paths.
std::string canonical_text(const fs::path& path) {
  std::error_code error;
  const fs::path c = fs::weakly_canonical(path, error);
  return error ? path.lexically_normal().string() : c.string();
}

}  // namespace

std::vector<std::string> lesson_files(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  // With the error code, a missing or unreadable folder ends the loop and gives an empty or
  // partial list instead of throwing.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (is_lesson_name(name) && it->is_regular_file(error)) names.push_back(name);
  }
  // Plain string order compares char values, so upper-case names sort before lower-case ones.
  std::sort(names.begin(), names.end());
  return names;
}

void start_lesson_walk(const std::string& chosen_path) {
  const fs::path chosen(chosen_path);
  problems_dir = canonical_text(chosen.parent_path());
  walk_file.clear();
  const std::string target = canonical_text(chosen);
  for (const std::string& name : lesson_files(problems_dir))
    if (canonical_text(fs::path(problems_dir) / name) == target) walk_file = name;
}

std::string current_lesson() {
  return walk_file.empty() ? std::string() : (fs::path(problems_dir) / walk_file).string();
}

std::string next_lesson() {
  const std::vector<std::string> names = lesson_files(problems_dir);
  if (names.empty()) return {};
  // upper_bound finds the first name strictly after walk_file, even when that file has since left
  // the folder. With {a, b, c}: "b" gives "c", and "c" gives end, so the walk goes back to "a".
  const auto after = std::upper_bound(names.begin(), names.end(), walk_file);
  walk_file = walk_file.empty() || after == names.end() ? names.front() : *after;
  return current_lesson();
}

std::string commentary_path(const std::string& lesson) {
  return lesson + "t";
}

bool read_lesson_file(const std::string& path) {
  if (!load_game_file(path)) return false;
  // Until finish_game_read_state takes it out, the header of slot 0 holds the game length, so the
  // cap has to apply here.
  if (game_history[0].header > kMaxLessonLength) game_history[0].header = kMaxLessonLength;
  return true;
}
