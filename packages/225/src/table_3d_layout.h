// The room background and the table behind the tile kit, in a skin, and the wind clock with its seat lights
// and two-digit count-down. One per room visit:
//
//   auto& table = table_3d_layout::instance();
//   table.init(root, visibleSize, skin);
//
// All positions are relative to the root's origin, which the table controller puts at the screen's centre;
// k = view height / 750 scales the art.
#pragma once
#include <array>
#include <functional>
#include <optional>

#include "eng/widgets.h"

class table_3d_layout {
public:
    static table_3d_layout& instance();

    // Builds everything under root, with the clock hidden and the wind none. Skin index is 0-based.
    void init(eng::Node* root, eng::Size viewSize, int skin = 0);
    // Reloads background and tables from the skin's folder, or from "layout3d/table/" without an index.
    void updateTable(std::optional<int> skin = std::nullopt);
    void showDirectionClock(bool show);
    // Rebuilds the characters, glows and lights of the four sides for that own wind (TableFeng).
    void setSelfDirection(int wind);
    // Pulses the view's glow without end (1 s in, 1 s out).
    void lightDirection(int view);
    void turnOffAll();
    void lightLightDirection(int view);
    void turnOffAllLight();
    void showTime(bool show);
    // Shows n clamped to 0..99 with two digits; with autoRun starts the 0.1 s count-down from n.
    void setTime(int n, bool autoRun = false);
    void setTimeUpFunc(std::function<void()> fn);
    void destroy();

    // Skin folder of a 0-based index: "layout3d/table/<i+1>/".
    static std::string skinFolder(int skin);
    // The clock frame names of a side (view) for an own wind.
    static std::string windFrame(int wind, int view);   // "clock_<w>_<side>1.png"
    static std::string glowFrame(int wind, int view);   // "clock_<w>_<side>2.png"
    static std::string lightFrame(int view);            // "clock_guang<n>.png"

    eng::Size _view_size;
    eng::ImageView* _view = nullptr;
    eng::ImageView* _bg = nullptr;
    eng::ImageView* _table_old = nullptr;
    eng::ImageView* _left_table_bg = nullptr;   // its x is what the kit anchors the left seat on
    eng::ImageView* _mid_table_bg = nullptr;
    eng::ImageView* _right_table_bg = nullptr;  // likewise for the right seat
    eng::ImageView* _table = nullptr;
    eng::ImageView* _left_table_mask = nullptr;
    eng::ImageView* _right_table_mask = nullptr;
    eng::ImageView* _clock = nullptr;
    // Per view 1..4 (element 0 unused); nullptr where not made.
    std::array<eng::ImageView*, 5> zi{};
    std::array<eng::ImageView*, 5> di{};
    std::array<eng::ImageView*, 5> light{};
    eng::TextBMFont* label = nullptr;

    double _time = 0;
    bool _time_schedule = false;  // a count-down tick is running
    std::function<void()> _timeup_function;

    table_3d_layout() = default;
    ~table_3d_layout();

private:
    void tick(float dt);
    void showNumber(int n);
    eng::Ref<eng::ImageView> _view_keep;  // keeps the tick's owner alive until destroy
    bool _sheet_loaded = false;
    int _wind = 0;
};
