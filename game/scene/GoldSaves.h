#pragma once
// Gold counts the moment it is picked up and is never lost, so it reaches the
// save file within a second of a pick-up; a run of coins saves at most once a
// second:
//
//   if (goldSaves.due(PlayerData.Gold, nowMs)) {
//       saveTable(PlayerData, "PlayerData.json");
//       goldSaves.saved(PlayerData.Gold, nowMs);
//   }
#include <optional>

namespace game {

class GoldSaveClock {
public:
    static constexpr double kEveryMs = 1000;

    // The gold the save file holds now (the scene's entry saved it).
    void start(double gold) { savedGold_ = gold; }
    bool due(double gold, double nowMs) const {
        return gold != savedGold_ && (!savedAt_ || nowMs - *savedAt_ >= kEveryMs);
    }
    void saved(double gold, double nowMs) {
        savedGold_ = gold;
        savedAt_ = nowMs;
    }

private:
    double savedGold_ = 0;
    std::optional<double> savedAt_;
};

}  // namespace game
