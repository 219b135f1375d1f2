// Every data file the build lays out, and the texts the fuzz seeds make of its games, read
// through the program's readers: a digest of what was read (names as UTF-8, positions,
// settings, lines) must match the committed one, line by line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/text_encoding.h"
#include "boards/square_names.h"
#include "engine/host.h"
#include "engine/move_generation.h"
#include "files/game_files.h"
#include "files/lessons.h"
#include "files/text_export.h"
#include "files/text_import.h"
#include "game_state/game_state.h"
#include "openings/opening_lines.h"
#include "platform/files.h"
#include "platform/text_files.h"
#include "players/player_register.h"
#include "support/file_bytes.h"
#include "support/test_folder.h"

namespace {

namespace fs = std::filesystem;

// FNV-1a, 64 bits, in hexadecimal.
std::string digest(const std::string& bytes) {
  // The hash starts from the fixed basis and takes each byte in turn: XOR first, then multiply,
  // with the product wrapping modulo 2^64. The cast to unsigned char keeps bytes above 0x7F from
  // sign-extending, so a Windows-1252 or UTF-8 byte changes only the low eight bits before the
  // multiply.
  uint64_t h = 0xcbf29ce484222325ull;
  for (char c : bytes) {
    h ^= static_cast<unsigned char>(c);
    h *= 0x100000001b3ull;
  }
  // Sixteen hex digits plus the terminating NUL; %016llx pads with zeros, so every digest is
  // exactly 16 characters, even when the hash is small.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}

// Every line gets a trailing LF, the last one included, and an empty vector gives an empty string:
// {"a", "b"} becomes "a\nb\n". The same form is used for the digests and for the file written next
// to the golden one, so read_lines_of on that file gives back the same lines.
std::string joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) all += line + '\n';
  return all;
}

