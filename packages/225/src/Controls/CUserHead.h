// The table's seat head: the frame's avatar group plus the game's gold plate, name, offline and banker marks
// and the radial ready ring.
#pragma once
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "uilayer/frame_user_head.h"

class UILabelEx2;

// The constructor builds the parts, apart from the name label and banker logos, which appear on
// first use.
class CUserHead : public frame_user_head {
public:
    CUserHead();
    static eng::Ref<CUserHead> create();

    void init() override;
    void setUserData(long long param_user_id, const nlohmann::json& param_data, int view_id);
    void showName(bool bool_show);
    void showLeft();
    void hideLeft();
    // A time of 0 or less hides the ring; a total of 0 shows it full.
    void showReadyTimer(double param_time, double param_all_time = 0);
    void showBanker(int dirc);
    void hideBanker();
    void showRunScroeAni(bool bool_ani);
    void showRunScroe(bool bool_show);
    void showHead();
    void hideHead();
    void player_head_ani(eng::Vec2 end_pos, float end_scale, float ani_time);
    void clearData();

    long long playerId() const { return _player_id; }
    const std::optional<std::string>& userName() const { return _user_name; }
    int viewId() const { return _view_id; }

    // The pointers below do not own their nodes; the node tree does, so they are valid only while
    // the nodes stay attached.
    eng::Widget* _user_face = nullptr;
    eng::ImageView* _user_status_type = nullptr;
    eng::ImageView* _score_bg = nullptr;
    eng::TextBMFont* _score_label = nullptr;
    eng::ProgressTimer* _timer = nullptr;
    // Null until the first showName.
    UILabelEx2* _AR_player_name_label = nullptr;
    // Null, like its right twin, until the first showBanker.
    eng::ImageView* _banker_logo_left = nullptr;
    eng::ImageView* _banker_logo_right = nullptr;
    eng::TextBMFont* _flower_num_label = nullptr;
    eng::TextBMFont* _run_score = nullptr;

private:
    long long _player_id = 0;
    // Empty until setUserData has run, then set even if the data has no nickname.
    std::optional<std::string> _user_name;
    std::optional<std::string> _name_label_for;  // the name the label was last fitted to
    int _view_id = 0;
    // Keeps a repeated init from building this class's parts twice.
    bool _own_inited = false;
};
