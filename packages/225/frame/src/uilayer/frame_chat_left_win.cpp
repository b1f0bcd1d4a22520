/*
 * Passes side 1, which puts the tabs left of the centre.
 */
#include "uilayer/frame_chat_left_win.h"

frame_chat_left_win::frame_chat_left_win() : frame_chat_win_base(1) { setName("frame_chat_left_win"); }
