// Two copies of the program at once, the other one a real process: every read of a group (the
// active libraries, a set, the register) waits for the other copy's save, or says what it does
// not read and what the program does instead; a command refused for the other copy says what it
// did not save and changes nothing; no box waits for the player while the program holds a
// group's lock; and a command by register line acts only on the player the panel showed there.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/file_groups.h"
#include "engine/host.h"
#include "openings/library_editors.h"
#include "players/player_register.h"
#include "playing/new_game_dialog.h"
#include "support/file_bytes.h"
#include "support/file_step_plan.h"
#include "support/folder_snapshot.h"
#include "support/game_loop_fixture.h"
#include "support/test_folder.h"
#include "support/user_saves.h"

namespace {

namespace fs = std::filesystem;

// Runs body in another process; its exit code, 0 when body returned true.
int in_other_process(const std::function<bool()>& body) {
  const pid_t pid = ::fork();
  if (pid == 0) _exit(body() ? 0 : 1);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Another copy of the program that holds the lock of the program folder's groups (the register
// and the libraries share it) until it ends.
class OtherCopySaving {
 public:
  OtherCopySaving() {
    if (::pipe(held_) != 0 || ::pipe(release_) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      const GroupLock lock(library_journal());
      char c = lock.held() ? 'y' : 'n';
      if (::write(held_[1], &c, 1) == 1) (void)!::read(release_[0], &c, 1);
      _exit(0);
    }
    char c = 0;
    holding_ = ::read(held_[0], &c, 1) == 1 && c == 'y';
    set_group_lock_wait_ms(200);
  }
  ~OtherCopySaving() {
    set_group_lock_wait_ms(5000);
    if (pid_ > 0) {
      (void)!::write(release_[1], "r", 1);
      ::waitpid(pid_, nullptr, 0);
    }
    for (int fd : {held_[0], held_[1], release_[0], release_[1]}) ::close(fd);
  }
  bool holding() const { return holding_; }

 private:
  int held_[2] = {-1, -1}, release_[2] = {-1, -1};
  pid_t pid_ = -1;
  bool holding_ = false;
};

// Whether another copy of the program would get the program folder's lock at once.
bool another_copy_gets_the_lock() {
  return in_other_process([] {
           set_group_lock_wait_ms(0);
           return GroupLock(library_journal()).held();
         }) == 0;
}

class TwoCopies : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::path(private_program_folder(
        "program", {"joueurs.dat", "points.dat", "ouvert_b.ouv", "ouvert_n.ouv", "Parametres"}));
    write("joueurs.dat", "Kelvoro\r\nAna\r\nBob\r\nCid\r\n");
    write("points.dat", "2050\r\n1700\r\n1600\r\n1800\r\n");
  }
  void write(const std::string& file, const std::string& bytes) const {
    write_bytes((folder_ / file).string(), bytes);
  }
  std::string read(const std::string& file) const { return read_bytes((folder_ / file).string()); }
  // The delete panel shows the register; the other copy deletes its line 1, which held gone;
  // then line `chosen`, as the panel shows it, is deleted here.
  void delete_after_the_other_copy(const RegisterLine& gone, int chosen) const {
    start_quick_game();
    Form1->Effacerunjoueur1Click();
    ASSERT_EQ(Form1->ListBox15->Items().Count(), 4);
    ASSERT_EQ(
        in_other_process([this, gone] {
          int32_t white = -1, black = -1;
          std::string error;
          return PlayerRegister(folder_.string()).delete_player(1, gone, &white, &black, &error);
        }),
        0);
    delete_on_the_panel(chosen);
  }
  static void delete_on_the_panel(int line) {
    platform_test::reset();
    Form1->ListBox15->SetItemIndex(line);
    Form1->BitBtn20Click();
  }
  fs::path folder_;
};

