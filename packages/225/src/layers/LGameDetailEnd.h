// The settlement screen: one line per seat over the table, the title, the seconds left and the continue,
// change-table and close buttons. Shown 2 s after a win (by the cards layer) or 1.5 s after a draw.
#pragma once
#include <array>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "uilayer/frame_finish_base.h"

class CGemeEndImageLine;
class CHandledCards;
class CSelfHandCard3D;

class LGameDetailEnd : public frame_finish_base {
public:
    using json = nlohmann::json;
    using TouchType = eng::Widget::TouchEventType;
    struct Btn_Index {
        static constexpr int btn_continue = 1;
        static constexpr int btn_change = 2;
        static constexpr int btn_close = 3;
    };
    // A meld as the line draws it: (operation type, tile value).
    using Meld = std::pair<int, int>;
    static constexpr size_t kLineMelds = 4;  // a line shows no more

    LGameDetailEnd();
    ~LGameDetailEnd() override;
    static eng::Ref<LGameDetailEnd> create();

    void init() override;
    void setCaiShenValue(int value);
    void dealGameEvent(int param_id, const json& param_data);
    void showLayer();
    void hideLayer();
    void clearData();
    void setLeftTime(int seconds);
    void destory() {}
    void btnEvent(eng::Widget* param_sender, TouchType param_touchType);

    void createLineImage();
    void setNickName(int banker_id);
    void setCardData(int param_viewid, const std::vector<Meld>& param_handled, const std::vector<int>& param_hand,
                     bool winner = false);
    void setScore(int hu_id, const json& score);
    void setHuType(int hu_id, const std::vector<int>& hu_type, int pao_id, int cheng_bao_id, int fan_cheng_bao_id,
                   long long fan);
    void setEndType(int param_type);

    // "自摸 x2  清一色 x4    合计 8 倍".
    static std::string huText(const std::vector<int>& hu_type, long long fan);

    int huId() const { return _hu_id; }
    int caiShenValue() const { return _cai_shen_value; }
    const std::optional<int>& leftTime() const { return _left_time; }
    const json& gradeTable() const { return _game_grade_table; }
    bool hasGradeTable() const { return !_game_grade_table.is_null(); }
    // Reading the lines finishes their filling first.
    CGemeEndImageLine* line(int view) {
        settle();
        return view >= 1 && view <= 4 ? _line_data_img[view] : nullptr;
    }
    const std::vector<CSelfHandCard3D*>& handTiles(int view) {
        settle();
        return _hand_cards[view];
    }
    const std::vector<CHandledCards*>& meldGroups(int view) {
        settle();
        return _handled_cards[view];
    }

    eng::ImageView* _bg_img = nullptr;
    eng::ImageView* _bg_form = nullptr;
    eng::ImageView* _lose_title = nullptr;
    eng::TextBMFont* _win_title = nullptr;
    eng::ImageView* _time_bg = nullptr;
    eng::TextBMFont* _time_text_label = nullptr;
    eng::Button* _btn_continue = nullptr;
    eng::Button* _btn_change = nullptr;
    eng::Button* _btn_close = nullptr;

    std::array<eng::Vec2, 5> line_pos{};
    float _CARD_RESOURCE_WIDTH = 72;
    float _HAND_CARD_SCALE = 1;
    float _HAND_CARD_WIDTH = 72;
    float _card_width_gap = 216;
    std::array<float, 5> _handled_posx{};

protected:
    // The title and form, the seconds left, the buttons.
    int part_count() const override { return kParts + 3; }
    void make_part(int index) override;

private:
    eng::Vec2 at(float x, float y) const;  // centre-relative -> local
    void resetLines();
    // The screen's parts, then spare lines (without their faces, in their places in the hidden form), meld
    // groups and tiles off the tree, one a frame, while the screen waits hidden; each spare is taken where it
    // would have been made, so the tree keeps the same order.
    void makeSpare(float dt);
    eng::Ref<CSelfHandCard3D> takeTile();
    // scale: the own hand's first-slot scale when the line was asked for
    eng::Ref<CHandledCards> takeGroup(float scale);
    static float groupTileScale();
    // A settlement's widget work (no host call in it) waits for the frames in which the screen stays hidden,
    // one piece a frame, in the order it was asked for; anything that shows, changes or reads the lines
    // runs what is left first. A piece's data waits in the members below: a settlement settles the last one's
    // pieces before it asks for its own, so each waits at most once.
    enum class Piece : unsigned char { reset, names, cards, grade, hu };
    struct Pending {
        Piece what;
        int index;  // the record (cards) or the view (grade)
    };
    void later(Piece what, int index = 0);
    void run(const Pending& piece);
    void fillNames(int banker_id);
    void fillScores(int hu_id, const nlohmann::json& score);
    void settle();
    void fillStep(float dt);
    void showCards(int view, std::span<const Meld> melds, std::span<const int> hand, bool winner,
                   float group_scale);
    void showHu(int hu_id, const std::vector<int>& hu_type, int pao_id, int cheng_bao_id, int fan_cheng_bao_id,
                long long fan);
    // Short of gold: the table waits with its buttons; otherwise ready (or, for a change, re-seat).
    void shortOfGoldBranch(bool change_table);
    int btnIndexOf(eng::Widget* w) const;

    std::array<std::vector<CSelfHandCard3D*>, 5> _hand_cards;
    std::array<std::vector<CHandledCards*>, 5> _handled_cards;
    std::array<CGemeEndImageLine*, 5> _line_data_img{};
    std::vector<Pending> _pending;
    size_t _next_piece = 0;
    std::array<std::string, 5> _names;  // each line's name and banker mark, until their piece shows them
    std::array<bool, 5> _bankers{};
    // A record's tiles, until its piece shows them.
    struct Shown {
        int view = 0;
        std::array<Meld, kLineMelds> melds{};  // the first ones
        size_t meld_count = 0;
        std::vector<int> hand;
        bool winner = false;
        float group_scale = 1;
    };
    std::array<Shown, 4> _shown;
    std::array<long long, 5> _amounts{};  // each line's amount, until its piece shows it
    std::array<bool, 5> _grade_wins{};
    struct HuShown {
        int hu_id = 0;
        std::vector<int> hu_type;
        int pao = -1, cheng_bao = -1, fan_cheng_bao = -1;
        long long fan = 0;
    } _hu_shown;
    std::vector<eng::Ref<CGemeEndImageLine>> _spare_lines;  // without their faces, in the form, in line order
    std::vector<eng::Ref<CSelfHandCard3D>> _spare_tiles;
    std::vector<eng::Ref<CHandledCards>> _spare_groups;
    int _spares_made = 0;
    float _close_gap = 0;
    int _hu_id = 0;
    int _cai_shen_value = 0;
    json _game_grade_table;
    std::optional<int> _left_time;
    bool _own_inited = false;
};
