// The room frame's services: the out-of-gold guides and offers, relief notices and cards, the defeat
// compensation and ingot offer, the red-packet rain, the host's task icons and products, and the activity
// package's draw button.
#include <string>

#include "window_kit.h"

namespace {
using kit::Kind;
using kit::Look;

const std::string kDigits = "0123456789";

// Products of the host's shop ("../7000/products/..."), by id, with the words on their offer.
struct Product {
    int id;
    const char* offer;
    const char* price;
    unsigned color;
};
const Product kProducts[] = {
    {3001, "6万金币", "6元", kit::kOrange}, {3002, "30万金币", "30元", kit::kRed},
    {3003, "68万金币", "68元", kit::kPurple}, {3004, "救济卡", "2元", kit::kGreen},
    {3005, "双倍卡", "3元", kit::kBlue},     {3021, "破产礼包", "1元", kit::kRed},
};

// An offer card with its price on a red tag in the upper right corner.
void offer(art::Canvas& c, const char* what, const std::string& price, unsigned color) {
    kit::draw(c, {"", Kind::card, what, color});
    const double h = c.h * 0.13, w = std::max(c.w * 0.36, h * 2.2);
    art::Box tag{c.w - w - c.w * 0.05, c.h * 0.05, w, h};
    art::fill(c, tag, art::rgb(0xd9302a), h / 2);
    art::rounded(c, tag, h / 2);
    c.set(art::rgb(0xffe08a));
    cairo_set_line_width(c.cr, std::max(1.5, h / 14));
    cairo_stroke(c.cr);
    art::text(c, price, tag, {.size = h * 0.7, .color = art::rgb(0xffffff), .outline = art::rgb(0x7a1010),
                              .outlineWidth = 1.5});
}

// A window page with its heading on a ribbon across the top: the ribbon `width` wide and `height` high,
// its top `top` below the page's.
void headedWindow(art::Canvas& c, Kind kind, const char* heading, double top, double width, double height) {
    kit::draw(c, {"", kind});
    cairo_save(c.cr);
    cairo_translate(c.cr, (c.w - width) / 2, top);
    art::Canvas band{c.cr, width, height};
    kit::draw(band, {"", Kind::ribbon});
    art::Canvas words{c.cr, width, height * 0.85};
    kit::draw(words, {"", Kind::title, heading});
    cairo_restore(c.cr);
}

// Task icons "../5000/task_icon_<n>.png".
const char* const kTaskGlyphs[] = {"局", "胡", "杠", "碰", "赢", "连", "分", "礼"};
const unsigned kTaskColors[] = {kit::kBlue, kit::kRed, kit::kPurple, kit::kGreen, kit::kOrange, kit::kGold,
                                kit::kBlue, kit::kRed};

// The red-packet rain's armature file: the tap stage (index 0) and the rain (index 1), in the descriptor's own
// form, with the frames of its sheet.
const char* const kRedpackAnimation = R"({
 "armature": "hall_hongbao_2",
 "movements": [
  {"name": "tap", "duration": 1.0, "loop": true},
  {"name": "rain", "duration": 2.0, "loop": true}
 ],
 "size": [300, 360],
 "textures": ["hall_hongbao_tap.png", "hall_hongbao_rain.png"]
}
)";

void redPacket(art::Canvas& c, bool open) {
    double w = c.w, h = c.h;
    art::vgradient(c, {2, 2, w - 4, h - 4}, art::rgb(0xe8443a), art::rgb(0xb81e1e), w * 0.12);
    // The flap, and the gold seal.
    cairo_move_to(c.cr, 2, h * 0.3);
    cairo_curve_to(c.cr, w * 0.3, h * (open ? 0.2 : 0.45), w * 0.7, h * (open ? 0.2 : 0.45), w - 2, h * 0.3);
    cairo_line_to(c.cr, w - 2, 2 + w * 0.1);
    cairo_line_to(c.cr, 2, 2 + w * 0.1);
    cairo_close_path(c.cr);
    c.set(art::rgb(0xd12f2a));
    cairo_fill(c.cr);
    cairo_new_sub_path(c.cr);
    cairo_arc(c.cr, w / 2, h * 0.4, w * 0.16, 0, 2 * M_PI);
    c.set(art::rgb(0xf7c948));
    cairo_fill(c.cr);
    art::text(c, open ? "開" : "福", {w / 2 - w * 0.16, h * 0.4 - w * 0.16, w * 0.32, w * 0.32},
              {.size = w * 0.2, .color = art::rgb(0xb81e1e)});
}