// The start reads no library while the other copy saves them, says so, and plays without.
TEST_F(TwoCopies, TheStartReadsNoLibraryWhileTheOtherCopySavesThem) {
  {
    const OtherCopySaving other;
    ASSERT_TRUE(other.holding());
    start_quick_game();
  }
  ASSERT_EQ(platform_test::shown_messages().size(), 1u);
  EXPECT_EQ(platform_test::shown_messages()[0].text,
            "Une autre copie du programme enregistre les bibliothèques d'ouvertures "
            "(ouvert_b.ouv et ouvert_n.ouv) : elles ne sont pas lues, la partie se joue sans "
            "bibliothèque d'ouvertures");
  EXPECT_EQ(Form2->Liste_Ouvertures->Items().Count(), 0);
  EXPECT_EQ(Form3->Liste_Ouvertures->Items().Count(), 0);
}

struct RefusedCommand {
  const char* what;
  bool libraries;    // else the register
  void (*before)();  // made before the other copy takes the lock
  void (*command)();
  const char* box;
};

const std::string kRegister =
    "Une autre copie du programme enregistre le registre des joueurs (joueurs.dat et points.dat) "
    ": ";
const std::string kLibraries =
    "Une autre copie du programme enregistre les bibliothèques d'ouvertures (ouvert_b.ouv et "
    "ouvert_n.ouv) : ";

const RefusedCommand kRefused[] = {
    {"the new-player panel", false, [] {}, [] { Form1->Match21Click(); },
     "il n'est pas lu, les listes de joueurs restent telles qu'elles étaient"},
    {"a new player", false, [] { Form1->Match21Click(); }, [] { user_saves::new_player(""); },
     "Dan n'est pas ajouté, aucun fichier n'a été modifié"},
    {"a deletion", false,
     [] {
       Form1->Effacerunjoueur1Click();
       Form1->ListBox15->SetItemIndex(1);
     },
     [] { Form1->BitBtn20Click(); }, "Ana n'est pas effacé, aucun fichier n'a été modifié"},
    {"a match", false,
     [] {
       Form1->Nouveau2Click();
       Form1->ListBox9->SetItemIndex(1);
       Form1->ListBox9Click();
     },
     [] { Form1->BitBtn16Click(); }, "il n'est pas lu, le match ne commence pas"},
    {"a set switch", true, [] {}, [] { user_saves::change_library_set(""); },
     "le jeu Solide n'est pas chargé, ouvert_b.ouv et ouvert_n.ouv ne sont pas modifiés"},
    {"an editor opened", true, [] {}, [] { Form1->Ouverturespourlesblancs1Click(); },
     "elles ne sont pas lues, la liste reste telle qu'elle était"},
    {"a set saved", true,
     [] {
       Form1->Ouverturespourlesblancs1Click();
       Form1->ListBox6->Items().Clear();
     },
     [] {
       platform_test::answer_dialog(program_path("Parametres/Trio"));
       Form2->BitBtn1->Click();
     },
     "le jeu Trio.ovv n'est pas enregistré et ouvert_b.ouv n'est pas modifié"},
};

// A command that needs a group the other copy holds says what it does not do, names the
// group's files, and changes nothing.
TEST_F(TwoCopies, ACommandRefusedForTheOtherCopySaysWhatItDidNotDoAndChangesNothing) {
  start_quick_game();
  for (const RefusedCommand& c : kRefused) {
    SCOPED_TRACE(c.what);
    c.before();
    platform_test::reset();
    const auto files = folder_snapshot(folder_);
    {
      const OtherCopySaving other;
      ASSERT_TRUE(other.holding());
      c.command();
    }
    settle();
    Form2->Hide();
    ASSERT_EQ(platform_test::shown_messages().size(), 1u);
    EXPECT_EQ(platform_test::shown_messages()[0].text,
              (c.libraries ? kLibraries : kRegister) + c.box);
    EXPECT_EQ(folder_snapshot(folder_), files);
    EXPECT_EQ(match_state, 0);
  }
}

// Which boxes were shown while another copy could get the lock at once.
std::vector<bool> boxes_with_the_lock_free;
void (*shown_error)(const char*) = nullptr;
void error_box_seen_by_another_copy(const char* text) {
  boxes_with_the_lock_free.push_back(another_copy_gets_the_lock());
  shown_error(text);
}

struct BoxCase {
  const char* what;
  void (*prepare)(const fs::path& folder);
  void (*command)();
};

