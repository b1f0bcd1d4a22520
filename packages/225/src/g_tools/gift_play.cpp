/*
 * Turns a gift's configuration into a sprite that runs parallel action sequences: one for sound,
 * pictures and removal, one for the movement and, if configured, one for the spin. play_gift_times
 * staggers the flights and play_gift builds each of them. All sequences of a flight begin with the
 * same delay, which keeps them in step. A bad index or configuration ends the call before a sprite
 * is made.
 */
#include "g_tools/gift_play.h"

#include <string>

#include <nlohmann/json.hpp>

#include "eng/action.h"
#include "eng/resources.h"
#include "g_tools/audio_engine.h"
#include "tools/frame_json.h"

namespace {

// Widths and heights give the picture area taken from the corner (0, 0). end_time covers all
// end_count arrival frames together, and move_turn counts full turns.
struct GiftConfig {
    float move_width = 0, move_height = 0, move_time = 0;
    bool move_rotation = false;
    float move_turn = 0;
    float end_width = 0, end_height = 0, end_time = 0;
    int end_count = 0;
};

// The gift's configuration; nothing when the file is missing, damaged or unusable.
std::optional<GiftConfig> read_config(int index) {
    std::string text = eng::FileUtils::instance().getStringFromFile("gift/" + std::to_string(index) + "/config.json");
    if (text.empty()) return std::nullopt;
    // With exceptions switched off, damaged text comes back as a discarded value, which the next
    // line turns into "no configuration".
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    using frame_json::get_num;
    GiftConfig c;
    c.move_width = static_cast<float>(get_num(j, "move_width"));
    c.move_height = static_cast<float>(get_num(j, "move_height"));
    c.move_time = static_cast<float>(get_num(j, "move_time"));
    c.move_rotation = frame_json::get_int(j, "move_rotation") == 1;
    c.move_turn = static_cast<float>(get_num(j, "move_turn"));
    c.end_width = static_cast<float>(get_num(j, "end_width"));
    c.end_height = static_cast<float>(get_num(j, "end_height"));
    c.end_time = static_cast<float>(get_num(j, "end_time"));
    // The range is checked while the count is still 64 bits wide, so the cast below cannot lose
    // anything. Refusing 0 also protects the division by end_count in play_gift.
    long long count = frame_json::get_int(j, "end_count");
    // A gift has a handful of arrival frames; a count from a damaged file must not make thousands.
    if (count <= 0 || count > 1000) return std::nullopt;
    c.end_count = static_cast<int>(count);
    if (c.move_time < 0 || c.end_time < 0) return std::nullopt;
    return c;
}

}  // namespace

gift_play::gift_play() { setName("gift_play"); }

eng::Ref<gift_play> gift_play::create(eng::Size size) {
    auto g = eng::make<gift_play>();
    g->setContentSize(size);
    return g;
}

void gift_play::play_gift_times(eng::Vec2 from, eng::Vec2 to, int gift_index, std::optional<int> count) {
    int n = count.value_or(1);
    if (n <= 0) return;
    // A count of 25 becomes 10 flights, the last one starting after 1.8 s.
    if (n > kMaxFlights) n = kMaxFlights;
    for (int i = 1; i <= n; ++i) play_gift(from, to, gift_index, i, 0.2f * static_cast<float>(i - 1));
}

void gift_play::play_gift(eng::Vec2 from, eng::Vec2 to, int gift_index, int number, float delay) {
    if (gift_index < 0 || gift_index > 4) return;
    auto cfg = read_config(gift_index);
    if (!cfg) return;
    const std::string dir = "gift/" + std::to_string(gift_index) + "/";

    auto sprite = eng::Sprite::create();
    sprite->setName("_gift[" + std::to_string(number) + "]");
    sprite->setPosition(from);
    sprite->setScale(0.8f);
    // From here the layer holds the sprite; RemoveSelf takes it out once the arrival frames are
    // done.
    addChild(sprite);

    auto flying = eng::Animation::create();
    flying->addSpriteFrameWithFile(dir + "duration.png", eng::Rect(0, 0, cfg->move_width, cfg->move_height));
    // A single frame shown for move_time makes this animation last exactly as long as the MoveTo,
    // so the arrival frames begin when the sprite reaches its target.
    flying->setDelayPerUnit(cfg->move_time);
    auto arrival = eng::Animation::create();
    for (int i = 1; i <= cfg->end_count; ++i)
        arrival->addSpriteFrameWithFile(dir + "end" + std::to_string(i) + ".png",
                                        eng::Rect(0, 0, cfg->end_width, cfg->end_height));
    // An end_time of 0.6 with 3 frames shows each for 0.2 s.
    arrival->setDelayPerUnit(cfg->end_time / static_cast<float>(cfg->end_count));

    sprite->runAction(eng::Sequence::create({
        eng::DelayTime::create(delay),
        eng::CallFunc::create([gift_index] { audio_engine::playGiftEffect(gift_index); }),
        eng::Animate::create(flying.get()),
        eng::Animate::create(arrival.get()),
        eng::RemoveSelf::create(),
    }));
    sprite->runAction(eng::Sequence::create({eng::DelayTime::create(delay), eng::MoveTo::create(cfg->move_time, to)}));
    // A move_turn of 2 turns the sprite by 720 degrees during the flight.
    if (cfg->move_rotation)
        sprite->runAction(eng::Sequence::create(
            {eng::DelayTime::create(delay), eng::RotateBy::create(cfg->move_time, 360 * cfg->move_turn)}));
}
