// Hit and death effects, progress bars and the wallet.
#include "battle/EnemyCharacterEffects.h"
#include "battle/GUIProgressBar.h"
#include "battle/MyCharacterEffects.h"
#include "battle/ProgressBarSystem.h"
#include "state/CurrencyManager.h"
#include "support/BattleFixture.h"

namespace pd::test {
namespace {

class ProgressBarTest : public ::testing::Test {
protected:
    // Builds a bar with a fill image under a canvas. The text is created only on request;
    // otherwise progressText stays unset, which is the case ABarWithoutTextOnlyFills needs.
    GUIProgressBar* MakeBar(bool withText) {
        SceneObject* canvas = world.CreateCanvas();
        SceneObject* o = world.Create("Bar", canvas);
        auto* bar = world.Add<GUIProgressBar>(o);
        bar->progressBar = world.Add<UIImage>(world.Create("Fill", o));
        if (withText) bar->progressText = world.Add<UIText>(world.Create("Text", o));
        return bar;
    }
    TestWorld world;
};

TEST_F(ProgressBarTest, ValuesAreClampedToTheBarAndShownWithTheirMaximum) {
    struct Case {
        int32_t maximum, value;
        float fill;
        const char* text;
    };
    // Fill is the clamped value divided by the maximum: 35 of 100 gives 0.35, -15 is raised to 0
    // and 250 is cut to 100. With a maximum of 0, the value 5 is cut to 0 and the fill is 0, so no
    // division by zero reaches the image.
    const Case cases[] = {{100, 35, 0.35f, "35 / 100"}, {100, -15, 0, "0 / 100"}, {100, 250, 1, "100 / 100"},
                          {10, 10, 1, "10 / 10"},      {0, 5, 0, "0 / 0"}};
    GUIProgressBar* bar = MakeBar(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // One bar serves all cases, so each call has to replace the maximum left by the case
        // before.
        bar->SetDefaultValue(c.maximum);
        bar->ChangeProgressBar(c.value);
        EXPECT_FLOAT_EQ(bar->progressBar->fillAmount, c.fill);
        EXPECT_EQ(bar->progressText->text, c.text);
    }
    // Setting the maximum also fills the bar at once, with no ChangeProgressBar call. The last
    // case left the fill at 0, so the 1.0 below can only come from this line.
    bar->SetDefaultValue(1000);
    EXPECT_EQ(bar->progressText->text, "1000 / 1000");
    EXPECT_EQ(bar->progressBar->fillAmount, 1.0f);
}

TEST_F(ProgressBarTest, ABarWithoutTextOnlyFills) {
    GUIProgressBar* bar = MakeBar(false);
    bar->SetDefaultValue(4);
    bar->ChangeProgressBar(1);
    EXPECT_FLOAT_EQ(bar->progressBar->fillAmount, 0.25f);
}

// This bar sets the x scale of an object instead of an image's fill. 15 of 10 gives 1.5, where
// GUIProgressBar would stop at 1.
TEST_F(ProgressBarTest, TheScaledBarStretchesItsObjectWithoutClamping) {
    SceneObject* o = world.Create("Bar");
    auto* bar = world.Add<ProgressBarSystem>(o);
    bar->progressBar = world.Create("Body", o);
    // The y scale of 0.5 differs from the default so that the check can tell it is kept. The z
    // scale starts at 1 and is 0 after the change.
    bar->progressBar->localScale = {1, 0.5f, 1};
    bar->SetDefaultValue(10);
    bar->ChangeProgressBar(15);
    EXPECT_EQ(bar->progressBar->localScale, (Vector3{1.5f, 0.5f, 0}));
    // A maximum of 0 has to give a scale of 0, not the result of dividing by zero.
    bar->SetDefaultValue(0);
    EXPECT_EQ(bar->progressBar->localScale.x, 0);
}

class EffectsTest : public BattleFixture {
protected:
    // The object the last call placed at the top of the scene.
    SceneObject* Newest() {
        // Walks all root objects and keeps the last one that has an Animator and "hit" in its
        // name, so it relies on new roots being added at the end. Returns null when there is no
        // such object.
        SceneObject* newest = nullptr;
        for (SceneObject* root : world.engine().Roots())
            if (root->GetComponent<Animator>() && root->name.find("hit") != std::string::npos) newest = root;
        return newest;
    }
};

TEST_F(EffectsTest, HitEffectsAppearAtTheSpawnPointAndLeaveAfterFiveSeconds) {
    Enter();
    Calm();
    Start();
    auto* effects = enemy->GetComponent<EnemyCharacterEffects>();
    // A spread of 0 switches the random offset off, so the position can be compared exactly.
    effects->addonEffectPostionRandomizer = 0;
    // The effect must show up as a new root, not as a child of the fighter. That is why it stays
    // in place when the fighter moves later on.
    const size_t before = world.engine().Roots().size();
    effects->PlayHitEffect();
    ASSERT_EQ(world.engine().Roots().size(), before + 1);
    SceneObject* spark = Newest();
    ASSERT_NE(spark, nullptr);
    const Vector3 spawn = effects->effectSpawnPoint->position();
    EXPECT_EQ(spark->position(), (Vector3{spawn.x, spawn.y, 0}));
    effects->addonEffectPostionRandomizer = 0.5f;
    // The offset is random, so one effect proves little; 50 draws make a value beyond the 0.5
    // limit likely to show. No frames run in this loop, so the effects do not age during it.
    for (int i = 0; i < 50; ++i) {
        effects->PlayHitEffect();
        const Vector3 p = Newest()->position();
        EXPECT_LE(std::abs(p.x - spawn.x), 0.5f);
        EXPECT_LE(std::abs(p.y - spawn.y), 0.5f);
    }
    // The Ref turns false once the object is destroyed. The raw spark pointer could not be asked
    // that after the effect has gone.
    Ref<SceneObject> first(spark);
    // Effects stay where they were put, even when the fighter moves.
    enemy->sceneObject()->localPosition.x += 3;
    EXPECT_EQ(first->position().x, spawn.x);
    // 4.9 seconds and then 0.2 more put the two checks on either side of the five-second lifetime.
    world.Run(4.9);
    EXPECT_TRUE(first);
    world.Run(0.2);
    EXPECT_FALSE(first);
}

TEST_F(EffectsTest, ThePlayersHitEffectLandsExactlyOnItsSpawnPoint) {
    Enter();
    Calm();
    Start();
    auto* effects = player->GetComponent<MyCharacterEffects>();
    effects->PlayHitEffect();
    // The whole position is compared, z included. The enemy's effect above is expected at z 0 and
    // with an optional spread instead.
    EXPECT_EQ(Newest()->position(), effects->effectSpawnPoint->position());
}

class WalletTest : public ::testing::Test {
protected:
    // Builds a wallet with the chosen labels. They are assigned before the frame runs, so the
    // wallet already knows them when it starts and can write the first balances into them.
    CurrencyManager* MakeWallet(bool coinsLabel, bool gemsLabel) {
        SceneObject* canvas = world.CreateCanvas();
        auto* wallet = world.Add<CurrencyManager>(world.Create("Wallet"));
        if (coinsLabel) wallet->coinsCount = world.Add<UIText>(world.Create("Coins", canvas));
        if (gemsLabel) wallet->diamondsCount = world.Add<UIText>(world.Create("Gems", canvas));
        world.Frames(1);
        return wallet;
    }
    TestWorld world;
};

TEST_F(WalletTest, BalancesChangeThroughTheWalletAndTheLabelsFollow) {
    CurrencyManager* wallet = MakeWallet(true, true);
    EXPECT_EQ(wallet->coinsCount->text, "0");
    EXPECT_EQ(wallet->diamondsCount->text, "0");
    wallet->AddCoins(25);
    EXPECT_EQ(wallet->coinsCount->text, "25");
    wallet->MinusCoins(25);  // a price equal to the balance leaves 0
    EXPECT_EQ(wallet->GetCoinsCount(), 0);
    wallet->AddDiamonds(3);
    wallet->MinusDiamonds(5);  // the wallet itself never refuses
    EXPECT_EQ(wallet->GetDiamondsCount(), -2);
    EXPECT_EQ(wallet->diamondsCount->text, "-2");
    EXPECT_EQ(world.prefs().GetInt("_diamonds"), -2);
}

// The wallet writes its labels only when both are set. The balance itself still changes, so 7
// coins are there although the label stays empty.
TEST_F(WalletTest, WithOnlyOneLabelNeitherBalanceIsShown) {
    CurrencyManager* wallet = MakeWallet(true, false);
    wallet->AddCoins(7);
    EXPECT_EQ(wallet->coinsCount->text, "");
    EXPECT_EQ(wallet->GetCoinsCount(), 7);
}

TEST_F(WalletTest, CountersWrapInsteadOfOverflowing) {
    CurrencyManager* wallet = MakeWallet(true, true);
    // The balance is written straight into the preferences behind the wallet's back. AddCoins has
    // to start from that stored number and not from a copy of its own.
    world.prefs().SetInt("_coins", 2147483647);
    wallet->AddCoins(1);
    // 2147483647 plus 1 wraps to the lowest 32-bit value. It is written as -2147483647 - 1 because
    // 2147483648 does not fit an int literal before the minus sign is applied.
    EXPECT_EQ(wallet->GetCoinsCount(), -2147483647 - 1);
}

}  // namespace
}  // namespace pd::test