const BoxCase kBoxes[] = {
    {"a library journal set aside at a set save",
     [](const fs::path& folder) {
       write_bytes((folder / "ouvert.jnl").string(), "joueurs.dat\r\n");
     },
     [] { user_saves::save_library_set(program_path("Parametres/Trio")); }},
    {"an active library that cannot be read at a set save",
     [](const fs::path& folder) {
       fs::remove(folder / "ouvert_n.ouv");
       fs::create_directory(folder / "ouvert_n.ouv");
     },
     [] { user_saves::save_library_set(program_path("Parametres/Trio")); }},
    {"a set library that cannot be read at a switch",
     [](const fs::path& folder) { fs::remove(folder / "Parametres/Solide_n.ouv"); },
     [] { user_saves::change_library_set(""); }},
    {"a library journal set aside at a switch",
     [](const fs::path& folder) {
       write_bytes((folder / "ouvert.jnl").string(), "joueurs.dat\r\n");
     },
     [] { user_saves::change_library_set(""); }},
    {"a switch whose save fails", [](const fs::path&) {},
     [] {
       const PlannedFileSteps planned({.at = 3});
       user_saves::change_library_set("");
     }},
    {"a library journal set aside at an editor's opening",
     [](const fs::path& folder) {
       write_bytes((folder / "ouvert.jnl").string(), "joueurs.dat\r\n");
     },
     [] { Form1->Ouverturespourlesblancs1Click(); }},
    {"a register journal set aside at a new player",
     [](const fs::path& folder) {
       write_bytes((folder / "joueurs.jnl").string(), "ouvert_b.ouv\r\n");
     },
     [] {
       Form1->Match21Click();
       user_saves::new_player("");
     }},
    {"a new player whose save fails", [](const fs::path&) {},
     [] {
       Form1->Match21Click();
       const PlannedFileSteps planned({.at = 3});
       user_saves::new_player("");
     }},
};

// Every box a command about a group shows waits for the player with the group's lock let go,
// so the other copy is never kept waiting by it.
TEST_F(TwoCopies, NoBoxWaitsForThePlayerWhileTheProgramHoldsAGroupsLock) {
  start_quick_game();
  shown_error = engine_host.show_error;
  engine_host.show_error = error_box_seen_by_another_copy;
  for (const BoxCase& c : kBoxes) {
    SCOPED_TRACE(c.what);
    SetUp();
    c.prepare(folder_);
    boxes_with_the_lock_free.clear();
    platform_test::reset();
    c.command();
    Form2->Hide();
    EXPECT_FALSE(boxes_with_the_lock_free.empty());
    for (const bool free : boxes_with_the_lock_free) EXPECT_TRUE(free);
  }
  engine_host.show_error = shown_error;
}

// The other copy deletes Ana while the delete panel shows Kelvoro, Ana, Bob and Cid: Bob, chosen
// on his line as the panel shows it, is not there any more, and nobody is deleted; the panel then
// shows the register as it stands, and Bob chosen again goes.
TEST_F(TwoCopies, ADeletionOvertakenByTheOtherCopyDeletesNobody) {
  ASSERT_NO_FATAL_FAILURE(delete_after_the_other_copy({"Ana", "1700"}, 2));
  ASSERT_EQ(platform_test::shown_messages().size(), 1u);
  EXPECT_EQ(platform_test::shown_messages()[0].text,
            "Le registre des joueurs a changé : Bob n'est plus à sa ligne, joueur non effacé");
  EXPECT_EQ(read("joueurs.dat"), "Kelvoro\r\nBob\r\nCid\r\n");
  EXPECT_EQ(read("points.dat"), "2050\r\n1600\r\n1800\r\n");
  EXPECT_TRUE(Form1->Efface_j->Visible());
  EXPECT_EQ(Form1->ListBox15->Items().lines(), (std::vector<std::string>{"Kelvoro", "Bob", "Cid"}));

  delete_on_the_panel(1);
  EXPECT_TRUE(platform_test::shown_messages().empty());
  EXPECT_EQ(read("joueurs.dat"), "Kelvoro\r\nCid\r\n");
  EXPECT_EQ(read("points.dat"), "2050\r\n1800\r\n");
}

