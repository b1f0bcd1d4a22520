// The animated pointer above the latest discard. Anchored at the middle of its bottom edge.
#pragma once
#include "eng/widgets.h"

class CCardPoint3D : public eng::Sprite {
public:
    static eng::Ref<CCardPoint3D> create();
    // Starts the six-frame loop afresh and shows the pointer.
    void showPoint();
    void hidePoint();
    void destroy() { hidePoint(); }

    CCardPoint3D();
    const char* kind() const override { return "CCardPoint3D"; }
};
