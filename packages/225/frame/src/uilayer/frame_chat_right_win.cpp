/*
 * Passes side 2, which puts the tabs right of the centre.
 */
#include "uilayer/frame_chat_right_win.h"

frame_chat_right_win::frame_chat_right_win() : frame_chat_win_base(2) { setName("frame_chat_right_win"); }
