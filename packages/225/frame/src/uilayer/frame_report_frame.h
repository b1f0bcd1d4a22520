// The dialog frame both report windows share: backdrop, close button and title.
#pragma once
#include <functional>
#include <string>

#include "uilayer/frame_window.h"

namespace frame_report_frame {

using TT = eng::Widget::TouchEventType;

// Adds the backdrop (touch-swallowing, centred), the close button at its top-right corner and the title on
// its top edge to `win`. Returns the close button; `backdrop_size` receives the backdrop's size.
eng::Button* build(frame_window& win, const std::string& backdrop, std::function<void(eng::Widget*, TT)> on_close,
                   eng::Size& backdrop_size);

// A report row's tick: flips the choice with a click sound, shows it and tells the row's owner.
void toggle_select(int& select, eng::Widget* tick, const std::function<void(int)>& on_change);

// The report button is usable only with a valid choice.
void set_report_enabled(eng::Button* b, bool on);

}  // namespace frame_report_frame
