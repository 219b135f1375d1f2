// The player register: "joueurs.dat" (names) and "points.dat" (ratings), one player a line, the
// two files line for line in step; line 0 is the computer. Every change reads both files, works
// on one list in memory and writes both back as one through the journal "joueurs.jnl"
// (save_files_as_one). A load first completes a save that left its journal, or discards the
// temporaries of one that did not get so far; a journal that names anything but the two files
// is set aside. A save that is left to be completed at the next read counts as made.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game_state/game_state.h"

class GroupLock;
struct GroupFile;

constexpr const char* kNamesFile = "joueurs.dat";
constexpr const char* kPointsFile = "points.dat";
constexpr const char* kRegisterJournal = "joueurs.jnl";
constexpr const char* kUnknownPlayer = "Inconnu";
constexpr const char* kComputerPlayer = "Kelvoro";  // line 0
constexpr int32_t kMaxRating = 9999;
constexpr int32_t kUnknownRating = 1500;

struct RegisterLine {
  std::string name;    // UTF-8
  std::string points;  // the rating line as stored
  int32_t rating() const;
};

// The leading decimal integer of a line: blanks skipped, one sign, 0 without a digit.
int32_t leading_integer(const std::string& text);

// The longest name the register takes: what a game's name field holds.
constexpr int kMaxPlayerNameLength = kNameBytes - 1;

// Whether a name may enter the register: not empty, not "Inconnu", at most
// kMaxPlayerNameLength characters; else the reason in error.
bool acceptable_player_name(const std::string& name, std::string* error);
// Whether two names are one player's: the same letters in the names' code page, whatever their
// case (accented letters included).
bool same_player_name(const std::string& a, const std::string& b);

class PlayerRegister {
 public:
  explicit PlayerRegister(std::string folder);

  // Completes or discards a save left pending, then reads both files, under the register's lock.
  // A missing file, a names file whose first line is not the computer's ("Kelvoro"), two files
  // of different lengths or a rating line that is not a number of 1 to 9999 leave the list as it
  // was and give the reason in error; so does another copy of the program holding the lock,
  // error then ending with instead, what the command does without the register.
  bool load(std::string* error, const std::string& instead = "rien n'est changé");
  const std::vector<RegisterLine>& lines() const { return lines_; }
  int size() const { return static_cast<int>(lines_.size()); }

  // Each change reads the register and saves it back under the group's lock.
  // Appends a player rated "%4d" of rating. Refuses an empty name, "Inconnu" and a name the
  // register already holds, whatever the case of its letters.
  bool add_player(const std::string& name, int32_t rating, std::string* error);
  // Removes line `line` (above 0), which must still hold the very player `shown`, as the line
  // was read (name and rating), and forgets the remembered player lines, which would now name
  // other players. When the line holds another player, or none, nothing is written and error
  // says so.
  bool delete_player(int line, const RegisterLine& shown, int32_t* white_line, int32_t* black_line,
                     std::string* error);
  // Writes the ratings after a match: a line of -1 (a player "Inconnu") is not written. When a
  // line no longer holds the player of the match, named with it and, but for the computer's
  // line, rated as the match was played, nothing is written and error says so.
  struct RatedLine {
    int line;
    std::string name;
    int32_t rating;     // the new rating
    int32_t played_at;  // the rating the match was played with
  };
  bool record_ratings(const RatedLine& white, const RatedLine& black, std::string* error);

  // What the last operations that succeeded have to tell (a journal set aside, a save to be
  // completed at the next read), one a line; emptied as it is taken.
  std::string take_notice();

 private:
  // False, error saying so and then outcome, when another copy of the program holds the
  // register's lock.
  bool locked(const GroupLock& lock, const std::string& outcome, std::string* error) const;
  // load, the lock held.
  bool load_locked(std::string* error);
  bool save(const std::vector<RegisterLine>& lines, std::string* error);
  bool finish_pending_save(std::string* error);
  std::optional<std::vector<GroupFile>> register_group(const std::vector<std::string>& files) const;
  void add_notice(const std::string& text);
  std::string path(const char* file) const;

  std::string folder_;
  std::vector<RegisterLine> lines_;
  std::string notice_;
};

// The human player of a match: the register line and the rating the match is played with.
struct MatchPlayer {
  int32_t line = -1;
  int32_t rating = kUnknownRating;
};
// Chooses the human of a match from the typed name and the selected line (-1 none) of the
// register as last read. "Inconnu" plays at 1500 on line -1. Otherwise the selected line must
// be a human's (above 0) and hold the typed name; else the reason goes into error.
bool choose_match_player(const PlayerRegister& reg, const std::string& typed, int selected,
                         MatchPlayer* player, std::string* error);
