// The keys of the saved state, one place for the whole game. Single values begin with "_";
// per-item keys are a key code alone (an owned or completed flag) or a key code followed by a
// suffix (a character's upgrade levels).
#pragma once
#include <string>

namespace pd::keys {

inline const std::string loadDefaultData = "_loadDefaultData";
inline const std::string enemyLevel = "_enemyLevel";
inline const std::string totalWins = "_totalWins";
inline const std::string totalDamage = "_totalDamage";
inline const std::string totalBattles = "_totalBattles";
inline const std::string todayPlayerDamage = "_today_player_damage";
inline const std::string todayPlayerWin = "_today_player_win";
inline const std::string lastKilledEnemy = "_last_killed_enemy";
inline const std::string coins = "_coins";
inline const std::string diamonds = "_diamonds";
inline const std::string currentCharacter = "_currentCharacter";
inline const std::string dailyQuestsGetDay = "_dailyQuestsGetDay";
inline const std::string killEnemyQuest = "_kill_enemy_quest";
inline const std::string interactiveRewardValue = "_interactiveRewardValue";
inline const std::string dialogeValue = "_dialogeValue";
inline const std::string lastDialogeKeyCode = "_lastDialogeKeyCode";
inline const std::string rateEnemyLevel = "_rateEnemyLevel";
inline const std::string isRated = "_isRated";
inline const std::string promoResetTimeStamp = "_promoResetTimeStamp";
inline const std::string id = "_id";
inline const std::string nickName = "_nickName";
inline const std::string languageAutoDetect = "_languageAutoDetect";
inline const std::string localeKey = "_localeKey";

// The starting character, owned from the first run.
inline const std::string startingCharacter = "player_02";

// A character's upgrade levels live under its key code followed by one of these.
inline const std::string healthLvl = "_healthLvl";
inline const std::string damageLvl = "_damageLvl";
inline const std::string superPowerLvl = "_superPowerLvl";
inline const std::string staminaLvl = "_staminaLvl";

}  // namespace pd::keys