// Packets falling at slants, spread over the picture.
void rainOfPackets(art::Canvas& c) {
    const double spots[][3] = {{0.1, 0.05, -0.3}, {0.55, 0.0, 0.2}, {0.3, 0.3, 0.15}, {0.75, 0.35, -0.2},
                               {0.05, 0.6, 0.25}, {0.5, 0.62, -0.1}, {0.8, 0.75, 0.3}};
    for (auto& s : spots) {
        cairo_save(c.cr);
        cairo_translate(c.cr, s[0] * c.w, s[1] * c.h);
        cairo_rotate(c.cr, s[2]);
        art::Canvas packet{c.cr, c.w * 0.18, c.h * 0.2};
        redPacket(packet, false);
        cairo_restore(c.cr);
    }
}

// The defeat-compensation mascot: a crying face.
void mascot(art::Canvas& c) { kit::face(c, 12, false); }

}  // namespace

ART_FAMILY(frame_services) {
    // Out of gold: the guide window with its offers, the relief money and the relief card.
    kit::images(ctx, {
                         {"frame/image/frame_broke_win/frame_broke_bg.png", Kind::window},
                         {"frame/image/frame_broke_win/frame_broke_bg_2.png", Kind::window},
                     });
    kit::frames(ctx, "frame/image/frame_broke_win/frame_broke.plist",
                {
                    {"frame_broke_btn_buy_1.png", Kind::button, "购买", kit::kOrange},
                    {"frame_broke_btn_buy_2.png", Kind::button, "使用", kit::kGreen},
                    {"frame_broke_btn_cancle.png", Kind::close},
                    {"frame_broke_btn_cancle_2.png", Kind::close, "", kit::kGrey},
                    {"frame_broke_card_title_1.png", Kind::title, "救济卡"},
                    {"frame_broke_card_title_2.png", Kind::title, "购买救济卡"},
                    {"frame_broke_title_2.png", Kind::title, "救济金"},
                    {"frame_broke_check_count_bg.png", Kind::row},
                    {"frame_broke_get_2.png", Kind::button, "领取", kit::kGreen},
                    {"frame_broke_get_over.png", Kind::button, "已领取", kit::kGreen, Look::disabled},
                    {"frame_broke_item_bg.png", Kind::plate},
                    {"frame_broke_tips.png", Kind::row},
                    {"frame_prop_1033.png", Kind::icon, "救", kit::kGreen},
                    {"frame_prop_2010.png", Kind::coin},
                });
    auto broke = ctx.sheet("frame/image/frame_broke_win/frame_broke.plist");
    const char* const offers[][2] = {{"6万金币", "6元"},    {"12万金币", "12元"},   {"30万金币", "30元"},
                                     {"68万金币", "68元"},  {"128万金币", "128元"}, {"328万金币", "328元"}};
    for (int i = 1; i <= 6; ++i) {
        std::string what = offers[i - 1][0], price = offers[i - 1][1];
        broke.frame("frame_broke_buy_item_" + std::to_string(i) + ".png",
                    [what, price](art::Canvas& c) { offer(c, what.c_str(), price, kit::kOrange); });
    }
    const art::FontStyle gold{.size = 30, .top = art::rgb(0xfff6c8), .bottom = art::rgb(0xffc83a),
                              .outline = art::rgb(0x7a3a08), .outlineWidth = 2};
    ctx.font("frame/image/frame_broke_win/count/1.fnt", gold, kDigits + "x+金币万");
    ctx.font("frame/image/frame_broke_win/gold/1.fnt", gold, kDigits + "x+金币万");

    // Relief cards and the relief notice.
    kit::frames(ctx, "frame/image/frame_relief_hint/frame_relief_hint.plist",
                {
                    {"frame_relief_card.png", Kind::icon, "救", kit::kGreen},
                    {"frame_relief_card_pro.png", Kind::icon, "高", kit::kPurple},
                    {"frame_relief_card_win_bg.png", Kind::window},
                    {"frame_relief_card_win_btn_buy.png", Kind::button, "购买", kit::kOrange},
                    {"frame_relief_card_win_btn_use.png", Kind::button, "使用", kit::kGreen},
                    {"frame_relief_card_win_item.png", Kind::row},
                    {"frame_relief_card_win_tips.png", Kind::badge, "推荐", kit::kRed},
                    {"frame_relief_card_win_title.png", Kind::title, "救济卡"},
                    {"frame_relief_hint_1.png", Kind::title, "破产救济金"},
                    {"frame_relief_hint_2.png", Kind::title, "初级救济卡"},
                    {"frame_relief_hint_3.png", Kind::title, "高级救济卡"},
                    {"frame_relief_hint_bg.png", Kind::darkWindow},
                    {"frame_relief_hint_btn.png", Kind::button, "立即领取", kit::kGreen},
                    {"frame_relief_hint_tips.png", Kind::row},
                });
    ctx.font("frame/image/frame_relief_hint/gold/1.fnt", gold, kDigits + "金币万");

    // The defeat compensation and the ingot offer.
    // The compensation panel's count, gold and button stand in its lower two thirds: the heading goes above.
    ctx.image("frame/image/frame_lose_compensate/frame_lose_compensate_bg.png",
              [](art::Canvas& c) { headedWindow(c, Kind::darkWindow, "输局补偿", 26, 300, 72); });
    kit::frames(ctx, "frame/image/frame_lose_compensate/frame_lose_compensate.plist",
                {
                    {"frame_lose_compensate_btn.png", Kind::button, "", kit::kOrange},
                    {"frame_lose_compensate_close.png", Kind::close},
                    {"frame_lose_compensate_tips.png", Kind::pill},
                    {"frame_ingot_hint.png", Kind::window},
                    {"frame_ingot_but.png", Kind::button, "立即购买", kit::kOrange},
                    {"frame_ingot_hint_close.png", Kind::close},
                });
    ctx.font("frame/image/frame_lose_compensate/wz2.fnt",
             {.size = 32, .top = art::rgb(0xffffff), .bottom = art::rgb(0xfff0c0), .outline = art::rgb(0x8a3a08),
              .outlineWidth = 2},
             kDigits + "元宝");
    ctx.file("frame/image/frame_lose_compensate/hall_pochan/hall_pochan.ExportJson",
             kit::animationFile("hall_pochan", {"hall_pochan0.png"}));
    ctx.image("frame/image/frame_lose_compensate/hall_pochan/hall_pochan0.png", 160, 160, mascot);

    // The red-packet rain: its strip, its font, its animation file and sheet.
    kit::images(ctx, {{"frame/image/frame_redpack_rain/redpacket_bg.png", Kind::badge, "", kit::kRed}});
    ctx.font("frame/image/frame_redpack_rain/fnt_redpacket.fnt",
             {.size = 32, .top = art::rgb(0xfff6c8), .bottom = art::rgb(0xffd84a), .outline = art::rgb(0x8a1a10),
              .outlineWidth = 2},
             kDigits + ":红包雨后开始秒");
    ctx.file("frame/ani_redpackage/hall_hongbao.json", kRedpackAnimation);
    auto rain = ctx.sheet("frame/ani_redpackage/hall_hongbao0.plist");
    rain.frame("hall_hongbao_packet.png", 90, 120, [](art::Canvas& c) { redPacket(c, false); });
    rain.frame("hall_hongbao_open.png", 180, 240, [](art::Canvas& c) { redPacket(c, true); });
    ctx.image("frame/ani_redpackage/hall_hongbao_tap.png", 300, 360, [](art::Canvas& c) {
        cairo_translate(c.cr, c.w * 0.2, c.h * 0.15);
        art::Canvas packet{c.cr, c.w * 0.6, c.h * 0.7};
        redPacket(packet, true);
    });
    ctx.image("frame/ani_redpackage/hall_hongbao_rain.png", 300, 360, rainOfPackets);

    // The host's task icons and shop products.
    for (int n = 1; n <= 8; ++n) {
        std::string glyph = kTaskGlyphs[n - 1];
        unsigned col = kTaskColors[n - 1];
        ctx.image("../5000/task_icon_" + std::to_string(n) + ".png", 70, 70, [glyph, col](art::Canvas& c) {
            kit::draw(c, {"", Kind::icon, glyph.c_str(), col});
        });
    }
    // The small offers' panel: its offers stand from 95 px below its centre upwards, which leaves room for
    // the heading above them.
    ctx.image("../7000/products/small/bg.png", [](art::Canvas& c) { headedWindow(c, Kind::window, "金币不足", 18, 300, 72); });
    kit::images(ctx, {
                         {"../7000/products/big/guide_btn.png", Kind::button, "立即购买", kit::kOrange},
                         {"../7000/products/big/img_broke.png", Kind::title, "金币不足"},
                     });
    for (const Product& p : kProducts) {
        std::string id = std::to_string(p.id);
        ctx.image("../7000/products/small/small_" + id + ".png", 200, 260, [p](art::Canvas& c) {
            offer(c, p.offer, p.price, p.color);
        });
        ctx.image("../7000/products/big/big_" + id + ".png", 620, 420, [p](art::Canvas& c) {
            offer(c, p.offer, p.price, p.color);
        });
    }

}

// The activity package's draw button.
ART_FAMILY_IN(activity, "3002") {
    kit::images(ctx, {{"activity/res/common/btn_bg_select_1.png", Kind::button, "抽奖", kit::kRed, Look::normal,
                       200, 72}});
}
