/*
 * Sets up the visit's shared values from the window size and guards access to the seat records, so
 * that a view outside 1..4 reaches no array element.
 */
#include "game_data.h"

#include "eng/director.h"
#include "eng/scheduler.h"
#include "host/script.h"

game_data& game_data::instance() { return script::per_visit<game_data>(); }

game_data::game_data() {
    const eng::Size win = eng::Director::instance().getWinSize();
    view_size = win;
    AUTO_WIDTH = win.width / 1000.f;
    AUTO_HEIGHT = win.height / 750.f;
    AUTO_SCALE = win.width * win.height / 750000.f;
    // The defaults are for a 1000 x 750 window and are scaled once, here: at 1280 x 720 the hand
    // tile's 56 x 86 becomes 71.68 x 82.56.
    HandCardWidth *= AUTO_WIDTH;
    HandCardHeight *= AUTO_HEIGHT;
    OutedCardWidth *= AUTO_WIDTH;
    OutedCardHeight *= AUTO_HEIGHT;
    OtherOutedWidth *= AUTO_WIDTH;
    OtherOutedHeight *= AUTO_HEIGHT;
    HandledCardWidth *= AUTO_WIDTH;
    HandledCardHeight *= AUTO_HEIGHT;
}

UserRecord* game_data::userData(int view) {
    return (view >= 1 && view <= 4) ? &UserData[static_cast<size_t>(view)] : nullptr;
}

int game_data::sexOfView(int view) const {
    return (view >= 1 && view <= 4) ? UserData[static_cast<size_t>(view)].sex : -1;
}

eng::Scheduler& sharedScheduler() { return eng::Director::instance().getScheduler(); }
