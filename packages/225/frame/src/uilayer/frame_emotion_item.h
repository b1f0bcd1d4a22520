// An emotion bubble at a seat: one skeletal emotion played for 3 s.
#pragma once
#include "eng/armature.h"
#include "eng/widgets.h"

class frame_emotion_item : public eng::ImageView {
public:
    frame_emotion_item();
    static eng::Ref<frame_emotion_item> create() { return eng::make<frame_emotion_item>(); }

    void init();
    // FRAME_CHAT_DIRECTION; other values change nothing.
    void set_type(int direction);
    // 1 to 31 common emotions, 1001 to 1009 noble ones; others show nothing.
    void show_emotion(int emotion);

    // Movement index of a noble emotion (1001 to 1009) in "guizu"; -1 for other numbers.
    static int noble_movement(int emotion);

    eng::Armature* emotion() const { return _emotion; }
    eng::ImageView* bubble() const { return _bg; }
    int get_type() const { return m_type; }

private:
    float m_self_width = 150, m_self_height = 150;
    eng::ImageView* _bg = nullptr;
    eng::Armature* _emotion = nullptr;
    int m_type = 1;  // matches the first image, tail down on the left
};
