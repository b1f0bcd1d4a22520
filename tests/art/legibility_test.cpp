// Words on the table stay readable where the art lies over them: panels that carry words are opaque inside,
// and where a picture stands over or next to a label in the bundled scenarios' frames, the picture's drawn
// pixels keep off the label's box.
#include <gtest/gtest.h>

#include <cairo.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "art_fixture.h"
#include "eng/resources.h"
#include "player.h"

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

const fs::path kArt = art_test::art_dir() / "225";

// A rectangle in screen points, y up, as the node tree gives boxes.
struct Rect {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool meets(const Rect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};
std::ostream& operator<<(std::ostream& os, const Rect& r) {
    return os << "[" << r.x0 << ".." << r.x1 << " x " << r.y0 << ".." << r.y1 << "]";
}

// A picture as the generator drew it: a sheet frame (sheet given) or an image file.
struct Picture {
    const char* sheet;  // nullptr: name is a file path
    const char* name;
};

// The pixels of a picture, read from the drawn art; alpha by row and column.
class Pixels {
public:
    explicit Pixels(const Picture& p) {
        std::string file = (kArt / p.name).string();
        int x = 0, y = 0, w = -1, h = -1;
        if (p.sheet) {
            eng::resetResources();
            auto& fu = eng::FileUtils::instance();
            fu.setRoot(kArt.string());
            fu.setSearchPaths({kArt.string()});
            auto& frames = eng::SpriteFrameCache::instance();
            frames.addSpriteFramesWithFile(p.sheet);
            const eng::SpriteFrame* f = frames.heldFrame(p.name);
            if (!f) return;
            file = f->textureFile.str();
            x = int(f->rect.origin.x), y = int(f->rect.origin.y);
            w = int(f->rect.size.width), h = int(f->rect.size.height);
            eng::resetResources();
        }
        cairo_surface_t* s = cairo_image_surface_create_from_png(file.c_str());
        if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
            if (w < 0) w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
            const unsigned char* data = cairo_image_surface_get_data(s);
            const int stride = cairo_image_surface_get_stride(s);
            _w = w, _h = h;
            _alpha.resize(size_t(w) * h);
            for (int r = 0; r < h; ++r)
                for (int c = 0; c < w; ++c)
                    _alpha[size_t(r) * w + c] = data[size_t(y + r) * stride + size_t(x + c) * 4 + 3];
        }
        cairo_surface_destroy(s);
    }
    bool loaded() const { return _w > 0 && _h > 0; }
    int w() const { return _w; }
    int h() const { return _h; }
    int alpha(int col, int row) const { return _alpha[size_t(row) * _w + col]; }
    // How many drawn pixels (alpha above a trace) fall into the area when the picture fills the node's box.
    int inkIn(const Rect& box, const Rect& area) const {
        const double sx = (box.x1 - box.x0) / _w, sy = (box.y1 - box.y0) / _h;
        int n = 0;
        for (int r = 0; r < _h; ++r)
            for (int c = 0; c < _w; ++c) {
                const double x = box.x0 + (c + 0.5) * sx, y = box.y1 - (r + 0.5) * sy;
                if (alpha(c, r) > 12 && x > area.x0 && x < area.x1 && y > area.y0 && y < area.y1) ++n;
            }
        return n;
    }

private:
    int _w = 0, _h = 0;
    std::vector<unsigned char> _alpha;
};

TEST(Legibility, PanelsThatCarryWordsAreOpaqueInside) {
    // radius: the rounded corner, whose outside is left clear; inside the panel's straight bands every pixel
    // must cover what lies below.
    struct Case {
        Picture p;
        int radius;
    };
    const Case cases[] = {
        {{"pelmoramajiang/image/finish_layer.plist", "win_bg.png"}, 30},
        {{"pelmoramajiang/image/finish_layer.plist", "lose_bg.png"}, 30},
        {{"frame/image/frame_task_win/frame_task.plist", "frame_task_item_bg1.png"}, 12},
        {{"frame/image/frame_task_win/frame_task.plist", "frame_task_item_bg2.png"}, 12},
        {{"layout3d/plist/cards.plist", "btn_handle_handle_bg.png"}, 40},
        {{"layout3d/plist/cards.plist", "btn_handle_bg_hint.png"}, 30},
        {{"layout3d/plist/cards.plist", "ting_hint.png"}, 24},
        {{"pelmoramajiang/image/common.plist", "ls_tips.png"}, 22},
        {{"pelmoramajiang/image/common.plist", "time_bg.png"}, 12},
        {{"pelmoramajiang/image/common.plist", "menu_show.png"}, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.p.name);
        Pixels px(c.p);
        ASSERT_TRUE(px.loaded());
        const int edge = 4, r = c.radius;
        int clear = 0;
        for (int row = edge; row < px.h() - edge; ++row)
            for (int col = edge; col < px.w() - edge; ++col) {
                const bool band = (col >= r && col < px.w() - r) || (row >= r && row < px.h() - r);
                if (band && px.alpha(col, row) < 255) ++clear;
            }
        EXPECT_EQ(clear, 0) << "pixels that let the table show through";
    }
}

// The node tree as the checks see it, by the dump steps of a play.
class Frames {
public:
    // Plays a bundled scenario with a dump after each of its snapshots.
    explicit Frames(const std::string& scenario) {
        _out = fs::temp_directory_path() / ("legibility_" + std::to_string(getpid()) + "_" + scenario);
        fs::remove_all(_out);
        fs::create_directories(_out);
        std::ifstream in(fs::path(MJ_SOURCE_DIR) / "scenarios" / (scenario + ".jsonl"));
        std::ofstream copy(_out / "play.jsonl");
        for (std::string line; std::getline(in, line);) {
            copy << line << "\n";
            auto step = json::parse(line, nullptr, false);
            if (step.is_object() && step.contains("snapshot"))
                copy << json{{"dump", step["snapshot"]}}.dump() << "\n";
        }
        copy.close();
        room::Options opt;
        opt.scenario = (_out / "play.jsonl").string();
        opt.out = (_out / "out").string();
        room::Player player(opt);
        _played = player.play();
    }
    ~Frames() { fs::remove_all(_out); }
    bool played() const { return _played; }

