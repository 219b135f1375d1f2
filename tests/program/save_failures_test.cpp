// Every save of the program that fails, made as the user makes it: the box names the file that
// could not be written, by its name alone, in one shape, and the old file stays as it was. A
// save fails past the file-size limit, with a folder in the place of its file, or, for a file
// saved with others as one, when its new copy cannot be created; permissions do not bind the
// superuser the tests run as.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/file_groups.h"
#include "platform/files.h"
#include "support/file_bytes.h"
#include "support/file_size_limit.h"
#include "support/game_loop_fixture.h"
#include "support/move_clicks.h"
#include "support/test_folder.h"
#include "support/user_saves.h"

namespace {

namespace fs = std::filesystem;
using namespace user_saves;

struct FailingSave {
  const char* what;
  const char* file;   // below the program folder: the file the save writes and the box names
  const char* place;  // what becomes a folder: the file; none: the creation of its new copy fails
  std::vector<const char*> kept;  // other files whose bytes stay
  bool past_the_limit;            // the file-size limit stops it too
  void (*save)(const std::string& path);
  bool as_one = false;  // one of several files saved as one: the box says none was changed
  // Saved as one past the limit: the journal, written first, is the file the box names.
  const char* journal = nullptr;
};

// The register (names, ratings, journal) names the one of its files whose write failed. A library
// set writes its set file first, after the journal's temporary. Both, and the active pair, are
// saved as one.
const FailingSave kSaves[] = {
    {"game", "partie.dam", "partie.dam", {}, true, save_game},
    {"parameters", "reglages.par", "reglages.par", {}, true, save_parameters},
    {"learning", "lecons.dal", "lecons.dal", {}, true, save_learning},
    {"names", "joueurs.dat", nullptr, {"points.dat"}, true, new_player, true, "joueurs.jnl"},
    {"ratings", "points.dat", nullptr, {"joueurs.dat"}, false, new_player, true},
    {"journal", "joueurs.jnl", nullptr, {"joueurs.dat", "points.dat"}, false, new_player, true},
    {"library set",
     "Parametres/Duo.ovv",
     "Parametres/Duo.ovv",
     {"ouvert_b.ouv"},
     true,
     save_library_set,
     true,
     "ouvert.jnl"},
    {"active library",
     "ouvert_b.ouv",
     "ouvert_b.ouv",
     {"ouvert_n.ouv"},
     true,
     change_library_set,
     true,
     "ouvert.jnl"},
    {"text export", "partie.txt", "partie.txt", {}, true, export_text},
    {"analysis report", "rapport.txt", "rapport.txt", {}, true, save_report},
    {"best moves", "Bestmove.txt", "Bestmove.txt", {}, true, save_best_moves},
    {"board picture", "plateau.bmp", "plateau.bmp", {}, true, save_board_picture},
    {"printout", "partie.pdf", "partie.pdf", {}, true, print_game},
    {"analysis printout", "rapport.pdf", "rapport.pdf", {}, true, print_report},
};

// The file whose new copy cannot be created.
std::string uncreated;
bool new_copy_not_created(FileStep step, const std::string& path) {
  return step != FileStep::Create ||
         step_part(fs::path(path).filename().string(), uncreated, kNewCopyKind).empty();
}

std::set<std::string> listing(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

TEST(SaveFailures, EverySaveThatFailsNamesItsFileAndKeepsTheOldOne) {
  const fs::path folder = private_program_folder(
      "program", {"joueurs.dat", "points.dat", "ouvert_b.ouv", "ouvert_n.ouv"});
  start_quick_game();
  ASSERT_TRUE(play_c3_d4_answered());

  for (const bool past_the_limit : {true, false})
    for (const FailingSave& s : kSaves) {
      if (past_the_limit && !s.past_the_limit) continue;
      SCOPED_TRACE(std::string(s.what) + (past_the_limit ? ", past the limit" : ", a folder"));
      const fs::path target = folder / s.file;
      const fs::path place = s.place ? folder / s.place : fs::path();
      const bool had_place = s.place && fs::exists(place);
      const std::string place_bytes = had_place ? read_bytes(place.string()) : "";
      if (past_the_limit) {
        if (!fs::exists(target)) write_bytes(target.string(), "old");
      } else if (s.place == nullptr) {
        uncreated = target.filename().string();
        set_file_step_seam(new_copy_not_created);
      } else {
        fs::remove(place);
        fs::create_directory(place);
        write_bytes((place / "kept").string(), "old");
      }
      std::map<std::string, std::string> before;
      for (const char* file : s.kept) before[file] = read_bytes((folder / file).string());
      if (past_the_limit) before[s.file] = read_bytes(target.string());
      const std::set<std::string> names = listing(target.parent_path());
      const size_t shown = platform_test::shown_messages().size();
      if (past_the_limit) {
        const FileSizeLimit limit(4);  // below every file written
        s.save(target.string());
      } else {
        s.save(target.string());
      }
      set_file_step_seam(nullptr);
      platform_test::set_print_file("");

      ASSERT_EQ(platform_test::shown_messages().size(), shown + 1);
      const std::string named =
          past_the_limit && s.journal ? s.journal : fs::path(s.file).filename().string();
      EXPECT_EQ(platform_test::shown_messages().back().text,
                "Impossible d'écrire le fichier " + named +
                    (s.as_one ? " : aucun fichier n'a été modifié" : ""));
      EXPECT_EQ(platform_test::shown_messages().back().caption, "Erreur");
      for (const auto& [file, bytes] : before)
        EXPECT_EQ(read_bytes((folder / file).string()), bytes) << file;
      if (!past_the_limit && s.place) {
        EXPECT_TRUE(fs::is_directory(place));
        EXPECT_EQ(read_bytes((place / "kept").string()), "old");
      }
      EXPECT_EQ(listing(target.parent_path()), names);  // no temporary left, nothing new
      if (!past_the_limit && s.place) {
        fs::remove_all(place);
        if (had_place) write_bytes(place.string(), place_bytes);
      }
    }
  EXPECT_EQ(game_ply, 2);
}

}  // namespace
