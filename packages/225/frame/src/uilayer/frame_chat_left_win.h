// The left chat panel: quick phrases and emotions.
#pragma once
#include "uilayer/frame_chat_win_base.h"

class frame_chat_left_win : public frame_chat_win_base {
public:
    frame_chat_left_win();
    static eng::Ref<frame_chat_left_win> create() { return eng::make<frame_chat_left_win>(); }
};
