// Skeletal animation: descriptor, movement-end callbacks on stepped time, bones.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "eng/eng.h"

using namespace eng;

namespace {

// Writes small descriptors into a temporary folder and registers them before each test. The files
// must exist and the root must be set before the addArmatureFileInfo calls, as the paths given
// there are relative to that root.
class ArmatureTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::reset();
        // The process id in the name keeps test processes running side by side out of each other's
        // folder.
        dir = std::filesystem::temp_directory_path() / ("engarm_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "ani");
        // The movement without a name and the number among the bones are there to be dropped: two
        // movements and two bones remain. The stream is a temporary, so the file is closed at the
        // end of the statement, before anything loads it.
        std::ofstream(dir / "ani/gold.json") << R"({"armature": "gold", "size": [80, 40],
            "movements": [{"name": "once", "duration": 0.5}, {"name": "spin", "duration": 0.25, "loop": true},
                          {"duration": 3}],
            "bones": ["light", "coin", 7]})";
        // Well-formed JSON in which each value has the wrong type, so an armature made from it has
        // to fall back to defaults.
        std::ofstream(dir / "ani/bad.json") << R"({"movements": 5, "bones": {}, "size": "big")";
        // An animation file in the descriptor's form, naming an armature other than its stem.
        std::ofstream(dir / "ani/rain.json") << R"({"armature": "rain_2", "movements": [{"name": "tap"}, {"name": "fall"}, {"name": "end"}],
            "textures": ["../../etc/x.png", "tap.png", 3, "fall.png"]})";
        // An animation file naming its pictures, with a descriptor beside it for the rest.
        std::ofstream(dir / "ani/face.ExportJson") << R"({"armature": "face", "textures": ["face0.png"], "size": [1, 1]})";
        // Both face files give a size; the test below expects this one, 50 by 60, to win over 1 by
        // 1.
        std::ofstream(dir / "ani/face.json") << R"({"movements": [{"name": "smile"}], "size": [50, 60]})";
        // Only the presence of the pictures matters, so one byte does.
        for (const char* f : {"ani/tap.png", "ani/fall.png", "ani/face0.png"}) std::ofstream(dir / f) << "x";
        FileUtils::instance().setRoot(dir.string());
        // No gold.ExportJson is written. The data comes from gold.json, the descriptor with the
        // same stem.
        ArmatureDataManager::instance().addArmatureFileInfo("ani/gold.ExportJson");
        ArmatureDataManager::instance().addArmatureFileInfo("ani/bad.ExportJson");
        ArmatureDataManager::instance().addArmatureFileInfo("ani/rain.json");
        ArmatureDataManager::instance().addArmatureFileInfo("ani/face.ExportJson");
        scene = Scene::create();
        Director::instance().runWithScene(scene.get());
    }
    void TearDown() override {
        // The fixture lets go of the scene before the Director is reset; the folder goes last.
        scene = nullptr;
        Director::reset();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    Ref<Scene> scene;
};

TEST_F(ArmatureTest, DescriptorAndDefaults) {
    const ArmatureData* d = ArmatureDataManager::instance().getArmatureData("gold");
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->movements.size(), 2u);
    EXPECT_EQ(d->movements[1].name, "spin");
    EXPECT_TRUE(d->movements[1].loop);
    EXPECT_EQ(d->bones, (std::vector<std::string>{"light", "coin"}));

    auto a = Armature::create("gold");
    EXPECT_EQ(a->getContentSize(), Size(80, 40));
    ASSERT_NE(a->getBone("coin"), nullptr);
    EXPECT_EQ(a->getBone("coin")->getParent(), a.get());
    EXPECT_EQ(a->getBone("nope"), nullptr);
    auto display = Sprite::create("coin.png");
    a->getBone("coin")->addDisplay(display.get(), 0);
    EXPECT_EQ(display->getParent(), a->getBone("coin"));
    auto other = Sprite::create("coin2.png");
    // A second display at index 0 takes the place of the first. The first one loses its parent but
    // lives on through the test's own reference.
    a->getBone("coin")->addDisplay(other.get(), 0);
    EXPECT_EQ(display->getParent(), nullptr);
    EXPECT_EQ(a->getBone("coin")->getDisplay(), other.get());

    // One name was registered with damaged data, the other not at all. Both still give a usable
    // armature with a single movement, "play", lasting 1 s without a loop, so movements[0] can be
    // read.
    for (const char* name : {"bad", "never_loaded"}) {
        SCOPED_TRACE(name);
        auto b = Armature::create(name);
        ASSERT_EQ(b->getAnimation()->getMovementCount(), 1);
        EXPECT_EQ(b->data().movements[0].name, "play");
        EXPECT_EQ(b->data().movements[0].duration, 1);
        EXPECT_FALSE(b->data().movements[0].loop);
    }
    EXPECT_TRUE(ResourceLog::instance().wasMissing("never_loaded"));
}

