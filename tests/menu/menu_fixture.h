// A room visit with the table controller, and the ways to reach its menu, the rules help, the skin chooser,
// the festival pop-up and the win-streak widget.
#pragma once
#include <string>
#include <vector>

#include "Controls/CHelpForm.h"
#include "background_layer.h"
#include "game_config.h"
#include "layers/LMenu.h"
#include "table/table_fixture.h"
#include "winning_streak.h"

namespace menu_test {

using nlohmann::json;
using table_test::user;

class MenuTest : public table_test::TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        setClock(2026, 12, 31, 20, 0, 0);
    }
    // Local time at UTC+8.
    static void setClock(int y, int mo, int d, int h, int mi, int s) {
        auto& c = eng::clock();
        c.setTimeZoneOffset(8 * 3600);
        c.set(static_cast<double>(c.fromLocal(y, mo, d, h, mi, s)));
    }
    // A new visit in a new process state, for a table of cases.
    void again() {
        TearDown();
        started = false;
        SetUp();
    }
    // Starts the visit and seats the own player.
    void begin() {
        start();
        enter(0, user(1001, "自己", 0));
    }
    // A game configuration with the win-streak challenge, Monday to Sunday, 9 to 21, three rewards a day.
    void streakConfig(json extra = json::object()) {
        json body = {{"start_time", 15}, {"ws_day", 0x7F}, {"ws_start", 9}, {"ws_end", 21}, {"ws_max", 3}};
        for (auto& [k, v] : extra.items()) body[k] = v;
        msg(102, body);
    }

    LMenu* menu() const { return static_cast<LMenu*>(gl->_menu); }
    CHelpForm* help() const { return static_cast<CHelpForm*>(gl->_help_form); }
    background_layer* chooser() const { return static_cast<background_layer*>(gl->m_pSetBackgroundLayer); }
    winning_streak* streak() const { return menu()->layer_winning_streak; }
    eng::Node* popup() const { return gl->m_pBuyBackground; }
    template <class T = eng::Node>
    T* find(eng::Node* in, const std::string& name) const {
        return in ? eng::cast<T>(in->findByName(name)) : nullptr;
    }
    // Taps the node when the whole chain up to the scene shows.
    void tapShown(eng::Node* n) {
        ASSERT_NE(n, nullptr);
        for (auto* p = n; p; p = p->getParent()) ASSERT_TRUE(p->isVisible()) << p->getName();
        tap(n);
    }
    // Click sounds, the game's or the frame's.
    static size_t clicks() {
        size_t n = 0;
        for (const auto& c : eng::AudioEngine::instance().calls())
            if (c.fn == "playEffect" && c.path.ends_with("click.mp3")) ++n;
        return n;
    }
    std::string stored(const std::string& key) const {
        auto& s = host->configStore();
        auto it = s.find(key);
        return it == s.end() ? "" : it->second;
    }
    std::string texture(eng::Node* n) const {
        auto* img = eng::cast<eng::ImageView>(n);
        return img ? img->texture().name : "";
    }
    std::string text(eng::Node* n) const {
        if (auto* t = eng::cast<eng::Text>(n)) return t->getString();
        if (auto* b = eng::cast<eng::TextBMFont>(n)) return b->getString();
        return "";
    }
};

}  // namespace menu_test
