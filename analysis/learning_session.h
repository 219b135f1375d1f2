// Learning: the final position of an analysed game stored in the learning table and a learning
// file, and the sessions in which the computer plays, analyses and learns game after game.
#pragma once

#include <cstdint>

// Half-moves a game must exceed to be learned.
constexpr int kLearnedGameMinPly = 20;
// Material is weighted three for a man, one for a king; learning needs a smaller difference.
constexpr int kLearnedMaterialSpread = 3;

// Whether a game of plies half-moves ending with this material is learned.
bool game_is_learnable(int plies, int white_men, int white_kings, int black_men, int black_kings);

// Learns the final position of the game in the record into a learning file the user names.
void learn_the_game();
