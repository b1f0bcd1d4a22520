// The tiles-left counter.
#pragma once
#include <optional>

#include <nlohmann/json.hpp>

#include "eng/widgets.h"

class CLeftCount : public eng::ImageView {
public:
    CLeftCount();
    static eng::Ref<CLeftCount> create();

    // With a number the count becomes it; without one it drops by one, not below 0.
    void updateCount(std::optional<int> param_count);
    void do_left_cards_count(const nlohmann::json& data);
    void showLeft(bool bool_ani);
    void hideLeft();

    int count() const { return _count; }

    eng::ImageView* _left_card = nullptr;
    eng::TextBMFont* _count_label = nullptr;

private:
    int _count = 0;
};
