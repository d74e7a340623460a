#pragma once
// The autoplayer's next move in each mini-game and in the menu, read off the screen as a player
// reads it: the year on the top paper against the calendar, the words on the top page, the address
// on each door's plate, the number beside each slider, the bold pieces of talk, the answer that
// completes the sentence, the emptiest rings in the crowd. A move is only a gesture at a screen
// position; nothing here calls an operation of a mini-game or changes the scene.
//
// Each function returns nothing while there is nothing to do yet (a start-up delay, a paper still
// flying, a round that is won by waiting, or a thing seen too recently for the player's reaction
// time; see Sight::Ready).
#include <optional>

#include "app/autoplay/Gesture.h"
#include "app/autoplay/Sight.h"

class MiniGame;

namespace autoplay {

// The move in the mini-game in play; nothing when it takes no input now.
std::optional<Gesture> MiniGameMove(Sight& sight, MiniGame& game);

// How many decisions the round in play asks for, read as it begins: the papers of the pile, the
// pages of the paper, the sliders and the sign, the jokes of the talk, one door or answer (Don't
// share's one is to hold back). Nothing where it is not known ahead (Prevent the spread: one tap
// after another for as long as the crowd comes).
std::optional<int> DecisionsAsked(MiniGame& game);

// The move in the menu: close whatever pop-up is open, else start a run with Play. Nothing when
// neither can be pressed.
std::optional<Gesture> MenuMove(Sight& sight);
// Resume when the run is paused; nothing otherwise.
std::optional<Gesture> ResumeMove(Sight& sight);

}  // namespace autoplay
