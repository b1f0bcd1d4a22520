// The two dice that roll at the start of a hand.
#pragma once
#include <functional>
#include <vector>

#include "eng/armature.h"
#include "eng/widgets.h"

class CTableDice : public eng::ImageView {
public:
    CTableDice();
    static eng::Ref<CTableDice> create();

    void setDiceResult(const std::vector<int>& param_result);
    void showDice();
    void showDiceResult();
    void hideDice();
    // An empty function keeps the stored one.
    void setCallFunc(std::function<void()> param_func);

    const std::vector<int>& result() const { return _result; }

    eng::Armature* _dice_ani_1 = nullptr;
    eng::Armature* _dice_ani_2 = nullptr;

private:
    std::vector<int> _result;
    std::function<void()> _call_func;
};