// Bones stand where the descriptor places them, measured from the armature's centre; a bone given by name
// alone, or with a damaged place, stands at the centre.
TEST_F(ArmatureTest, BonesStandAtTheirPlaces) {
    std::ofstream(dir / "ani/row.json") << R"({"size": [200, 100], "bones": [
        {"name": "a", "position": [-60, 10]}, {"name": "b", "position": [0, -20]}, "c",
        {"name": "d", "position": ["x", 1]}, {"name": "e", "position": [1e300, 0]}, {"name": "f"},
        {"position": [5, 5]}, {"name": "a", "position": [40, 0]}]})";
    ArmatureDataManager::instance().addArmatureFileInfo("ani/row.ExportJson");
    auto a = Armature::create("row");
    // The size of 200 by 100 puts the centre at (100, 50). "b" is at 50 - 20 = 30. "a" is listed
    // twice and the later place counts: 100 + 40 = 140, not 40. The place of "d" is not a number
    // and that of "e" is too large for a float, so both stay at the centre.
    const std::vector<std::pair<const char*, Vec2>> cases = {
        {"a", {140, 50}}, {"b", {100, 30}}, {"c", {100, 50}}, {"d", {100, 50}}, {"e", {100, 50}}, {"f", {100, 50}}};
    for (auto& [name, at] : cases) {
        SCOPED_TRACE(name);
        ASSERT_NE(a->getBone(name), nullptr);
        EXPECT_EQ(a->getBone(name)->getPosition(), at);
    }
    // Eight entries leave six bones: the nameless one is dropped and the second "a" adds no bone.
    EXPECT_EQ(a->data().bones.size(), cases.size());
}

TEST_F(ArmatureTest, AnimationFileDescribesItselfAndNamesItsPictures) {
    auto& m = ArmatureDataManager::instance();
    // The data is filed under the armature name inside the file, not under the file's stem.
    ASSERT_NE(m.getArmatureData("rain_2"), nullptr);
    EXPECT_EQ(m.getArmatureData("rain"), nullptr);
    auto rain = Armature::create("rain_2");
    EXPECT_EQ(rain->getAnimation()->getMovementCount(), 3);
    // One picture a movement in order, the last for the rest; names leaving the folder are dropped.
    EXPECT_EQ(rain->currentImage(), (dir / "ani/tap.png").string());
    // Without the path that leaves the folder and the number 3, the list is tap.png, fall.png.
    // Movement 1 takes the second, and movement 2, past the end, keeps the last.
    rain->getAnimation()->playWithIndex(1);
    EXPECT_EQ(rain->currentImage(), (dir / "ani/fall.png").string());
    rain->getAnimation()->playWithIndex(2);
    EXPECT_EQ(rain->currentImage(), (dir / "ani/fall.png").string());
    EXPECT_EQ(Armature::create("gold")->currentImage(), "");

    auto face = Armature::create("face");
    EXPECT_EQ(face->currentImage(), (dir / "ani/face0.png").string());
    EXPECT_EQ(face->getContentSize(), Size(50, 60));
    EXPECT_EQ(face->data().movements.at(0).name, "smile");
    // Removal takes the path used for loading, though the entry is found by another name.
    m.removeArmatureFileInfo("ani/rain.json");
    EXPECT_EQ(m.getArmatureData("rain_2"), nullptr);
}

