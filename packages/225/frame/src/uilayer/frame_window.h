// Base of every frame pop-up window: a dark backdrop over the whole screen that swallows taps, a quick
// pop-in and pop-out, and a drawing order that puts the most recently shown window on top.
#pragma once
#include "eng/widgets.h"

class frame_window : public eng::ImageView {
public:
    frame_window();
    // The order the next window shown takes: 100 at the start of a visit, never lowered.
    static int& Frame_Window_Show_ZOrder();

    // Makes the backdrop; runs at construction. Derived windows have their own init.
    virtual void init();
    void set_show_type(bool show) { _is_show = show; }
    bool get_show_type() const { return _is_show; }
    void show_window(bool isShow, bool isAni = true);
    void _show_layer();
    void _hide_layer();
    // Per-second hook; the frame's tick calls it on every window of the pop-up layer.
    virtual void _update() {}

    eng::ImageView* get_back() const { return _back; }
    // A child position given from the window's centre.
    eng::Vec2 from_centre(float x, float y) const;

protected:
    // For a window without the backdrop.
    struct no_backdrop_t {};
    explicit frame_window(no_backdrop_t);

    bool _is_show = false;
    eng::ImageView* _back = nullptr;
};
