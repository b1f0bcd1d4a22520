// The table controller: the game's top object. The frame shell makes it through make_game_layer(), hands it
// the game layer and the window size in init, and passes it every game message, user event, chat and gift
// notice and the back key. It builds the table and keeps every widget of the game; those widgets reach it
// through game_data::instance().m_game_layer.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "eng/armature.h"
#include "eng/widgets.h"
#include "game_layer_base.h"

class CUserHead;
class CTableDice;
class CLeftCount;
class CPhoneInfo;
class LGameDetailEnd;
class LCards;
class CSelfHandCard3D;
struct chat_seat;
struct user_info_seat;

class game_layer : public game_layer_base {
public:
    using json = nlohmann::json;
    using TouchType = eng::Widget::TouchEventType;

    // What a controller button does when released.
    enum class BtnIndex { Chat, card_record, Ready, Grade, Change, Invite, Back, ShowTingTips, ShowEnd };

    game_layer();
    static eng::Ref<game_layer> create();

    // -- the contract --
    void init(eng::Node* layout, eng::Size visibleSize) override;
    void destroy() override;
    void on_game_message(int id, const std::string& data) override;
    void on_game_user_enter(long long userid, int chairid, int look) override;
    void on_game_user_left(long long userid, int chairid, int look) override;
    void on_game_user_status(long long userid, int chairid, int look, int offline) override;
    void on_game_user_score(long long userid, int chairid, int look) override;
    void on_game_user_chat(long long userid, int chair, int chat_id) override;
    void on_game_send_gift(int from_chair, int to_chair, int gift_index, int count) override;
    void on_click_back() override;

    // -- building (init's steps) --
    void initBackGround();
    void init3DTabel();
    void initAboutBtn();
    void initAboutMenu();
    void initHelpForm();
    void initPhoneInfo();
    void initUserHeads();
    void initDice();
    void initHandCards();
    void initCardRecorderCtrl();
    void initLeftCount();
    void initGift();
    void initUserBackground();
    void initBuyBackgroundLayer(eng::Size size);

    // -- operations other widgets call --
    void showTingDeatilBtn(bool bool_show);
    void showResultBtn(bool bool_show);
    // Both present: the playing layout; either missing: the waiting layout.
    void initChatMessageAlter(const std::optional<std::array<eng::Vec2, 5>>& word_pos = std::nullopt,
                              const std::optional<std::array<eng::Vec2, 5>>& emj_pos = std::nullopt);
    void initOtherUserinfoPos(bool playing = false);
    // What those two hand to the frame, in screen points: the four chat entries of a layout, the eight gift
    // points (playing heads 1-4, waiting heads 5-8), and the pop-up entries by chair.
    std::vector<chat_seat> chatPlayEntries(const std::optional<std::array<eng::Vec2, 5>>& word_pos) const;
    std::vector<eng::Vec2> giftPosList() const;
    std::vector<user_info_seat> otherUserInfoList(bool playing) const;
    void play_liujiu();
    void showFinishGradeBtn();
    void showHelp();
    void SetCardRecorderVisible(bool flag);
    void updateBackground();
    void saveBackgroundIndex();
    void showSetBackgroundLayer(bool show = true);
    void show_win_streak(bool show = true);
    int getBackgroundIndex();
    // Seams of the menu, the backgrounds and the win-streak widgets; they act once those widgets exist.
    void closeMenu();
    void checkFestival();
    void on_event_buy_festival_bg(const json& body);
    void on_event_festival_status(const json& body);
    void on_event_WIN_STREAK(const json& body);
    void on_event_WIN_STREAK_COUNT(const json& body);
    void on_event_WIN_STREAK_HINT(const json& body);
    // The game's own gift flight between two table points; plays once the gift player exists.
    void playTableGift(eng::Vec2 from, eng::Vec2 to, int gift_id, int count);

    // -- seats and the ready flow --
    void tableEvent(eng::Widget* sender, TouchType type);
    void btnEvent(eng::Widget* sender, TouchType type);
    void setOverReadyTime(double timer_len, bool show_table_time);
    void scheduleTimer(float dt);
    void stopReadyTimer();
    bool isReadyTimerRunning() const { return _time_schedule; }
    void showOtherPlayersReadyTimer(int view_id, int time_length);
    void showReadyAni(int view);
    eng::Armature* readyAni(int view) const { return view >= 1 && view <= 4 ? _ready_ani[view] : nullptr; }
    void showReadyMsg(bool bool_show);
    void updateReadyStatus();
    void hideReadyAni(std::optional<int> view = std::nullopt);
    void playerLeftAni(eng::Vec2 pos);
    void on_btn_changetable();
    void showDownHandCards();
    // Back to the waiting layout after a hand (ready button, settlement's continue and change).
    void backToWaitingLayout();
    // The table buttons after a hand (back key over the settlement, settlement's close).
    void restoreTableButtons();

    // -- messages --
    void dealGameEvent(int param_id, const json& param_data);
    void on_event_game_start(const json& body);
    void on_event_game_config(const json& body);
    void on_event_game_info(const json& body);
    void on_event_banker_id(const json& body);
    void on_event_cai_shen(const json& body);
    void on_event_hand_cards(const json& body);
    void on_event_catch_card(const json& body);
    void on_event_trust(const json& body);
    void on_event_timer_data(const json& body);
    void on_event_finish_info(const json& body);
    void on_event_gift(const json& body);
    void on_event_game_tip(const json& body);
    void on_event_dismiss(const json& body);
    void on_event_robot_cards(const json& body);
    void setTimerData(std::optional<int> param_left_time, int param_view_id);
    void clearData();