// The files of a folder with that extension, in name order.
std::vector<fs::path> files_with_extension(const fs::path& folder, const std::string& extension) {
  // Only the folder's direct entries are looked at. Sorting makes the order independent of
  // directory_iteration order, which the standard leaves unspecified, so the golden lines stay in
  // a fixed order.
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    if (entry.path().extension() == extension) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

// The record as read: length, half-move, side, settings, the names of the first slot, and a
// digest of every slot up to the length (squares, move, clocks, names as UTF-8).
std::string record_read() {
  // The length is read from the header of slot 0, and slots 0 through length inclusive are walked:
  // a length of 12 puts 13 slots into the digest.
  const int length = game_history[0].header;
  std::ostringstream all;
  for (int k = 0; k <= length; ++k) {
    const HistorySnapshot& s = game_history[k];
    all << k << ':';
    // Each uint8_t is widened to int so that it prints as a number rather than as a character.
    for (uint8_t q : s.squares) all << int(q) << ',';
    all << int(s.capture_count) << ' ' << int(s.from) << '-' << int(s.to) << ' ' << s.white_clock
        << '/' << s.black_clock << ' ' << player_name(s.white_name) << '|'
        << player_name(s.black_name) << ' ' << int(s.computer_plays_black) << '\n';
  }
  // Only slot 0's names are printed in clear; every slot's names, clocks and moves go only into
  // the digest after "slots".
  const GameSettings g = current_game_settings();
  std::ostringstream out;
  out << "length " << length << " ply " << int(game_ply) << " side " << int(side_to_move)
      << " settings " << g.soft_budget << '/' << g.hard_budget << '/' << g.minutes << '/'
      << int(g.level) << '/' << int(g.language) << " names \""
      << player_name(game_history[0].white_name) << "\" \""
      << player_name(game_history[0].black_name) << "\" slots " << digest(all.str());
  return out.str();
}

// A text as the import reads it: each game's names and half-moves.
std::string import_read(const std::string& bytes) {
  // The bytes are normalised the way the import does it before they are listed. The printed count
  // is the full one, but at most kMaxListedGames games are parsed.
  const std::string text = normalised_text(bytes);
  const TextGameListing listing = list_text_games(text);
  std::ostringstream out;
  out << "games " << listing.game_count;
  for (int i = 0; i < listing.game_count && i < kMaxListedGames; ++i) {
    const ImportedGame game = parse_text_game(text, i);
    std::ostringstream moves;
    for (const ImportedHalfMove& m : game.moves) {
      moves << m.from << '-' << m.to;
      // The landing squares follow the from-to pair, so two captures that share from and to still
      // give different digests.
      for (int k = 0; k < m.landing_count; ++k) moves << ',' << m.landings[k];
      moves << ' ';
    }
    out << " | \"" << game.white << "\" \"" << game.black << "\" " << game.moves.size()
        << " half-moves " << digest(moves.str());
  }
  return out.str();
}

// Errors the engine would show in a box are collected here instead. digest_lines appends them
// last, so a new or missing error changes the digest.
std::vector<std::string> shown_errors;
void record_error(const char* text) {
  shown_errors.emplace_back(text);
}

// What the readers make of the game folder's files.
std::vector<std::string> digest_lines() {
  // The error hook and the algebraic square names are set before any file is read, because both
  // shape what the readers and the export produce.
  const fs::path game = KELVORO_GAME_DIR;
  std::vector<std::string> out;
  shown_errors.clear();
  engine_host.show_error = record_error;
  use_square_names(square_names_algebraic);

  std::vector<fs::path> games = files_with_extension(game / "Problemes", ".dam");
  // The last-game file is read first, ahead of the sorted problem files.
  games.insert(games.begin(), game / kLastGameFile);
  for (const fs::path& file : games) {
    const std::string name = fs::relative(file, game).string();
    // A refused file still gives a line, so a file that starts to fail changes the digest instead
    // of simply dropping out.
    if (!load_game_file(file.string())) {
      out.push_back("game " + name + ": refused");
      continue;
    }
    out.push_back("game " + name + ": " + record_read());
    // The seed of the text import: the game's export at its end.
    finish_game_read_state();
    game_ply = static_cast<uint8_t>(game_length);
    const std::string text = game_export_text(player_name(white_name), player_name(black_name), 3);
    out.push_back("export " + name + ": " + import_read(text));
  }
  // The same .dam files are read a second time, now as lessons, each together with its commentary
  // file.
  for (const fs::path& file : files_with_extension(game / "Problemes", ".dam")) {
    const std::string name = fs::relative(file, game).string();
    out.push_back("lesson " + name + ": " +
                  (read_lesson_file(file.string()) ? record_read() : "refused"));
    std::vector<std::string> lines;
    const std::string commentary = commentary_path(file.string());
    // Each commentary line gives the line count, the first line and a digest of all lines. An
    // empty file gives 0 lines, an empty quoted first line and the digest of the empty string.
    out.push_back("commentary " + fs::relative(commentary, game).string() + ": " +
                  (read_text_lines(commentary, lines)
                       ? std::to_string(lines.size()) + " lines \"" +
                             (lines.empty() ? "" : lines[0]) + "\" " + digest(joined(lines))
                       : "unreadable"));
  }

  // Opening libraries from the game folder and from Parametres are each read three ways: by the
  // strict reader (lines, or the fault that made it refuse), by the split into good and dropped
  // lines, and as raw decoded text. A change in any of the three shows in the line.
  std::vector<fs::path> libraries = files_with_extension(game, ".ouv");
  for (const fs::path& file : files_with_extension(game / "Parametres", ".ouv"))
    libraries.push_back(file);
  for (const fs::path& file : libraries) {
    std::vector<std::string> lines, good, dropped;
    std::string fault;
    const bool read = read_library(file.string(), lines, fault);
    read_library_good_lines(file.string(), good, dropped);
    std::string raw;
    read_whole_file(file.string(), raw);
    out.push_back("library " + fs::relative(file, game).string() + ": " +
                  (read ? std::to_string(lines.size()) + " lines " + digest(joined(lines))
                        : "refused " + fault) +
                  " good " + std::to_string(good.size()) + " dropped " +
                  std::to_string(dropped.size()) + " text " +
                  digest(joined(split_lines(decode_text(raw)))));
  }

  for (const fs::path& file : files_with_extension(game / "Parametres", ".ovv")) {
    std::vector<std::string> lines;
    out.push_back("library set " + fs::relative(file, game).string() + ": " +
                  (read_text_lines(file.string(), lines)
                       ? std::to_string(lines.size()) + " lines " + digest(joined(lines))
                       : "unreadable"));
  }

  // The register, read from a copy so that no journal is ever finished in the game folder.
  const fs::path copy = fresh_test_folder("register");
  // Only the two register files are copied. The register is then loaded from the copy.
  for (const char* file : {kNamesFile, kPointsFile}) fs::copy_file(game / file, copy / file);
  PlayerRegister reg(copy.string());
  std::string error;
  if (reg.load(&error)) {
    for (const RegisterLine& line : reg.lines())
      out.push_back("register: \"" + line.name + "\" " + line.points);
  } else {
    out.push_back("register: refused " + error);
  }

  // Help files are decoded before they are measured and digested, so both the size and the digest
  // are of the decoded text, not of the bytes on disk.
  for (const fs::path& file : files_with_extension(game, ".hlp")) {
    std::string html;
    read_whole_file(file.string(), html);
    const std::string text = decode_text(html);
    out.push_back("help " + file.filename().string() + ": " + std::to_string(text.size()) +
                  " bytes " + digest(text));
  }
  for (const std::string& e : shown_errors) out.push_back("error box: " + e);
  // The hook is cleared so that no later test reaches record_error or adds to shown_errors.
  engine_host.show_error = nullptr;
  return out;
}

// A missing golden file gives an empty vector, so the comparison fails with the usual message
// instead of the test stopping. getline drops only the LF.
std::vector<std::string> read_lines_of(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(ReadsUnchanged, EveryShippedFileReadsAsTheCommittedDigestSays) {
  // The move tables are prepared before digest_lines loads, exports and replays any game.
  init_move_lists();
  const std::vector<std::string> lines = digest_lines();
  const std::string golden = std::string(KELVORO_SOURCE_DIR) + "/tests/files/reads_digest.txt";
  const std::string made = test_path("reads_digest.txt");
  // The fresh digest is written to the test folder before the comparison, so after a mismatch the
  // failure message names a file that can be compared with the golden one or copied over it.
  write_bytes(made, joined(lines));
  EXPECT_EQ(read_lines_of(golden), lines) << "what was read is in " << made;
}

}  // namespace
