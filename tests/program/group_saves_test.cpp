// The saves that replace several files as one, made as the user makes them, each stopped or
// failed at every step of its writes: the program's next read of the group finds all of its
// files old or all new, never a mix, and a save that fails says that nothing was changed.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "openings/library_editors.h"
#include "players/player_register.h"
#include "playing/new_game_dialog.h"
#include "program/startup.h"
#include "support/file_bytes.h"
#include "support/file_step_plan.h"
#include "support/folder_snapshot.h"
#include "support/game_loop_fixture.h"
#include "support/test_folder.h"

namespace {

namespace fs = std::filesystem;

// Each file of a group: its bytes, or none when it is not there.
using GroupFiles = std::map<std::string, std::optional<std::string>>;

struct GroupSaveCase {
  const char* what;
  GroupFiles old_files;  // below the program folder, as the save finds them
  void (*save)();        // as the user makes it
  bool (*read)();        // the program's next read of the group
};

void new_player() {
  Form1->Joueur->SetText("Dan");
  Form1->BitBtn7Click();
}
bool read_register() {
  std::string error;
  return program_register().load(&error);
}

void change_library_set() {
  platform_test::answer_dialog(program_path("Parametres/Duo.ovv"));
  Form1->Changerbibliothqueouvertures1Click();
}
void save_library_set() {
  Form1->ListBox6->Items().Clear();
  Form1->ListBox6->Items().Add("22-18  9-14 ");
  Form1->Ouverturespourlesblancs1Click();
  Form2->Liste_Ouvertures->Items().Add("23-19 ");
  platform_test::answer_dialog(program_path("Parametres/Trio"));
  Form2->BitBtn1Click();
}
// The libraries as the editors read them, which the start-up reads in the same way.
bool read_libraries() {
  Form1->Ouverturespourlesblancs1Click();
  Form2->Hide();
  return finish_library_saves();
}

const std::string kWhite = "21-17  9-13 \r\n";
const std::string kBlack = "22-18  9-14 \r\n";

const GroupSaveCase kGroupSaves[] = {
    {"the register",
     {{"joueurs.dat", "Kelvoro\r\nAna\r\n"}, {"points.dat", "2050\r\n1700\r\n"}},
     new_player,
     read_register},
    {"the active pair",
     {{"ouvert_b.ouv", kWhite},
      {"ouvert_n.ouv", kBlack},
      {"Parametres/Duo.ovv", ""},
      {"Parametres/Duo_b.ouv", "23-19 \r\n"},
      {"Parametres/Duo_n.ouv", "21-17 11-15 \r\n"}},
     change_library_set,
     read_libraries},
    {"a set over an older one",
     {{"ouvert_b.ouv", kWhite},
      {"ouvert_n.ouv", kBlack},
      {"Parametres/Trio.ovv", "1. 23-19 +0,10\r\n"},
      {"Parametres/Trio_b.ouv", "24-20 \r\n"},
      {"Parametres/Trio_n.ouv", "21-17 \r\n"}},
     save_library_set,
     read_libraries},
    {"a new set",
     {{"ouvert_b.ouv", kWhite},
      {"ouvert_n.ouv", kBlack},
      {"Parametres/Trio.ovv", std::nullopt},
      {"Parametres/Trio_b.ouv", std::nullopt},
      {"Parametres/Trio_n.ouv", std::nullopt}},
     save_library_set,
     read_libraries},
};

class GroupSaves : public ::testing::Test {
 protected:
  void SetUp() override {
    platform_test::enable();
    install_engine_hooks();  // error boxes
    folder_ = private_program_folder(
        "program", {"joueurs.dat", "points.dat", "ouvert_b.ouv", "ouvert_n.ouv", "Parametres"});
  }
  void put(const GroupFiles& files) const {
    fs::remove(fs::path(folder_) / kLibraryJournal);
    fs::remove(fs::path(folder_) / kRegisterJournal);
    for (const auto& [file, bytes] : files) {
      const fs::path path = fs::path(folder_) / file;
      fs::remove(path);
      if (bytes) write_bytes(path.string(), *bytes);
    }
  }
  GroupFiles now(const GroupFiles& like) const {
    GroupFiles files;
    for (const auto& [file, bytes] : like) {
      const fs::path path = fs::path(folder_) / file;
      files[file] = fs::exists(path) ? std::optional(read_bytes(path.string())) : std::nullopt;
    }
    return files;
  }
  // The steps left behind: temporaries, new and previous copies, and journals.
  std::vector<std::string> leftovers() const {
    std::vector<std::string> left;
    for (const auto& e : fs::recursive_directory_iterator(folder_)) {
      const std::string name = e.path().filename().string();
      for (const char* end : {".tmp", ".new", ".old", ".jnl"})
        if (name.size() > 4 && name.substr(name.size() - 4) == end) left.push_back(name);
    }
    return left;
  }
  std::string folder_;
};

// On every file system: one with RENAME_NOREPLACE, one without it (renameat2 with a flag fails
// with EINVAL), one without links as well (linkat fails with EPERM).
TEST_F(GroupSaves, AStopOrAFailureAtAnyStepLeavesTheWholeGroupOldOrNew) {
  const std::string unchanged = " : aucun fichier n'a été modifié";
  for (const FileSystem file_system :
       {FileSystem::Full, FileSystem::WithoutNoReplace, FileSystem::WithoutNoReplaceOrLinks})
    for (const GroupSaveCase& c : kGroupSaves) {
      SCOPED_TRACE(::testing::Message()
                   << c.what << ", file system " << static_cast<int>(file_system));
      put(c.old_files);
      platform_test::reset();
      {
        const PlannedFileSteps planned({.file_system = file_system});
        c.save();
      }
      Form2->Hide();
      ASSERT_TRUE(platform_test::shown_messages().empty())
          << platform_test::shown_messages()[0].text;
      const GroupFiles new_files = now(c.old_files);
      ASSERT_NE(new_files, c.old_files);
      const int steps = static_cast<int>(planned_steps_seen().size());
      for (int at = 0; at < steps; ++at)
        for (const bool crash : {false, true}) {
          SCOPED_TRACE(::testing::Message() << (crash ? "stopped" : "failed") << " at step " << at);
          put(c.old_files);
          platform_test::reset();
          {
            const PlannedFileSteps planned({.at = at, .crash = crash, .file_system = file_system});
            try {
              c.save();
            } catch (const FileStepCrash&) {
            }
          }
          Form2->Hide();
          if (!crash) {
            const auto& shown = platform_test::shown_messages();
            if (shown.empty()) {
              EXPECT_EQ(now(c.old_files), new_files);
            } else {
              ASSERT_EQ(shown.size(), 1u);
              EXPECT_EQ(shown[0].text.rfind("Impossible d'écrire le fichier ", 0), 0u);
              EXPECT_EQ(shown[0].text.substr(shown[0].text.size() - unchanged.size()), unchanged);
              EXPECT_EQ(now(c.old_files), c.old_files);  // before any read
            }
          }
          platform_test::reset();
          {
            const PlannedFileSteps planned({.file_system = file_system});
            EXPECT_TRUE(c.read());
          }
          EXPECT_TRUE(platform_test::shown_messages().empty());
          const GroupFiles read = now(c.old_files);
          EXPECT_TRUE(read == c.old_files || read == new_files);
          EXPECT_EQ(leftovers(), std::vector<std::string>{});
        }
    }
}

// A save stopped once its journal is in place and its first file moved aside, then a read that
// cannot open or read the journal once, as a busy or failing system or a journal the user may
// not read gives: the read says so and changes nothing, and the next one completes the save.
TEST_F(GroupSaves, AJournalThatCannotBeReadOnceIsFinishedByTheNextRead) {
  const struct {
    const GroupSaveCase& group;
    const char* journal;
    bool (*read)();  // one read of the group, which shows its box
  } cases[] = {
      {kGroupSaves[0], kRegisterJournal, [] { return fill_register_lists(nullptr, nullptr); }},
      {kGroupSaves[1], kLibraryJournal, finish_library_saves},
  };
  for (const auto& c : cases) {
    put(c.group.old_files);
    {
      const PlannedFileSteps planned;
      c.group.save();
    }
    Form2->Hide();
    const GroupFiles new_files = now(c.group.old_files);
    // The third rename puts the first file's new copy in place, the first one moved aside.
    int stop = -1;
    for (int i = 0, renames = 0; i < static_cast<int>(planned_steps_seen().size()); ++i)
      if (planned_steps_seen()[i] == FileStep::Rename && ++renames == 3) stop = i;
    ASSERT_GT(stop, 0);
    for (const int error : {EIO, EMFILE, ENOMEM, EACCES})
      for (const int failing : {0, 1}) {  // the open of the journal, then its read
        SCOPED_TRACE(::testing::Message() << c.group.what << ", errno " << error
                                          << (failing == 0 ? " at the open" : " at the read"));
        put(c.group.old_files);
        {
          const PlannedFileSteps planned({.at = stop, .crash = true});
          EXPECT_THROW(c.group.save(), FileStepCrash);
        }
        Form2->Hide();
        const auto stopped = folder_snapshot(folder_);
        ASSERT_EQ(stopped.count(c.journal), 1u);
        platform_test::reset();
        {
          const PlannedFileSteps planned(
              {.at = failing, .error = error, .reads = true, .file = c.journal});
          EXPECT_FALSE(c.read());
        }
        ASSERT_EQ(platform_test::shown_messages().size(), 1u);
        EXPECT_EQ(platform_test::shown_messages()[0].text,
                  std::string("Impossible d'ouvrir ce fichier : ") + c.journal +
                      ", les fichiers sont laissés tels qu'ils sont et ne sont pas lus");
        EXPECT_EQ(folder_snapshot(folder_), stopped);
        platform_test::reset();
        EXPECT_TRUE(c.read());
        EXPECT_TRUE(platform_test::shown_messages().empty());
        EXPECT_EQ(now(c.group.old_files), new_files);
        EXPECT_EQ(leftovers(), std::vector<std::string>{});
      }
  }
}

// A save of the register stopped after its journal and its first rename, as the earlier build
// made it: the program's next read completes it.
TEST_F(GroupSaves, TheJournalTheEarlierRegisterLeftIsFinished) {
  put({{"joueurs.dat", "Kelvoro\r\nAna\r\nDan\r\n"},
       {"points.dat", "2050\r\n1700\r\n"},
       {"points.dat.tmp", "2050\r\n1700\r\n1600\r\n"},
       {"joueurs.jnl", "joueurs.dat\r\npoints.dat\r\n"}});
  ASSERT_TRUE(read_register());
  EXPECT_EQ(read_bytes(folder_ + "/points.dat"), "2050\r\n1700\r\n1600\r\n");
  EXPECT_EQ(leftovers(), std::vector<std::string>{});
}

}  // namespace
