/*
 * Loads package libraries through the loader and drives them by the entry table it hands out,
 * while a simulated host records what they call back. The host's api table goes in with load(),
 * and operator-> then reaches the package's entry points. A package's nodes run code from its
 * library, so the scene has to be gone before unload().
 */
#include <gtest/gtest.h>

#include "eng/director.h"
#include "eng/widgets.h"
#include "host/loader.h"
#include "host/sim_host.h"

namespace {

class LoaderTest : public ::testing::Test {
protected:
    void SetUp() override { eng::Director::reset(); }
    // The package's nodes hold its code: they go before the package does.
    void TearDown() override {
        eng::Director::reset();
        loader.unload();
    }
    // Declared before the loader, so it is destroyed after it and the api table outlives the
    // package that was given it.
    host::SimHost sim;
    host::PackageLoader loader;
};

TEST_F(LoaderTest, LoadsRunsEntryPointsAndUnloads) {
    ASSERT_TRUE(loader.load(FIXTURE_PACKAGE, &sim.api())) << loader.error();
    EXPECT_STREQ(loader->package_name, "fixture");
    auto scene = eng::Scene::create();
    eng::Director::instance().runWithScene(scene.get());
    auto root = eng::Layer::create();
    scene->addChild(root.get());
    loader->init(root.get(), "");
    EXPECT_NE(root->findByName("_btn_ok"), nullptr);

    // The fixture package sends the message back through send_data, which proves both directions
    // of the table.
    loader->on_game_message(5, "{\"a\":1}");
    ASSERT_EQ(sim.count("send_data"), 1u);
    EXPECT_EQ(sim.callsOf("send_data")[0].args, nlohmann::json::array({5, "{\"a\":1}"}));

    loader->on_game_message(500, "{}");  // a script error is caught inside the package
    EXPECT_EQ(sim.count("send_data"), 1u);
    ASSERT_FALSE(sim.logLines().empty());
    EXPECT_NE(sim.logLines().back().find("message 500 is refused"), std::string::npos);

    int closed = 0;
    sim.onClose = [&] { ++closed; };
    loader->on_click_back();
    EXPECT_EQ(closed, 0);
    // The package's close request is only noted during its entry point. It is carried out here,
    // when no package code is on the stack any more.
    sim.afterEntry();
    EXPECT_EQ(closed, 1);

    loader->destroy();
    // These two references would keep nodes alive past the director's reset, so they are dropped
    // before the library goes. TearDown() unloads once more, so a second unload() must do no harm.
    root = nullptr;
    scene = nullptr;
    eng::Director::reset();
    loader.unload();
    EXPECT_FALSE(loader.loaded());
    EXPECT_EQ(loader.table(), nullptr);
}

TEST_F(LoaderTest, RefusesWhatIsNotAPackageOfThisAbi) {
    struct Case { const char* path; const char* error; } cases[] = {
        {FIXTURE_BAD_ABI, "ABI version 99"},
        {FIXTURE_NO_ENTRY, "mj_package_entry"},
        {"/nonexistent/package.so", "cannot load package"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_FALSE(loader.load(c.path, &sim.api()));
        EXPECT_FALSE(loader.loaded());
        EXPECT_NE(loader.error().find(c.error), std::string::npos) << loader.error();
    }
    // A refused load leaves the loader usable.
    EXPECT_TRUE(loader.load(FIXTURE_PACKAGE, &sim.api())) << loader.error();
}

}  // namespace