    // "底分：" and the base, in 万 from 100000 on (rounded to the hundredth, trailing ".00" dropped).
    static std::string baseScoreText(long long base);
    // The inning label: curr/total while free with curr above 0, else curr+1/total.
    static std::string inningText(int curr, int total, bool is_free);

    // -- the cards layer seam: every call into LCards goes through these --
    void cardsDealGameEvent(int id, const json& body);
    void cardsShowLayer();
    void cardsHideLayer();
    void cardsSetCaiShenValue(int value);
    void cardsShowTingTipsDetail(bool show);
    void cardsStopActions();
    void cardsDestroy();
    std::vector<int> cardsDownCardValues() const;
    std::vector<int> cardsSortDownHandCards(const std::vector<int>& values) const;
    void cardsSetDownCardValues(const std::vector<int>& values);
    bool hasCardsLayer() const;
    eng::Node* cardsNode() const { return _cards_node; }

    // -- members (other widgets read several of them) --
    eng::Node* _layer = nullptr;
    eng::ImageView* _img_table = nullptr;
    eng::ImageView* _3d_table_layer = nullptr;
    eng::ImageView* _3d_cards_layer = nullptr;
    eng::ImageView* game_logo = nullptr;
    eng::ImageView* game_decorate = nullptr;
    eng::Text* _room_di_fen = nullptr;
    eng::Button* _btn_chat = nullptr;
    eng::Button* _btn_remain = nullptr;
    eng::Button* _btn_ready = nullptr;
    eng::Button* _btn_change_table = nullptr;
    eng::Node* _menu = nullptr;        // LMenu, when it exists
    eng::Node* _help_form = nullptr;   // CHelpForm, when it exists
    CPhoneInfo* _phone_info = nullptr;
    std::array<CUserHead*, 5> _user_heads{};  // by view 1..4
    CTableDice* _table_dice = nullptr;
    LCards* _cards_layer = nullptr;
    eng::Node* _cardRecorderCtrl = nullptr;
    CLeftCount* _left_count = nullptr;
    eng::Node* _gift_player = nullptr;
    eng::Node* m_pSetBackgroundLayer = nullptr;
    eng::Node* m_pBuyBackground = nullptr;
    int m_nSelectBackground = 0;
    eng::ImageView* _room_title = nullptr;
    eng::Text* _room_title_text = nullptr;
    LGameDetailEnd* _game_end = nullptr;
    eng::ImageView* _game_liuju = nullptr;
    CSelfHandCard3D* _card_cai_shen = nullptr;
    eng::ImageView* _cai_shen_bg = nullptr;
    eng::Button* _ting_tips_btn = nullptr;
    eng::Button* _show_result_btn = nullptr;
    eng::Button* _btn_grade = nullptr;
    eng::ImageView* _word_inning = nullptr;
    eng::TextBMFont* _label_inning = nullptr;
    std::array<eng::Armature*, 5> _ready_ani{};
    std::optional<std::array<eng::Vec2, 5>> _ready_ani_pos;
    eng::Armature* _match_ani = nullptr;
    eng::Sprite* handle_sprite = nullptr;
    int _user_count = 0;
    float screenGap = 0;
    std::array<eng::Vec2, 5> head_pos{};
    std::array<eng::Vec2, 5> head_pos_ready{};
    std::array<eng::Vec2, 5> emoji_pos{};
    std::optional<std::array<eng::Vec2, 5>> chat_pos;
    int m_seat_type = 2;
    bool _is_init_chat = false;
    json _bugle_custom;  // the bugle bar's place, built for the view size it was built for
    eng::Size _bugle_view;
    float _bugle_aw = 0;
    int _banker_viewID = 0;
    bool _time_schedule = false;
    double _time_num = 0;
    double _pass_time = 0;
    double _all_time = 0;
    json _game_grade_table;  // null until a dismissal with players
    // Win-streak settings (their widget comes later).
    int ws_day = 0, ws_start = 0, ws_end = 0, ws_max_award_count = 0, ws_award_count = 0, win_count = 0;
    eng::Node* layer_winning_streak = nullptr;

    // The ready button's picture and whether it takes touches.
    void setReadyBtnLook(const std::string& frame, bool touch);
    // The action each controller button carries.
    BtnIndex btnIndexOf(eng::Widget* btn) const;
    void setBtnIndex(eng::Widget* btn, BtnIndex index);

protected:
    ~game_layer() override;

private:
    eng::Ref<eng::Button> makeBtn(const std::string& frame, const std::string& name, BtnIndex index);
    // Shows or hides a button of the corner above the chat button, making it on first use.
    void showCornerBtn(eng::Button*& btn, const std::string& frame, const std::string& name, BtnIndex index, bool show);
public:
    eng::Vec2 tablePoint(float x, float y) const;  // table-centre point -> table-local point
    eng::Vec2 tablePoint(eng::Vec2 p) const { return tablePoint(p.x, p.y); }
    eng::Vec2 screenPoint(eng::Vec2 p) const;      // table-centre point -> screen point
    bool isFree() const;

private:
    bool isFriendRoom() const;
    void ensureEndScreen();
    void markBanker();
    void headsToPlaying();
    void computeChatPos();
    void onDiceDone();
    bool userReadyAtView(int view) const;

    eng::Node* _cards_node = nullptr;  // the cards layer as a node
    eng::Node* _timer_owner = nullptr;  // the node the ready count-down is scheduled on
    std::vector<std::pair<eng::Widget*, BtnIndex>> _btn_index;
    bool _first_message = true;
    std::string _series_code;  // the friend-room code of the last game information
    long long _time_num_us = 0, _pass_time_us = 0;
    bool _destroyed = false;
};
