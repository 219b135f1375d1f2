/*
 * Holds each state panel's two texts in six languages and maps between states and texts. Because
 * no text repeats, a caption identifies its state in any language. That lets
 * translate_state_caption rewrite a panel without knowing which language wrote it, and lets
 * readers recover a state from the shown caption.
 */
#include "localisation/state_captions.h"

#include <cassert>

#include "localisation/languages.h"

namespace {

// [panel][state][language], French, English, Dutch, Portuguese, Spanish, Italian.
// Every text differs from the 35 others.
const char* const texts[kStatePanels][2][kLanguages] = {
    {{"Blancs:Bas->Haut", "White:Down->Up", "Wit:Beneden->Boven", "Br.:Embaixo->Acima",
      "Bl.:Abajo->Arriba", "Bianco:Giù->Su"},
     {"Blancs:Haut->Bas", "White:Up->Down", "Wit:Boven->Beneden", "Br.:Acima->Embaixo",
      "Bl.:Arriba->Abajo", "Bianco:Su->Giù"}},
    {{"Joueur joue", "Player's turn", "Speler aan zet", "Jogador joga", "Jugador juegue",
      "Tocca al giocatore"},
     {"Ordinateur joue", "Computer's turn", "Computer aan zet", "Computador joga",
      "Ordenador juegue", "Tocca al calcolatore"}},
    {{"Ordinateur noir", "Computer black", "Computer zwart", "Computador pretas",
      "Ordenador negras", "Calcolatore nero"},
     {"Ordinateur blanc", "Computer white", "Computer wit", "Computador brancas",
      "Ordenador blancas", "Calcolatore bianco"}},
};

int index(StatePanel panel) {
  return static_cast<int>(panel);
}

// True when `caption` is the panel's text of `state` in a language other than `target`.
bool shows_state_elsewhere(StatePanel panel, int state, std::string_view caption, int target) {
  for (int l = 0; l < kLanguages; ++l)
    if (l != target && caption == texts[index(panel)][state][l]) return true;
  return false;
}

}  // namespace

const char* state_caption(StatePanel panel, int state, int language) {
  assert(state == 0 || state == 1);
  assert(is_language(language));
  return texts[index(panel)][state][language];
}

std::optional<int> state_of_caption(StatePanel panel, std::string_view caption) {
  // Returns the first state that has a text equal to caption in any language; an unknown or empty
  // caption gives nullopt.
  for (int state = 0; state < 2; ++state)
    for (int l = 0; l < kLanguages; ++l)
      if (caption == texts[index(panel)][state][l]) return state;
  return std::nullopt;
}

std::string translate_state_caption(StatePanel panel, std::string_view caption, int target) {
  assert(is_language(target));
  std::string result(caption);
  // At most one state matches because the texts are distinct. For example, on CouleurJoue with
  // target 0, "Computer's turn" matches state 1 in English and becomes "Ordinateur joue". The
  // target's own text matches nothing elsewhere, so it stays unchanged.
  for (int state = 0; state < 2; ++state)
    if (shows_state_elsewhere(panel, state, result, target))
      result = texts[index(panel)][state][target];
  return result;
}
