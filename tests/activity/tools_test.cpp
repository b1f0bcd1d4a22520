/*
 * Checks the table, JSON and number helpers on plain inputs, then the button and image builders
 * against a simulated host. The helper tests need no set-up and share no state. The builder test
 * resets the director, binds the host and builds its controls, and at the end unbinds the host and
 * resets the director again.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tool_classes/game_tools.h"

namespace {

using nlohmann::json;
using namespace activity::game_tools;

// Null alone gives an empty text but becomes nil inside a table, and an empty object and an empty
// array both give {}. The expected keys are in alphabetical order because nlohmann's json sorts
// object keys, whatever order they were given in.
TEST(ActivityGameTools, TableToStrWritesOneLine) {
    struct Case {
        json table;
        std::string text;
    } cases[] = {
        {json(), ""},
        {json::object(), "{}"},
        {json::array(), "{}"},
        {json::array({1, "a", true, 2.5}), "{1,\"a\",true,2.5}"},
        {json{{"id", 101034}, {"active", false}}, "{\"active\":false,\"id\":101034}"},
        {json{{"list", json::array({json{{"k", "v"}}, 3})}}, "{\"list\":{{\"k\":\"v\"},3}}"},
        {json{{"n", nullptr}}, "{\"n\":nil}"},
    };
    for (const auto& c : cases) EXPECT_EQ(TableToStr(c.table), c.text) << c.table;
}

TEST(ActivityGameTools, DecodeNeverThrows) {
    EXPECT_EQ(decode(""), json::object());
    EXPECT_EQ(decode("{not json"), json::object());
    EXPECT_EQ(decode("[1,2]"), json::array({1, 2}));
    // A bare empty string encodes to nothing, not to a pair of quotes.
    EXPECT_EQ(encode(json("")), "");
    // Bytes that are not UTF-8 (a GBK nickname) are replaced, not thrown on.
    EXPECT_NO_THROW(encode(json{{"nickname", std::string("\xc4\xe3\xba", 3)}}));
}

TEST(ActivityGameTools, IntFieldTakesOnlyNumbersInRange) {
    json rec = {{"a", 5}, {"b", "5"}, {"c", 1e300}, {"d", 7.9}, {"e", 18446744073709551615ull}, {"f", nullptr}};
    EXPECT_EQ(int_field(rec, "a", -1), 5);
    EXPECT_EQ(int_field(rec, "b", -1), -1);
    EXPECT_EQ(int_field(rec, "c", -1), -1);
    EXPECT_EQ(int_field(rec, "d", -1), 7);
    // The fallback is 0 here because 2^64 - 1 cast to a signed type gives -1, which could not be
    // told from a fallback of -1.
    EXPECT_EQ(int_field(rec, "e", 0), 0);  // not wrapped to -1
    EXPECT_EQ(int_field(rec, "f", -1), -1);
    EXPECT_EQ(int_field(rec, "missing", -1), -1);
    EXPECT_EQ(int_field(json::array({1}), "a", -1), -1);
}

}  // namespace

#include "eng/director.h"
#include "host/script.h"
#include "host/sim_host.h"
#include "tool_classes/control_tools.h"

namespace {

namespace ct = activity::control_tools;

TEST(ActivityControlTools, ButtonImagesByOptions) {
    eng::Director::reset();
    host::SimHost sim;
    script::bind_host(&sim.api());
    struct Case {
        const char* name;
        ct::BtnOptions options;
        bool hostOffersSmall;
        const char *kind, *normal, *pressed, *disabled;
    } cases[] = {
        {"normal and pressed", {.normal = "n.png", .pressed = "p.png"}, true, "Button", "n.png", "n.png", "p.png"},
        // The engine shows the normal image for a look that has none.
        {"normal alone", {.normal = "n.png"}, true, "Button", "n.png", "n.png", "n.png"},
        {"small", {.normal = "n.png", .pressed = "p.png", .small = true}, true, "UIButtonExSmall", "n.png", "n.png",
         "p.png"},
        {"small, host without one", {.normal = "n.png", .pressed = "p.png", .small = true}, false, "Button", "n.png",
         "n.png", "p.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one host, so each sets the small button's presence itself and does not
        // rely on the case before.
        if (c.hostOffersSmall) sim.restore("UIButtonExSmall");
        else sim.remove("UIButtonExSmall");
        auto btn = ct::newBtn(c.options);
        EXPECT_STREQ(btn->kind(), c.kind);
        EXPECT_EQ(btn->normalTexture().name, c.normal);
        EXPECT_EQ(btn->pressedTexture().name, c.pressed);
        // The picture given as pressed is expected here, while the pressed texture equals the
        // normal one.
        EXPECT_EQ(btn->disabledTexture().name, c.disabled);
    }
    auto sized = ct::newBtn({.normal = "n.png", .size = eng::Size(30, 20), .scale = 2.f});
    EXPECT_TRUE(sized->isScale9Enabled());
    // The scale does not change the content size: 30 by 20 at scale 2 still reports 30 by 20.
    EXPECT_EQ(sized->getContentSize(), eng::Size(30, 20));
    EXPECT_EQ(sized->getScale(), 2.f);

    auto img = ct::newImg({.size = eng::Size(10, 10), .opacity = 100});
    EXPECT_TRUE(img->isScale9Enabled());
    EXPECT_EQ(img->getContentSize(), eng::Size(10, 10));
    EXPECT_EQ(img->getOpacity(), 100);
    EXPECT_TRUE(img->texture().name.empty());
    // The bound pointer leads into the local sim, so it is cleared before sim goes out of scope.
    script::bind_host(nullptr);
    eng::Director::reset();
}

}  // namespace
