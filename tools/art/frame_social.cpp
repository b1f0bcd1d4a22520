// The room frame's social side: player cards and their pop-up with the gift grid, chat panels and bubbles,
// emotions and noble emotions with their animation files, the horn strip, and the head frames of the host's
// folder.
#include <string>
#include <vector>

#include "window_kit.h"

namespace {
using kit::Kind;
using kit::Look;

std::string two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// Head frames "../5000/prop_<id>.png": the default ring first, then dressier ones.
struct HeadFrame {
    int id;
    unsigned color;
    const char* gems;
};
const HeadFrame kHeadFrames[] = {
    {3000, 0xc8923a, "0"}, {3001, 0xd9b13a, "2"}, {3002, 0x5aa0e0, "2"}, {3003, 0xd9443a, "4"},
    {3004, 0x8e5cc7, "4"}, {3005, 0x35a853, "2"}, {3006, 0xf08a24, "4"}, {3007, 0x444444, "4"},
};
}  // namespace

namespace {
// The emotion pictures' sizes, and how their faces sit in them (screen pixels, before the bubble's scale).
constexpr int kEmotionPicture = 400, kNoblePicture = 600;
constexpr double kFaceLift = 38, kFaceAcross = 118;

// A face for the emotion bubble, `kFaceLift` above the picture's centre once shown at `scale`.
void bubbleFace(art::Canvas& c, int n, bool noble, double scale) {
    const double side = kFaceAcross / scale, cy = c.h / 2 - kFaceLift / scale;
    cairo_save(c.cr);
    cairo_translate(c.cr, (c.w - side) / 2, cy - side / 2);
    art::Canvas in{c.cr, side, side};
    kit::face(in, n, noble);
    cairo_restore(c.cr);
}
}  // namespace