// Two players of one name, Ana at 1500 and Ana at 1800: the panel shows the first on line 1,
// the other copy deletes her, and the deletion confirmed here deletes nobody, though the other
// Ana now stands on that line; chosen again, she goes.
TEST_F(TwoCopies, ADeletionOvertakenByTheOtherCopyLeavesAnotherPlayerOfTheSameName) {
  write("joueurs.dat", "Kelvoro\r\nAna\r\nAna\r\nBob\r\n");
  write("points.dat", "2050\r\n1500\r\n1800\r\n1600\r\n");
  ASSERT_NO_FATAL_FAILURE(delete_after_the_other_copy({"Ana", "1500"}, 1));
  ASSERT_EQ(platform_test::shown_messages().size(), 1u);
  EXPECT_EQ(platform_test::shown_messages()[0].text,
            "Le registre des joueurs a changé : Ana n'est plus à sa ligne, joueur non effacé");
  EXPECT_EQ(read("joueurs.dat"), "Kelvoro\r\nAna\r\nBob\r\n");
  EXPECT_EQ(read("points.dat"), "2050\r\n1800\r\n1600\r\n");

  delete_on_the_panel(1);
  EXPECT_TRUE(platform_test::shown_messages().empty());
  EXPECT_EQ(read("joueurs.dat"), "Kelvoro\r\nBob\r\n");
  EXPECT_EQ(read("points.dat"), "2050\r\n1600\r\n");
}

// The files of a group read, each with whether the group's lock was held while it was opened:
// another descriptor of the program folder could not take it then.
std::vector<std::pair<std::string, bool>> group_reads;
bool a_group_file(const std::string& name) {
  return name == "joueurs.dat" || name == "points.dat" ||
         (name.size() > 4 && name.substr(name.size() - 4) == ".ouv");
}
bool note_group_read(FileStep step, const std::string& path) {
  const std::string name = fs::path(path).filename().string();
  if (step != FileStep::Open || !a_group_file(name)) return true;
  const int folder = ::open(program_folder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const bool free = folder >= 0 && ::flock(folder, LOCK_EX | LOCK_NB) == 0;
  if (folder >= 0) ::close(folder);
  group_reads.emplace_back(name, !free);
  return true;
}

struct GroupRead {
  const char* what;
  void (*command)();
};

const GroupRead kGroupReads[] = {
    {"the start", [] { start_quick_game(); }},
    {"the new-game dialog", [] { Form1->Nouveau2Click(); }},
    {"the new-player panel", [] { Form1->Match21Click(); }},
    {"a new player", [] { user_saves::new_player(""); }},
    {"the delete panel", [] { Form1->Effacerunjoueur1Click(); }},
    {"a deletion",
     [] {
       Form1->ListBox15->SetItemIndex(3);
       Form1->BitBtn20Click();
     }},
    {"a match",
     [] {
       Form1->Nouveau2Click();
       Form1->ListBox9->SetItemIndex(1);
       Form1->ListBox9Click();
       Form1->BitBtn16Click();
       settle();
       match_state = 0;
     }},
    {"ratings",
     [] {
       std::string error;
       program_register().record_ratings({0, "Kelvoro", 2040, 2050}, {1, "Ana", 1710, 1700},
                                         &error);
     }},
    {"an editor opened", [] { Form1->Ouverturespourlesblancs1Click(); }},
    {"an editor cancelled", [] { Form2->BitBtn2->Click(); }},
    {"a set switch", [] { user_saves::change_library_set(""); }},
    {"a set saved", [] { user_saves::save_library_set(program_path("Parametres/Trio")); }},
};

// Every read of a group's files, from the start to the last command that reads them, holds the
// group's lock while it reads.
TEST_F(TwoCopies, EveryReadOfAGroupHoldsItsLock) {
  set_file_step_seam(note_group_read);
  for (const GroupRead& r : kGroupReads) {
    SCOPED_TRACE(r.what);
    group_reads.clear();
    r.command();
    Form2->Hide();
    EXPECT_FALSE(group_reads.empty()) << "no file of a group read";
    for (const auto& [file, held] : group_reads) EXPECT_TRUE(held) << file;
  }
  set_file_step_seam(nullptr);
  EXPECT_TRUE(platform_test::shown_messages().empty());
}

}  // namespace
