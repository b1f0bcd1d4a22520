// The frame's event bus and its one-second clock.
#include <gtest/gtest.h>

#include "eng/director.h"
#include "tools/frame_event_switch.h"
#include "tools/frame_update_clock.h"

namespace {

using nlohmann::json;

TEST(FrameEventSwitch, DeliversInOrderOfRegistrationAndDropsListenersReturningMinusOne) {
    frame_event_switch bus;
    bus.init();
    std::vector<std::string> calls;
    // Builds a listener that writes "who:data:param" into calls and returns ret. The two
    // parameters are captured by copy because the listener runs after this factory has returned.
    auto listener = [&](std::string who, int ret) {
        return [&calls, who, ret](const json& data, const json& param) {
            calls.push_back(who + ":" + data.dump() + ":" + param.dump());
            return ret;
        };
    };
    // The third argument stays with the listener and comes back as param at each delivery; a
    // listener added without one gets null.
    EXPECT_EQ(bus.add_event_listen("e", listener("a", 0), "pa"), 0);
    EXPECT_EQ(bus.add_event_listen("other", listener("x", 0)), 1);  // one counter for every name
    EXPECT_EQ(bus.add_event_listen("e", listener("b", -1)), 2);
    EXPECT_EQ(bus.add_event_listen("e", listener("c", 0)), 3);

    bus.call_event("e", 7);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:7:\"pa\"", "b:7:null", "c:7:null"}));
    calls.clear();
    bus.call_event("e");
    EXPECT_EQ(calls, (std::vector<std::string>{"a:null:\"pa\"", "c:null:null"}));
    EXPECT_EQ(bus.listener_count("e"), 2u);
}

TEST(FrameEventSwitch, RemovalLooksOnlyUnderTheGivenName) {
    frame_event_switch bus;
    bus.init();
    int hits = 0;
    auto count = [&](const json&, const json&) { ++hits; return 0; };
    int id_a = bus.add_event_listen("a", count);
    bus.add_event_listen("b", count);
    // id_a is 0 and the listener under "b" has id 1, so nothing matches here and the one under "a"
    // stays.
    bus.delete_event_listen("b", id_a);  // wrong name: stays
    bus.delete_event_listen("nobody", id_a);
    bus.delete_event_listen("a", 99);
    bus.call_event("a");
    EXPECT_EQ(hits, 1);
    bus.delete_event_listen("a", id_a);
    bus.call_event("a");
    EXPECT_EQ(hits, 1);
    bus.call_event("never registered", 1);  // ignored
}

TEST(FrameEventSwitch, ListenerWithoutCallbackGoesAtFirstDelivery) {
    frame_event_switch bus;
    bus.init();
    bus.add_event_listen("e", nullptr);
    EXPECT_EQ(bus.listener_count("e"), 1u);
    bus.call_event("e");
    EXPECT_EQ(bus.listener_count("e"), 0u);
}

TEST(FrameEventSwitch, ListenerMayTouchTheBusWhileCalled) {
    frame_event_switch bus;
    bus.init();
    int later = -1;
    int calls = 0;
    bus.add_event_listen("e", [&](const json&, const json&) {
        ++calls;
        // The outer listener took id 0, so this one gets 1. The outer one then leaves by returning
        // -1; had it stayed, the second delivery would bring calls to 3.
        later = bus.add_event_listen("e", [&](const json&, const json&) { ++calls; return 0; });
        return -1;
    });
    bus.call_event("e");
    EXPECT_EQ(calls, 1);  // the listener added during the delivery waits for the next one
    bus.call_event("e");
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(later, 1);
}

class ClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The director is one shared instance, so it is reset before and after each test to keep
        // schedules from crossing over.
        eng::Director::reset();
        clock = frame_update_clock::create();
        clock->init();
    }
    void TearDown() override {
        clock = nullptr;
        eng::Director::reset();
    }
    eng::Ref<frame_update_clock> clock;
};

TEST_F(ClockTest, TicksOncePerSecondAndCatchesUpOneTickPerFrame) {
    int ticks = 0;
    EXPECT_FALSE(clock->add_callbcak(nullptr).has_value());  // registers nothing
    auto id = clock->add_callbcak([&](const json&) { ++ticks; });
    ASSERT_TRUE(id.has_value());
    // The refused null callback used up no id, so the first real one gets 1; the bus counts from
    // 0.
    EXPECT_EQ(*id, 1);
    auto& d = eng::Director::instance();
    // Seven frames make 0.875 s, short of a tick. The eighth reaches exactly 1.0, since 0.125 adds
    // up without rounding in binary.
    for (int i = 0; i < 7; ++i) d.mainLoop(0.125f);
    EXPECT_EQ(ticks, 0);
    d.mainLoop(0.125f);
    EXPECT_EQ(ticks, 1);  // first tick one second after init
    // A slow frame of 3.5 s: one tick now and one in each of the next two frames.
    struct Frame { float dt; int ticks; double timer; };
    // The ticks column is the running total. 3.5 s less one tick leaves 2.5, two empty frames
    // bring it to 1.5 and 0.5, a third has under a second left and gives no tick, and two quarters
    // fill it to 1.0, which ticks and leaves 0.
    const Frame frames[] = {{3.5f, 2, 2.5}, {0.0f, 3, 1.5}, {0.0f, 4, 0.5}, {0.0f, 4, 0.5}, {0.25f, 4, 0.75},
                            {0.25f, 5, 0.0}};
    for (const auto& f : frames) {
        d.mainLoop(f.dt);
        EXPECT_EQ(ticks, f.ticks) << f.dt;
        EXPECT_NEAR(clock->timer(), f.timer, 1e-6);
    }
}

TEST_F(ClockTest, CallbacksGetTheirParamAndCanBeDeleted) {
    std::vector<json> got;
    auto a = clock->add_callbcak([&](const json& p) { got.push_back(p); }, "first");
    auto b = clock->add_callbcak([&](const json& p) { got.push_back(p); });
    EXPECT_EQ(*b, 2);
    clock->delete_callback(std::nullopt);
    clock->delete_callback(a);
    eng::Director::instance().mainLoop(1.0f);
    // The single null comes from b, which was added without a param: deleting nullopt removed
    // nothing, and deleting a kept "first" out.
    EXPECT_EQ(got, std::vector<json>{nullptr});
    clock->destroy();
    eng::Director::instance().mainLoop(1.0f);
    EXPECT_EQ(got.size(), 1u);  // no tick after destroy
}

}  // namespace
