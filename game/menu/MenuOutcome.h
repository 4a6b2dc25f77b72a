#pragma once
// What a menu rule asks of the screen that called it and of the game scene. The
// rules in this folder change the player record (and save it) themselves; what
// they cannot do without a scene — play a sound, raise a flag on the board, show
// a line — they hand back here, and the screen carries it out:
//
//   MenuOutcome r = ItemUse(PlayerData, item);
//   playMenuSound(r.sound);
//   raiseOn(*board, r.board);            // board: the game scene's flag board
//   showLine(r.line, board);             // into the dialogue box, on the menu's group
//   if (r.board.Return) MenuClose();     // the feather leaves the menu at once
//
// Flags are only ever raised here, never cleared: the game scene clears what it
// has acted on.
#include <optional>
#include <string>

#include "engine/audio/Sound.h"
#include "game/core/ui/FlagBoard.h"

namespace game {

// The interface and item sounds the menu's rules decide on (systemSound keys).
enum class MenuSound { None, Beep, Equip, Remove, Error, Potion, Antidote, Cure, Eyedrop, Speed, Return, LootEquip };

// The loaded sound of that key; nothing for None or before the tables are loaded.
engine::SoundPtr soundFor(MenuSound s);
// Plays it as a one-shot; None and unloaded sounds stay silent.
void playMenuSound(MenuSound s);

// The flag-board fields the menu raises. The game scene acts on each on its next
// frame whatever the board's mode (checkequip: rebuild the hero's sprites;
// reset: the d-pad and the skill and quick-use buttons; SleepingBag: bank the
// loot and tell the player; MoveSpeed: the speed buff unless it runs; Return:
// back to camp).
struct BoardRequests {
    bool reset = false, checkequip = false, SleepingBag = false, MoveSpeed = false, Return = false;
    bool any() const { return reset || checkequip || SleepingBag || MoveSpeed || Return; }
};

// Sets on `board` every field that `r` raises; any board type with these five
// fields will do.
template <class Board>
void raiseOn(Board& board, const BoardRequests& r) {
    if (r.reset) board.reset = true;
    if (r.checkequip) board.checkequip = true;
    if (r.SleepingBag) board.SleepingBag = true;
    if (r.MoveSpeed) board.MoveSpeed = true;
    if (r.Return) board.Return = true;
}

// A narration line (no speaker) for the dialogue box. A refusal of the item-world
// lock replaces whatever the box had queued and starts it anew; the transmute
// refusals queue behind what is there.
struct NarrationLine {
    enum class Write { Append, Replace };
    Write write = Write::Append;
    std::string text;
};

// Queues the line on the dialogue box, drawn in `group` (the menu's flag board);
// a Replace also sets Finished to false. Nothing for an empty optional.
void showLine(const std::optional<NarrationLine>& line, const FlagBoardPtr& group);

struct MenuOutcome {
    MenuSound sound = MenuSound::None;
    BoardRequests board;
    std::optional<NarrationLine> line;
    bool refused = false;  // the action did not happen (the sound says so, or the line)
    bool saved = false;    // the player record was written
};

}  // namespace game
