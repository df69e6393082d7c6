// Sound on SDL_mixer (the dummy sound device in tests): cues end, loops last until stopped, a
// voice number never reaches a sound that later took its channel, and when all channels sound
// the oldest cue gives way before any loop does.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <thread>

#include "platform/AudioOut.h"
#include "platform/Presenter.h"
#include "support/TestWorld.h"

namespace pd::test {
namespace {

// A mono 16-bit WAV of a quiet tone lasting `seconds`.
std::string Wav(double seconds) {
    const uint32_t rate = 22050, samples = static_cast<uint32_t>(seconds * rate), bytes = samples * 2;
    std::string w;
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) w += static_cast<char>((v >> (8 * i)) & 0xFF); };
    auto u16 = [&](uint16_t v) { w += static_cast<char>(v & 0xFF), w += static_cast<char>(v >> 8); };
    w += "RIFF";
    u32(36 + bytes);
    w += "WAVEfmt ";
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    w += "data";
    u32(bytes);
    for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>((i / 25) % 2 ? 900 : -900));
    return w;
}

class AudioMixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        content.Write("sounds/blip.wav", Wav(0.05));
        content.Write("sounds/long.wav", Wav(3));
        std::string error;
        audio = CreateSdlAudio(content.str(), error);
        if (!audio) GTEST_SKIP() << "no sound device here: " << error;
    }
    int Start(const char* clip, bool loop) { return audio->Play(SoundClip{std::string("sounds/") + clip}, 0.5f, loop, 0); }
    // Waits (up to a few seconds of real time) until the voice has fallen silent.
    bool EndsSoon(int voice) {
        for (int i = 0; i < 300 && audio->IsPlaying(voice); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return !audio->IsPlaying(voice);
    }

    TempDir content;
    std::unique_ptr<AudioOut> audio;
};

TEST_F(AudioMixerTest, CuesEndAndLoopsLastUntilStopped) {
    const int cue = Start("blip.wav", false), loop = Start("blip.wav", true);
    ASSERT_GT(cue, 0);
    ASSERT_GT(loop, 0);
    EXPECT_NE(cue, loop);
    EXPECT_TRUE(EndsSoon(cue));
    EXPECT_TRUE(audio->IsPlaying(loop));
    audio->Stop(loop);
    EXPECT_FALSE(audio->IsPlaying(loop));
    EXPECT_EQ(audio->Play(SoundClip{"sounds/none.wav"}, 1, false, 0), -1);
    EXPECT_EQ(audio->CountPlayed("blip.wav"), 2);
}

TEST_F(AudioMixerTest, AnOldVoiceNeverReachesTheSoundNowOnItsChannel) {
    const int old = Start("blip.wav", false);
    ASSERT_TRUE(EndsSoon(old));
    const int music = Start("long.wav", true);  // takes the channel the cue left free
    audio->SetVolume(old, 0);
    audio->Stop(old);
    EXPECT_TRUE(audio->IsPlaying(music));
    EXPECT_FALSE(audio->IsPlaying(old));
    audio->Stop(music);
}

TEST_F(AudioMixerTest, WhenEveryChannelSoundsTheOldestCueGivesWayBeforeAnyLoop) {
    struct Case {
        int cues;           // started after the loops that fill the other channels
        const char* gives;  // "cue" or "loop": which kind of voice makes room
    };
    for (const Case c : {Case{2, "cue"}, Case{0, "loop"}}) {
        std::vector<int> cues, loops;
        while (loops.size() < static_cast<size_t>(32 - c.cues)) loops.push_back(Start("long.wav", true));
        for (int i = 0; i < c.cues; ++i) cues.push_back(Start("long.wav", false));
        const int extra = Start("blip.wav", true);
        ASSERT_GT(extra, 0);
        EXPECT_TRUE(audio->IsPlaying(extra)) << c.gives;
        const int victim = std::string(c.gives) == "cue" ? cues.front() : loops.front();
        EXPECT_FALSE(audio->IsPlaying(victim)) << c.gives;
        int still = 0;
        for (int v : cues) still += audio->IsPlaying(v);
        for (int v : loops) still += audio->IsPlaying(v);
        EXPECT_EQ(still, 31) << c.gives << ": only one voice made room";
        for (int v : cues) audio->Stop(v);
        for (int v : loops) audio->Stop(v);
        audio->Stop(extra);
    }
}

}  // namespace
}  // namespace pd::test