    // The box of the topmost visible node whose path ends with the names given ("a/b": b under a).
    std::optional<Rect> box(const std::string& frame, const std::string& path) {
        const json& tree = dump(frame);
        std::vector<std::string> want;
        std::stringstream ss(path);
        for (std::string n; std::getline(ss, n, '/');) want.push_back(n);
        std::optional<Rect> found;
        std::vector<std::string> trail;
        find(tree, want, trail, found);
        return found;
    }

private:
    const json& dump(const std::string& frame) {
        auto it = _dumps.find(frame);
        if (it != _dumps.end()) return it->second;
        std::ifstream in(_out / "out" / (frame + ".json"));
        std::stringstream s;
        s << in.rdbuf();
        return _dumps[frame] = json::parse(s.str(), nullptr, false);
    }
    static bool endsWith(const std::vector<std::string>& trail, const std::vector<std::string>& want) {
        // Each wanted name a descendant of the one before, the last one the node itself.
        if (trail.empty() || trail.back() != want.back()) return false;
        size_t k = want.size() - 1;
        for (size_t i = trail.size() - 1; i-- > 0 && k > 0;)
            if (trail[i] == want[k - 1]) --k;
        return k == 0;
    }
    static void find(const json& n, const std::vector<std::string>& want, std::vector<std::string>& trail,
                     std::optional<Rect>& found) {
        if (!n.is_object()) return;
        trail.push_back(n.value("name", ""));
        if (n.value("visible", false) && endsWith(trail, want) && n.contains("box")) {
            const auto& b = n["box"];
            const double x = b[0], y = b[1], w = b[2], h = b[3];
            found = Rect{x, y, x + w, y + h};  // later in draw order: on top
        }
        if (n.contains("children"))
            for (const auto& c : n["children"]) find(c, want, trail, found);
        trail.pop_back();
    }

    fs::path _out;
    bool _played = false;
    std::map<std::string, json> _dumps;
};

TEST(Legibility, PicturesOverTheTableKeepOffTheWordsBesideThem) {
    struct Case {
        const char* scenario;
        const char* frame;      // the snapshot
        const char* picture;    // the node showing the picture
        Picture drawn;          // what it shows
        const char* words;      // the label its pixels keep off
    };
    const char* const common = "pelmoramajiang/image/common.plist";
    const Case cases[] = {
        // The default logo stands on the clock's centre, above the clock.
        {"hand", "07_peng_offer", "game_logo", {common, "logo_1.png"}, "_clock/label"},
        {"hand", "07_peng_offer", "game_logo", {common, "logo_1.png"}, "_clock"},
        // A festival logo stands between the top seat's name and the clock.
        {"menu", "table_skin_2", "game_logo", {common, "logo_2.png"}, "_user_heads[4]/_AR_player_name_label"},
        {"menu", "streak_window", "game_logo", {common, "logo_3.png"}, "_user_heads[4]/_AR_player_name_label"},
        // The top seat's ready tag stands under its name.
        {"hand", "02_ready", "_ready_ani[4]", {nullptr, "pelmoramajiang/image/animation/dh_zbz_ready.png"},
         "_user_heads[4]/_AR_player_name_label"},
        // The fee note stands on its icon beside the base line.
        {"hand", "13_settlement", "_hint_taifei", {"frame/image/frame_finish_base/frame_taifei.plist",
                                                   "frame_taifei_hint_2.png"}, "_difen_label"},
        // In a hand the oracle button stands just above the own seat head.
        {"services", "hand", "_btn_qiu_qian", {nullptr, "frame/image/other/btn_qiuqian_3.png"},
         "_user_heads[2]/_head_fg"},
    };
    std::map<std::string, std::unique_ptr<Frames>> plays;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.scenario) + " " + c.frame + ": " + c.drawn.name + " by " + c.words);
        auto& play = plays[c.scenario];
        if (!play) play = std::make_unique<Frames>(c.scenario);
        ASSERT_TRUE(play->played());
        auto at = play->box(c.frame, c.picture), words = play->box(c.frame, c.words);
        ASSERT_TRUE(at && words) << "node not shown";
        Pixels px(c.drawn);
        ASSERT_TRUE(px.loaded());
        EXPECT_EQ(px.inkIn(*at, *words), 0) << "drawn over " << *words << " from " << *at;
    }

    // Two labels side by side: the win-streak line and its time label; the relief notice's count-down line
    // inside its page, off the panel's rim.
    Frames& menu = *plays["menu"];
    auto line = menu.box("streak_window", "label_lian_sheng_count"),
         time = menu.box("streak_window", "label_lian_sheng_time");
    ASSERT_TRUE(line && time);
    EXPECT_FALSE(line->meets(*time)) << *line << " runs into " << *time;

    Frames relief("frame_services");
    ASSERT_TRUE(relief.played());
    auto panel = relief.box("relief", "frame_relief_hint/_bg"), count = relief.box("relief", "_label_close_tips");
    ASSERT_TRUE(panel && count);
    const double rim = 16;  // the rim and the page's inner line
    EXPECT_GE(count->y0, panel->y0 + rim) << *count << " on the rim of " << *panel;
    EXPECT_LE(count->y1, panel->y1 - rim) << *count << " on the rim of " << *panel;
}

}  // namespace
