// The activity package's own art.
#include "art.h"

namespace {
// No size manifest ships with the package: the button keeps the size it is laid out with today.
constexpr int kButton = 64;
}  // namespace

ART_FAMILY_IN(activity, "3002") {
    ctx.image("activity/res/common/btn_bg_select_1.png", kButton, kButton, [](art::Canvas& c) {
        art::button(c, {0, 0, c.w, c.h}, "", {.face = art::palette::orange, .radius = 14});
    });
}
