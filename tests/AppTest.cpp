// The game binary from the command line: the printed save, the developer log, timed input, and
// clear refusals of bad flags, missing scenes, broken content and damaged saves.
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "support/TestWorld.h"

namespace pd::test {
namespace {

// What one run of the game left behind. The code stays -1 when the process could not be started or
// did not exit normally; no test expects that value, so such a run fails its check.
struct GameRun {
    int code = -1;
    std::string out, err;
};

// Runs the binary through the shell and waits for it to end. popen captures only standard output,
// so standard error goes to a file in the scratch folder. The arguments are not quoted, so a value
// with a space in it would be split.
GameRun Game(const std::string& args, const TempDir& scratch) {
    const std::string errFile = scratch.str() + "/stderr.txt";
    // The dummy drivers let SDL run without a display or a sound device.
    const std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") + PD_GAME_BINARY + " " + args + " 2>" + errFile;
    GameRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    // pclose waits for the process, so the error file is complete when it is read below. It
    // returns a wait status, not the exit code, which has to be unpacked.
    const int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errFile);
    std::ostringstream ss;
    ss << in.rdbuf();
    r.err = ss.str();
    return r;
}

// Text without a newline comes back whole, because substr cuts the npos length down to what is
// there.
std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

TEST(AppTest, AFreshSavePrintsItsFirstRunDefaults) {
    TempDir data;
    const GameRun r = Game("--headless --data-dir " + data.str() + " --scene MainMenu --seconds 1 --print-prefs", data);
    ASSERT_EQ(r.code, 0) << r.err;
    // The last argument turns exceptions off: output that is not JSON gives a discarded value,
    // which the next check reports along with the raw text.
    const auto prefs = nlohmann::json::parse(r.out, nullptr, false);
    ASSERT_TRUE(prefs.is_object()) << r.out;
    EXPECT_EQ(prefs["_loadDefaultData"], 1);
    EXPECT_EQ(prefs["player_02"], 1);
    EXPECT_EQ(prefs["_currentCharacter"], "player_02");
}

TEST(AppTest, TheBattleSceneLogsWhereBothFightersStand) {
    TempDir data;
    const GameRun r = Game("--headless --data-dir " + data.str() + " --scene GameScene --seconds 1", data);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("Placed enemy enemy_01 at"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Placed player player_02 at"), std::string::npos) << r.err;
    // The placement message must reach the log file in the data folder as well as standard error.
    std::ifstream log(data.str() + "/pocketduel.log");
    std::ostringstream ss;
    ss << log.rdbuf();
    EXPECT_NE(ss.str().find("Placed player player_02"), std::string::npos);
}

TEST(AppTest, ADuelPlayedByKeyPressesEndsInABookedWin) {
    TempDir data;
    std::string script = "# attack whenever the button is back, raise the shield now and then\n";
    // Sixty presses, 0.55 seconds apart: the last falls at 0.3 + 59 * 0.55 = 32.75, inside the
    // run's 40 seconds.
    for (int i = 0; i < 60; ++i) script += std::to_string(0.3 + i * 0.55) + " key A\n";
    data.Write("duel.txt", script);
    const GameRun r = Game("--headless --seed 3 --data-dir " + data.str() + " --scene GameScene --seconds 40 --script " +
                           data.str() + "/duel.txt --print-prefs",
                       data);
    ASSERT_EQ(r.code, 0) << r.err;
    const auto prefs = nlohmann::json::parse(r.out, nullptr, false);
    EXPECT_EQ(prefs["_enemyLevel"], 1) << r.out;
    EXPECT_EQ(prefs["_totalWins"], 1);
    EXPECT_EQ(prefs["_last_killed_enemy"], "enemy_01");
    EXPECT_EQ(prefs["_coins"], 20);
}

TEST(AppTest, AWholeRoundPlayedThroughAScript) {
    TempDir data;
    std::string script = "0.5 click Canvas/FightButton\n";
    // The presses begin 5.5 seconds after the click, leaving time for the change of scene, and end
    // at 6.0 + 49 * 0.55 = 32.95, before the menu button is clicked at 36.
    for (int i = 0; i < 50; ++i) script += std::to_string(6.0 + i * 0.55) + " key A\n";
    script += "36 click Canvas/EndWindow/Panel/MenuButton\n";
    data.Write("round.txt", script);
    const GameRun r = Game("--headless --seed 11 --data-dir " + data.str() + " --seconds 38 --script " + data.str() +
                               "/round.txt --print-prefs",
                           data);
    ASSERT_EQ(r.code, 0) << r.err;
    const auto prefs = nlohmann::json::parse(r.out, nullptr, false);
    EXPECT_EQ(prefs["_enemyLevel"], 1) << r.out;
    EXPECT_EQ(prefs["_totalBattles"], 1);
}

TEST(AppTest, BadInputIsRefusedWithOneClearLine) {
    TempDir data;
    TempDir broken;
    broken.Write("scenes/index.json", R"(["MainMenu"])");
    broken.Write("scenes/MainMenu.json", R"({"objects": [{"name": "Hud", "components": [{"type": "UIText", "fontSize": "big"}]}]})");
    // This line is well formed but names an object that does not exist; the next script fails on
    // its first word, where a time belongs.
    data.Write("bad-script.txt", "0.5 click Canvas/NoSuchButton\n");
    data.Write("unreadable-script.txt", "soon click Canvas/FightButton\n");
    // The expected code is 2 for a bad flag or script, and 1 for a missing scene or broken
    // content.
    struct Case {
        const char* what;
        std::string args;
        int code;
        std::vector<std::string> mentions;
    };
    const Case cases[] = {
        {"unknown flag", "--headless --fly", 2, {"unknown flag \"--fly\""}},
        {"missing value", "--headless --scene", 2, {"--scene needs a value"}},
        {"missing scene", "--headless --data-dir " + data.str() + " --scene Nowhere", 1, {"no scene named \"Nowhere\""}},
        {"broken content", "--headless --data-dir " + data.str() + " --content " + broken.str(), 1,
         {"scenes/MainMenu.json: Hud: UIText.fontSize: expected an integer"}},
        {"script naming no object", "--headless --data-dir " + data.str() + " --seconds 2 --script " + data.str() + "/bad-script.txt", 2,
         {"bad-script.txt:1:", "no object \"Canvas/NoSuchButton\""}},
        {"script that cannot be read", "--headless --data-dir " + data.str() + " --script " + data.str() + "/unreadable-script.txt", 2,
         {"unreadable-script.txt:1:", "time in seconds"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GameRun r = Game(c.args, data);
        EXPECT_EQ(r.code, c.code) << r.err;
        // Only the first line is searched, so the message must lead the error output and hold all
        // the mentions itself.
        for (const std::string& m : c.mentions) EXPECT_NE(FirstLine(r.err).find(m), std::string::npos) << r.err;
    }
}

TEST(AppTest, ADamagedSaveIsNeitherReplacedNorEmptied) {
    TempDir data;
    data.Write("prefs.sqlite", "not a database at all");
    const GameRun r = Game("--headless --data-dir " + data.str() + " --seconds 1", data);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(FirstLine(r.err).find(data.str() + "/prefs.sqlite"), std::string::npos) << r.err;
    std::ifstream in(data.str() + "/prefs.sqlite");
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The whole content is compared, since a run could exit with 1 and still have recreated or
    // truncated the file.
    EXPECT_EQ(content, "not a database at all");
}

}  // namespace
}  // namespace pd::test
