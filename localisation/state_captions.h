// The texts of the set-up panel's three state panels. A panel's caption is its
// state: writers write the text of the interface language, readers recognise
// the state in any language.
#pragma once

#include <optional>
#include <string>
#include <string_view>

enum class StatePanel {
  BasHaut,      // `Bas_Haut`: the direction White plays in
  CouleurJoue,  // `Couleurjoue`: who moves next
  CouleurOrdi,  // `Couleurordi`: the computer's colour
};

constexpr int kStatePanels = 3;

// The two states of each panel.
enum : int {
  kNormalDirection = 0,  // `Bas_Haut`, board not flipped
  kFlippedDirection = 1,
  kPlayerMoves = 0,  // `Couleurjoue`
  kComputerMoves = 1,
  kComputerBlack = 0,  // `Couleurordi`
  kComputerWhite = 1,
};

// The text of one state in one language (UTF-8).
const char* state_caption(StatePanel panel, int state, int language);

// The state a caption shows, in whichever language, or none.
std::optional<int> state_of_caption(StatePanel panel, std::string_view caption);

// The caption a panel showing `caption` gets under `target`: the target's
// text of the state recognised in one of the five other languages; any other
// caption (the target's own text or an unknown one) comes back unchanged.
std::string translate_state_caption(StatePanel panel, std::string_view caption, int target);
