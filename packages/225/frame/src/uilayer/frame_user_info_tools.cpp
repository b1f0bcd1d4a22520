/*
 * Turns raw player records into what the cards display and wires them to user data updates. Field
 * readers accept loosely typed JSON and fall back to none, 0 or empty text, so read_player_fields
 * can fill a card from a damaged record. Listeners are tied to an Alive token, and fresh_record
 * decides whether an update concerns the card's player.
 */
#include "uilayer/frame_user_info_tools.h"

#include <cmath>
#include <limits>

#include "eng/director.h"
#include "frame_const.h"
#include "frame_logic.h"
#include "frame_tools.h"
#include "tools/frame_json.h"
#include "host/script.h"
#include "host/widgets.h"

namespace frame_user_info_tools {

long long win_rate(long long wins, long long losses, long long draws) {
    // Widening the first operand makes the whole sum 128 bits wide, so huge counts cannot overflow
    // it. 2 wins and 1 loss give 200 / 3 = 66.
    const __int128 games = static_cast<__int128>(wins) + losses + draws;
    if (games <= 0) return 0;
    return static_cast<long long>(static_cast<__int128>(100) * wins / games);
}

std::string win_rate_text(long long wins, long long losses, long long draws) {
    return "胜率:" + std::to_string(win_rate(wins, losses, draws)) + "%";
}

std::string record_text(long long wins, long long losses, long long draws) {
    return "战绩:" + std::to_string(wins) + "胜/" + std::to_string(losses) + "负/" + std::to_string(draws) + "平";
}

// Negative values fall under the first case and stay whole. 12350 gives 123 + 1 tenths, "12.4K";
// 1005 gives 100 + 1 hundredths, "1.01K", where the padding zero matters; 9999 rounds to "10.00K"
// and keeps two decimals.
std::string k_text(long long value) {
    if (value < 1000) return std::to_string(value);
    if (value >= 10000) {
        // Tenths of a thousand, rounded half up without overflow.
        const long long tenths = value / 100 + (value % 100 >= 50 ? 1 : 0);
        return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + "K";
    }
    const long long hundredths = value / 10 + (value % 10 >= 5 ? 1 : 0);
    const long long frac = hundredths % 100;
    return std::to_string(hundredths / 100) + "." + (frac < 10 ? "0" : "") + std::to_string(frac) + "K";
}

std::optional<long long> int_field(const json& record, const char* key) {
    if (!record.is_object()) return std::nullopt;
    auto it = record.find(key);
    if (it == record.end()) return std::nullopt;
    const json& v = *it;
    // nlohmann counts unsigned values as integers too, so they are kept out here and range-checked
    // below.
    if (v.is_number_integer() && !v.is_number_unsigned()) return v.get<long long>();
    if (v.is_number_unsigned()) {
        auto u = v.get<unsigned long long>();
        if (u > static_cast<unsigned long long>(std::numeric_limits<long long>::max())) return std::nullopt;
        return static_cast<long long>(u);
    }
    if (v.is_number_float()) {
        double d = v.get<double>();
        // Up to 9e15 a double holds every whole number exactly, so the cast loses nothing; NaN and
        // infinity stop at the first test.
        if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 9e15) return std::nullopt;
        return static_cast<long long>(d);
    }
    if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        if (s.empty()) return std::nullopt;
        try {
            size_t used = 0;
            long long r = std::stoll(s, &used);
            // stoll stops at the first foreign character, so "12abc" fails this length test; text
            // without a number or out of range throws and ends as none.
            if (used == s.size()) return r;
        } catch (...) {
        }
    }
    return std::nullopt;
}

long long int_or(const json& record, const char* key, long long def) { return int_field(record, key).value_or(def); }

