#include "uilayer/frame_gift_play.h"

#include <algorithm>

#include "eng/action.h"
#include "eng/armature.h"
#include "frame_tools.h"
#include "tools/frame_json.h"

namespace {
std::optional<eng::Vec2> point_of(const nlohmann::json& p) {
    if (p.is_object() && frame_json::has(p, "x") && frame_json::has(p, "y"))
        return eng::Vec2(static_cast<float>(frame_json::get_num(p, "x")), static_cast<float>(frame_json::get_num(p, "y")));
    if (p.is_array() && p.size() >= 2 && p[0].is_number() && p[1].is_number())
        return eng::Vec2(static_cast<float>(frame_json::as_num(p[0])), static_cast<float>(frame_json::as_num(p[1])));
    return std::nullopt;
}
}  // namespace

frame_gift_play::frame_gift_play() { setName("frame_gift_play"); }

void frame_gift_play::init() { gift_index = {{0, 6}, {1, 8}, {2, 2}, {3, 7}, {4, 9}}; }

void frame_gift_play::init_gift_pos(const nlohmann::json& points) {
    pos_data.clear();
    if (!points.is_array()) return;
    for (const auto& p : points) pos_data.push_back(point_of(p));
}

void frame_gift_play::init_gift_pos(const std::vector<eng::Vec2>& points) {
    pos_data.assign(points.begin(), points.end());
}

void frame_gift_play::play_gift_times(int from_id, int to_id, int gift_id, int count, float scale) {
    const int n = static_cast<int>(pos_data.size());
    if (from_id < 1 || from_id > n || to_id < 1 || to_id > n) return;
    const auto& from = pos_data[from_id - 1];
    const auto& to = pos_data[to_id - 1];
    if (!from || !to) return;
    count = std::min(count, kMaxFlights);
    for (int i = 1; i <= count; ++i) play_gift_new(*from, *to, gift_id, 0.2f * (i - 1), scale);
}

void frame_gift_play::play_gift_new(eng::Vec2 from, eng::Vec2 to, int gift_id, float delay, float scale) {
    auto it = gift_index.find(gift_id);
    if (it == gift_index.end()) return;
    const int movement = it->second;

    auto picture = eng::ImageView::create("frame/hudongbiaoqing/move_img/" + std::to_string(gift_id) + ".png");
    picture->setName("_gift_img");
    picture->setScale(scale);
    picture->setPosition(from);
    addChild(picture);
    auto burst = eng::Armature::create("hudong");
    burst->setName("_gift_ani");
    burst->setScale(scale);
    burst->setPosition(to);
    burst->setVisible(false);
    addChild(burst);

    const std::string sound = "frame/sound/gift/sound_index" + std::to_string(gift_id) + ".mp3";
    eng::Armature* b = burst.get();
    picture->runAction(eng::Sequence::create({
        eng::DelayTime::create(delay),
        eng::CallFunc::create([sound] { frame_tools::playEffect(sound); }),
        eng::MoveTo::create(0.5f, to),
        eng::DelayTime::create(0.1f),
        eng::CallFunc::create([b, movement] {
            b->getAnimation()->playWithIndex(movement);
            b->setVisible(true);
        }),
        eng::DelayTime::create(0.2f),
        eng::Hide::create(),
        eng::DelayTime::create(3),
        eng::CallFunc::create([b] { b->removeFromParent(); }),
        eng::RemoveSelf::create(),
    }));
}