ART_FAMILY(frame_social) {
    // Player cards: the own card, another player's card, and their parts.
    kit::images(ctx, {
                         {"frame/image/frame_user_info_win/frame_userinfo_self_bg.png", Kind::darkWindow},
                         {"frame/image/frame_user_info_win/frame_userinfo_other_bg_1.png", Kind::darkWindow},
                         {"frame/image/frame_user_info_win/frame_userinfo_btn_info.png", Kind::button, "详情",
                          kit::kBlue},
                     });
    kit::frames(ctx, "frame/image/frame_user_info_win/frame_user_info.plist",
                {
                    {"frame_userinfo_close.png", Kind::close},
                    {"frame_userinfo_title_bg.png", Kind::ribbon},
                    {"frame_userinfo_title.png", Kind::title, "个人信息"},
                    {"frame_userinfo_head_bg.png", Kind::ring},
                    {"frame_userinfo_man.png", Kind::male},
                    {"frame_userinfo_woman.png", Kind::female},
                    {"frame_userinfo_gold_bg.png", Kind::pill},
                    {"frame_userinfo_gift_gold.png", Kind::coin},
                    {"frame_userinfo_charm.png", Kind::heart},
                    {"frame_userinfo_gift_charm.png", Kind::heart, "", 0xff5c8a, Look::normal, 36, 36},
                    {"frame_userinfo_like.png", Kind::thumb},
                    {"frame_userinfo_btn_ti.png", Kind::button, "踢人", kit::kRed},
                    {"frame_userinfo_btn_get_double.png", Kind::button, "", kit::kOrange},
                    {"frame_userinfo_btn_amulet.png", Kind::button, "", kit::kPurple},
                    {"frame_userinfo_double_card.png", Kind::icon, "双", kit::kOrange},
                    {"frame_userinfo_amulet.png", Kind::icon, "符", kit::kPurple},
                    {"frame_userinfo_clear_score.png", Kind::button, "清零", kit::kBlue},
                    {"frame_userinfo_btn_report.png", Kind::button, "举报", kit::kRed},
                    {"frame_userinfo_gift_bg.png", Kind::darkRow},
                    {"frame_userinfo_charm_bg.png", Kind::pill},
                    {"frame_userinfo_ticket_bg.png", Kind::pill},
                    {"frame_userinfo_ticket.png", Kind::badge, "券", kit::kRed},  // the gift card
                    {"frame_userinfo_add_ticket.png", Kind::icon, "+", kit::kGreen},
                    {"frame_userinfo_btn_selectbox.png", Kind::tickBox},
                    {"frame_userinfo_btn_select.png", Kind::tick},
                    {"frame_userinfo_unable_vip.png", Kind::badge, "VIP", kit::kGrey},
                });
    auto card = ctx.sheet("frame/image/frame_user_info_win/frame_user_info.plist");
    card.frame("frame_userinfo_prop_1011.png", [](art::Canvas& c) { kit::gift(c, 0); });
    for (int v = 0; v <= 10; ++v) {
        std::string label = "VIP" + std::to_string(v);
        card.frame("frame_userinfo_vip" + std::to_string(v) + ".png", [label](art::Canvas& c) {
            kit::draw(c, {"", Kind::badge, label.c_str(), kit::kGold});
        });
        card.frame("frame_userinfo_unable_vip" + std::to_string(v) + ".png", [label](art::Canvas& c) {
            kit::draw(c, {"", Kind::badge, label.c_str(), kit::kGrey});
        });
    }
    ctx.font("frame/image/frame_user_info_win/1.fnt",
             {.size = 28, .top = art::rgb(0xfff6c8), .bottom = art::rgb(0xf2b632), .outline = art::rgb(0x6b3a10),
              .outlineWidth = 2},
             "0123456789VIP贵族");
    for (const HeadFrame& f : kHeadFrames)
        ctx.image("../5000/prop_" + std::to_string(f.id) + ".png", 120, 120, [f](art::Canvas& c) {
            kit::draw(c, {"", Kind::ring, f.gems, f.color});
        });

    // Chat: the panel, its tabs and rows, the emotion grids and the bubbles over the seats.
    kit::images(ctx, {
                         {"frame/image/frame_chat_win/frame_chat_bg.png", Kind::darkWindow},
                         {"frame/image/frame_chat_win/emotion_type_bg.png", Kind::pill},
                         {"frame/image/frame_chat_win/emotion_type_1_1.png", Kind::tabOff, "普通表情"},
                         {"frame/image/frame_chat_win/emotion_type_1_2.png", Kind::tabOn, "普通表情"},
                         {"frame/image/frame_chat_win/emotion_type_2_1.png", Kind::tabOff, "贵族表情"},
                         {"frame/image/frame_chat_win/emotion_type_2_2.png", Kind::tabOn, "贵族表情"},
                         {"frame/image/frame_emotion_noble_mask.png", Kind::mask, "贵族专属"},
                     });
    kit::frames(ctx, "frame/image/frame_chat_win/frame_chat.plist",
                {
                    {"frame_chat_left_1.png", Kind::sideOff, "常用语"},
                    {"frame_chat_left_2.png", Kind::sideOn, "常用语"},
                    {"frame_chat_left_emotion_1.png", Kind::sideOff, "表情"},
                    {"frame_chat_left_emotion_2.png", Kind::sideOn, "表情"},
                    {"frame_chat_line.png", Kind::line},
                    {"tips_left_top.png", Kind::bubble, "lt"},
                    {"tips_left_bottom.png", Kind::bubble, "lb"},
                    {"tips_right_top.png", Kind::bubble, "rt"},
                    {"tips_right_bottom.png", Kind::bubble, "rb"},
                    {"frame_bugle_bar.png", Kind::pill},
                    {"frame_bugle1.png", Kind::horn, "1"},
                    {"frame_bugle2.png", Kind::horn, "2"},
                    {"frame_bugle3.png", Kind::horn, "3"},
                });
    auto emotions = ctx.sheet("frame/image/frame_chat_win/frame_emotion.plist");
    for (int n = 1; n <= 31; ++n)
        emotions.frame("frame_emotion_" + std::to_string(n) + ".png", [n](art::Canvas& c) { kit::face(c, n, false); });
    auto noble = ctx.sheet("frame/image/frame_chat_win/frame_emotion_noble.plist");
    for (int n = 1; n <= 9; ++n)
        noble.frame("frame_emotion_noble_" + std::to_string(n) + ".png", [n](art::Canvas& c) { kit::face(c, n + 40, true); });

    // The emotions' animation files, each naming the pictures it shows (drawn beside it); the noble one
    // has a face for each of its movements. The bubble shows a common emotion at 0.5 and a noble one at
    // 0.35, centred on a point below the middle of its 150 px bubble: each picture draws its face that far
    // above its own centre, about 100 px across on the screen, so that the face fills the bubble.
    for (int n = 1; n <= 31; ++n) {
        std::string name = "biaoqingdhjq" + two(n);
        ctx.file("frame/emotion/" + name + ".ExportJson", kit::animationFile(name, {name + "0.png"}, kEmotionPicture));
        ctx.image("frame/emotion/" + name + "0.png", kEmotionPicture, kEmotionPicture,
                  [n](art::Canvas& c) { bubbleFace(c, n, false, 0.5); });
    }
    std::vector<std::string> nobleFaces;
    for (int n = 1; n <= 9; ++n) {
        nobleFaces.push_back("guizu" + std::to_string(n) + ".png");
        ctx.image("frame/emotion/" + nobleFaces.back(), kNoblePicture, kNoblePicture,
                  [n](art::Canvas& c) { bubbleFace(c, n + 40, true, 0.35); });
    }
    ctx.file("frame/emotion/guizu.ExportJson", kit::animationFile("guizu", nobleFaces, kNoblePicture));
}