TEST_F(ArmatureTest, MovementEndsOnTheFrameItsDurationIsReached) {
    auto a = Armature::create("gold");
    scene->addChild(a.get());
    std::vector<std::pair<MovementEventType, double>> got;
    a->getAnimation()->setMovementEventCallFunc([&](Armature*, MovementEventType t, const std::string&) {
        // START events are left out, so the list holds just the ends of movements with their
        // times.
        if (t != MovementEventType::START) got.push_back({t, Director::instance().getTotalTime()});
    });
    a->getAnimation()->play("once");
    // Six frames reach 0.75 s. The movement ends on the fourth, at 0.5 s, and the last two must
    // add nothing.
    for (int i = 0; i < 6; ++i) Director::instance().mainLoop(0.125);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], std::pair(MovementEventType::COMPLETE, 0.5));
    EXPECT_FALSE(a->getAnimation()->isPlaying());

    got.clear();
    a->getAnimation()->playWithIndex(1);  // "spin", looped, 0.25 s
    for (int i = 0; i < 8; ++i) Director::instance().mainLoop(0.125);
    std::vector<std::pair<MovementEventType, double>> loops;
    // "spin" starts at a total time of 0.75 s and lasts 0.25 s, so its loops end at 1, 1.25, 1.5
    // and 1.75 s. Steps of 0.125 s are exact in binary, so the times can be compared with ==.
    for (double t : {1.0, 1.25, 1.5, 1.75}) loops.push_back({MovementEventType::LOOP_COMPLETE, t});
    EXPECT_EQ(got, loops);
    EXPECT_TRUE(a->getAnimation()->isPlaying());

    // Off the scene, the animation stands still.
    a->removeFromParent();
    got.clear();
    Director::instance().mainLoop(0.25);
    EXPECT_TRUE(got.empty());
}

TEST_F(ArmatureTest, CallbackMayRemoveTheArmature) {
    auto a = Armature::create("gold");
    scene->addChild(a.get());
    Armature* raw = a.get();
    // From here the scene's reference keeps the armature alive. The callback gives that one up
    // while the animation is still in the middle of its event call, which must not break the
    // frame. raw is not used once the frames have run.
    a = nullptr;
    int calls = 0;
    raw->getAnimation()->setMovementEventCallFunc([&](Armature* arm, MovementEventType t, const std::string&) {
        if (t == MovementEventType::COMPLETE) {
            ++calls;
            arm->removeFromParent();
        }
    });
    raw->getAnimation()->play("once");
    // The movement ends on the fourth frame; the other four run with the armature already gone.
    for (int i = 0; i < 8; ++i) Director::instance().mainLoop(0.125);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

}  // namespace

// The descriptor's pictures: one per movement, the default one otherwise; a picture that is not there is
// recorded and leaves the armature without one (the renderer then draws its box).
TEST(ArmaturePictures, ByMovementAndDefault) {
    // No fixture is used here, so the test resets the Director and removes its folder itself.
    Director::reset();
    auto dir = std::filesystem::temp_directory_path() / ("engarmpic_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "ani");
    // gone.png is never written, and "odd" names no movement and is not a string.
    std::ofstream(dir / "ani/star.json") << R"({"movements": [{"name": "spin"}, {"name": "glow"}],
        "image": "star.png", "images": {"spin": "star_spin.png", "glow": "gone.png", "odd": 5}})";
    for (const char* f : {"ani/star.png", "ani/star_spin.png"}) std::ofstream(dir / f) << "x";
    FileUtils::instance().setRoot(dir.string());
    ArmatureDataManager::instance().addArmatureFileInfo("ani/star.ExportJson");
    auto a = Armature::create("star");
    // Nothing has been played yet, so the default picture shows even though the first movement,
    // "spin", has its own.
    EXPECT_EQ(a->currentImage(), (dir / "ani/star.png").string());
    a->getAnimation()->play("spin");
    EXPECT_EQ(a->currentImage(), (dir / "ani/star_spin.png").string());
    a->getAnimation()->play("glow");  // its own picture is missing: the default one shows
    EXPECT_EQ(a->currentImage(), (dir / "ani/star.png").string());
    EXPECT_TRUE(ResourceLog::instance().wasMissing("ani/gone.png"));
    auto plain = Armature::create("nothing");
    EXPECT_EQ(plain->currentImage(), "");
    Director::reset();
    std::filesystem::remove_all(dir);
}
