// The cross-promotion tile: the picture changes every 3 s and a tap opens the link of the
// picture on screen; one picture never changes; lists of different lengths use their pairs.

#include "engine/platform/Platform.h"
#include "engine/data/Asset.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/ads/NativeAddCross.h"
#include "game/frontend/LoadSceneByIndex.h"
#include "tests/game/ads/AdGameFixture.h"

#include <map>
#include <set>

using namespace engine;

namespace adtest {
namespace {

class CrossPromotionTest : public AdGameTest {
protected:
    // The two counts are independent, so a test can leave pictures without links or links without
    // pictures. Link i carries the same number as picture i.
    NativeAddCross* Tile(int pictures, int links) {
        SceneObject* o = world().CreateObject("CrossTile");
        auto* image = o->AddComponent<Image>();
        auto* tile = o->AddComponent<NativeAddCross>();
        tile->ImageObj = image;
        for (int i = 0; i < pictures; ++i) {
            sprites.push_back(std::make_unique<Sprite>("game" + std::to_string(i), 1, 1, std::vector<uint8_t>(4, 255)));
            tile->AllSprites.emplace_back(sprites.back().get());
        }
        for (int i = 0; i < links; ++i) tile->AllURL.push_back("https://overtake.example/game" + std::to_string(i));
        return tile;
    }
    // Finds the picture by pointer and not by content, since the sprites made here all hold the
    // same pixels. Gives -1 when the image shows none of the tile's own pictures.
    int ShownIndex(NativeAddCross& tile) {
        for (size_t i = 0; i < tile.AllSprites.size(); ++i)
            if (tile.ImageObj->sprite.Get() == tile.AllSprites[i].Get()) return static_cast<int>(i);
        return -1;
    }
    // Owns the pictures the tiles point to. TearDown drops the world before the fixture's members
    // are destroyed, so the sprites outlive the tiles.
    std::vector<std::unique_ptr<Sprite>> sprites;
};

TEST_F(CrossPromotionTest, TheLinkAlwaysBelongsToThePictureOnScreen) {
    std::vector<std::string> opened;
    Platform::SetUrlOpenerForTests([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    NativeAddCross* tile = Tile(4, 3);  // one picture without a link is never drawn
    std::set<int> seen;
    for (int i = 0; i < 40; ++i) {
        // One picture period per pass: 40 passes make 120 s, room for each of the three pairs to
        // turn up.
        w->Run(3.0f);
        const int shown = ShownIndex(*tile);
        ASSERT_GE(shown, 0);
        ASSERT_LT(shown, 3);
        seen.insert(shown);
        tile->OpenURL();
        // The index of the picture on screen picks the expected link: with picture 2 shown, the
        // last link opened has to be AllURL[2].
        EXPECT_EQ(opened.back(), tile->AllURL[static_cast<size_t>(shown)]);
    }
    EXPECT_EQ(seen.size(), 3u);
    Platform::SetUrlOpenerForTests(nullptr);
}

TEST_F(CrossPromotionTest, OnePictureNeverChangesAndNoPictureLeavesTheTileAlone) {
    NativeAddCross* one = Tile(1, 1);
    NativeAddCross* none = Tile(0, 2);
    // Ten seconds span three changes of 3 s.
    w->Run(10.0f);
    EXPECT_EQ(ShownIndex(*one), 0);
    EXPECT_EQ(one->currentURL(), "https://overtake.example/game0");
    // Two links but no picture make no pair, so there is no current link.
    EXPECT_EQ(none->currentURL(), "");
    EXPECT_EQ(none->ImageObj->sprite.Get(), nullptr);
}

TEST_F(CrossPromotionTest, TheMainMenuCarriesTheTileAndTheWaysToTheRewardScenes) {
    std::string error;
    ASSERT_TRUE(game->scenes().LoadSceneNow("MainMenu", &error)) << error;
    SceneObject* tileObject = nullptr;
    for (const auto& o : world().objects())
        if (o->name() == "CrossPromotionTile") tileObject = o.get();
    ASSERT_NE(tileObject, nullptr);
    auto* tile = tileObject->GetComponent<NativeAddCross>();
    ASSERT_NE(tile, nullptr);
    ASSERT_EQ(tile->AllSprites.size(), tile->AllURL.size());
    for (auto& sprite : tile->AllSprites) EXPECT_NE(sprite.Get(), nullptr);
    w->Frame();
    EXPECT_GE(ShownIndex(*tile), 0);

    // Looking up a name that was never stored gives 0, so a missing button fails the checks below
    // just as a wrong index does.
    std::map<std::string, int> opens;
    for (const auto& o : world().objects())
        if (auto* loader = o->GetComponent<LoadSceneByIndex>()) opens[o->name()] = loader->buildIndex;
    EXPECT_EQ(opens["WatchAdButton"], 2);
    EXPECT_EQ(opens["AdNetworksButton"], 3);
}

}  // namespace
}  // namespace adtest