std::string str_or(const json& record, const char* key) {
    if (!record.is_object()) return {};
    auto it = record.find(key);
    return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::optional<std::string> head_frame_file(const json& record) {
    auto id = int_field(record, "head_frame");
    // Keeps the + 3000 below from overflowing. Id 12 gives prop_3012.png.
    if (!id || *id > std::numeric_limits<long long>::max() - 3000) return std::nullopt;
    return "../5000/prop_" + std::to_string(*id + 3000) + ".png";
}

long long other_noble_end_time(long long master_right) {
    // Taken from the clock at each call, so the end stays ahead as long as it is reloaded.
    if (master_right & MASTER_RIGHT_MASK::UMR_MASK_NOBLE_ACTIVATED) return eng::clock().nowSeconds() + 1000000;
    return 0;
}

bool vip_active(long long end_time) { return end_time >= eng::clock().nowSeconds(); }

std::string vip_frame(long long level, long long end_time) {
    return (vip_active(end_time) ? "frame_userinfo_vip" : "frame_userinfo_unable_vip") + std::to_string(level) + ".png";
}

eng::Ref<eng::Widget> make_head(host::UICustomImage** host_head) {
    // Cleared first so that the caller sees null on the fallback path. The pointer does not own
    // the widget; the returned Ref does.
    if (host_head) *host_head = nullptr;
    if (script::host_bound()) {
        auto& api = script::api();
        if (api.UICustomImage)
            if (auto w = api.UICustomImage()) {
                if (host_head) *host_head = w.get();
                return eng::Ref<eng::Widget>(w.get());
            }
    }
    return eng::Ref<eng::Widget>(eng::ImageView::create().get());
}

void set_head(eng::Widget* head, float w, float h, long long user_id, long long face_id, long long sex) {
    if (!head) return;
    if (auto* img = dynamic_cast<host::UICustomImage*>(head))
        img->set_head(w, h, user_id, static_cast<int>(face_id), static_cast<int>(sex));
    else
        head->setContentSize({w, h});
}

// Both branches set the visibility again, so a frame hidden for one record comes back for the
// next.
void show_head_frame(eng::ImageView* head_bg, const std::optional<std::string>& frame) {
    if (!head_bg) return;
    if (frame_logic::is_show_head_frame() > 0) {
        head_bg->setVisible(frame.has_value());
        if (frame) head_bg->loadTexture(*frame);
    } else {
        head_bg->loadTexture("frame_userinfo_head_bg.png", eng::TextureResType::PLIST);
        head_bg->setVisible(true);
    }
}

eng::Ref<eng::Text> left_label(const char* name, float size, eng::Vec2 at) {
    auto l = eng::Text::create("", "", size);
    l->setName(name);
    l->setAnchorPoint({0, 0.5f});
    l->setPosition(at);
    return l;
}

void click() { frame_tools::playEffect(kClick); }

int listen_user_data(const Alive& alive, std::function<void(long long)> on_update) {
    return frame_tools::add_event_listen("update_user_data",
                                         [alive, on_update = std::move(on_update)](const json& data, const json&) {
                                             // Tested before on_update runs, since that may hold a
                                             // pointer to a card already gone.
                                             if (!*alive) return -1;
                                             on_update(frame_json::as_int(data, 0));
                                             return 0;
                                         });
}

void stop_listen_user_data(int& listen_id) {
    // A negative id means no listener, so a second call removes nothing.
    if (listen_id >= 0) frame_tools::delete_event_listen("update_user_data", listen_id);
    listen_id = -1;
}

std::optional<json> fresh_record(long long own, long long user_id) {
    if (own == 0) return std::nullopt;
    // For own = 42, updates about 42 or -1 fetch the record and one about 7 does not.
    if (user_id != own && user_id != -1) return std::nullopt;
    return frame_logic::get_user_data_with_userid(own);
}

// Overwrites every field but the listener id, so rereading a record leaves the registration alone.
void PlayerFields::read_player_fields(const json& r) {
    m_userid = int_or(r, "user_id");
    m_face_id = int_or(r, "face_id");
    m_face_frame = head_frame_file(r);
    m_vip = int_or(r, "member");
    m_str_name = str_or(r, "nickname");
    m_win_count = int_or(r, "win_count");
    m_lose_count = int_or(r, "lose_count");
    m_draw_count = int_or(r, "draw_count");
    m_sex = int_or(r, "sex");
    m_master_right = int_or(r, "master_right");
}

}  // namespace frame_user_info_tools
