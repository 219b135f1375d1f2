// A program folder of the running test's own, so what the program writes there (the last game,
// the register, saves, exports, learning files) never reaches the shared game folder.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>

#include "platform/files.h"
#include "support/test_folder.h"

namespace test_folders {

inline bool named_in(const std::filesystem::path& relative,
                     std::initializer_list<const char*> names) {
  for (std::filesystem::path p = relative; !p.empty(); p = p.parent_path())
    for (const char* name : names)
      if (p == name) return true;
  return false;
}

}  // namespace test_folders

// The game folder mirrored into test-output/Suite.Name/<name> and made the program folder: its
// folders made afresh, its files linked, except those copied (so the test may change them in
// place) and those left out. Names are paths below the game folder ("last32.dam", "Sauve",
// "Parametres/defaut.par"); naming a folder names everything in it.
inline std::string private_program_folder(const std::string& name,
                                          std::initializer_list<const char*> copied,
                                          std::initializer_list<const char*> left_out = {}) {
  namespace fs = std::filesystem;
  const fs::path game(KELVORO_GAME_DIR);
  const fs::path folder = fresh_test_folder(name);
  for (auto it = fs::recursive_directory_iterator(game); it != fs::recursive_directory_iterator();
       ++it) {
    const fs::path relative = it->path().lexically_relative(game);
    if (test_folders::named_in(relative, left_out)) {
      if (it->is_directory()) it.disable_recursion_pending();
      continue;
    }
    const fs::path target = folder / relative;
    if (it->is_directory())
      fs::create_directory(target);
    else if (test_folders::named_in(relative, copied))
      fs::copy_file(it->path(), target);
    else
      fs::create_symlink(it->path(), target);
  }
  set_program_folder(folder.string());
  return folder.string();
}
