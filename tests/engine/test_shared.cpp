// Values shared by counted copies: each copy keeps the value alive, the last one frees it exactly once.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "eng/shared.h"
#include "eng/shared_string.h"

namespace {

struct Counted {
    int* alive;
    explicit Counted(int* a) : alive(a) { ++*alive; }
    Counted(const Counted& o) : alive(o.alive) { ++*alive; }
    ~Counted() { --*alive; }
};

TEST(Shared, TheLastCopyFreesTheValueOnce) {
    int alive = 0;
    {
        auto a = eng::Shared<Counted>::make(&alive);
        EXPECT_EQ(alive, 1);
        eng::Shared<Counted> b = a, c;
        c = b;
        eng::Shared<Counted>& self = c;
        c = self;  // assigning a copy to itself keeps it
        c = std::move(self);
        EXPECT_TRUE(c == a);
        EXPECT_EQ(c.get(), a.get());
        a.reset();
        b = nullptr;
        EXPECT_FALSE(a);
        EXPECT_EQ(alive, 1);  // c still holds it
        eng::Shared<Counted> d = std::move(c);
        EXPECT_FALSE(c);
        EXPECT_EQ(alive, 1);
        d = eng::Shared<Counted>::make(&alive);  // replacing the last copy frees the old value
        EXPECT_EQ(alive, 1);
    }
    EXPECT_EQ(alive, 0);
}

TEST(Shared, TextsCompareByContentAndShareOneBuffer) {
    const eng::SharedString a(std::string("tiles.png")), b(std::string("tiles.png")), none;
    eng::SharedString c = a;
    EXPECT_EQ(c.c_str(), a.c_str());  // one buffer
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(none.str(), "");
    c = none;
    EXPECT_TRUE(c.empty());
    EXPECT_EQ(a.str(), "tiles.png");
}

}  // namespace
