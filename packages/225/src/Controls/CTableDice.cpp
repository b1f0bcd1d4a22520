/*
 * Plays two dice animations and then hands control to a stored callback. The order is
 * setDiceResult(), showDice(), then showDiceResult(), which starts the timer; showDice() alone
 * leaves the dice on screen. hideDice() ends the roll and runs the callback.
 */
#include "Controls/CTableDice.h"

#include "eng/action.h"
#include "g_tools/audio_engine.h"

CTableDice::CTableDice() {
    setName("CTableDice");
    setContentSize({500, 500});
    const eng::Vec2 pos[2] = {{250 - 62, 250 - 36}, {250 - 36, 250 - 36}};
    for (int i = 0; i < 2; ++i) {
        auto ani = eng::Armature::create("dh_shaizi");
        ani->setName(i == 0 ? "_dice_ani_1" : "_dice_ani_2");
        ani->setPosition(pos[i]);
        ani->setVisible(false);
        addChild(ani);
        (i == 0 ? _dice_ani_1 : _dice_ani_2) = ani.get();
    }
}

eng::Ref<CTableDice> CTableDice::create() { return eng::make<CTableDice>(); }

void CTableDice::setDiceResult(const std::vector<int>& param_result) { _result = param_result; }

void CTableDice::showDice() {
    // Without both values there is nothing to roll.
    if (_result.size() < 2) return;
    // The values pick the animation by name: a result of {3, 5} plays "3dian_L" and "5dian_R".
    _dice_ani_1->getAnimation()->play(std::to_string(_result[0]) + "dian_L");
    _dice_ani_2->getAnimation()->play(std::to_string(_result[1]) + "dian_R");
    audio_engine::game_effect("dice");
    _dice_ani_1->setVisible(true);
    _dice_ani_2->setVisible(true);
    setVisible(true);
}

void CTableDice::showDiceResult() {
    // Drops a wait that is still pending, so repeated calls lead to one hideDice() and one
    // callback run.
    stopAllActions();
    const float wait = _result.empty() ? 1.f : 1.5f;
    runAction(eng::Sequence::create({eng::DelayTime::create(wait), eng::CallFunc::create([this] { hideDice(); })}));
}

// The callback runs on direct calls too, and stays stored afterwards, so a later roll runs it
// again unless it is replaced.
void CTableDice::hideDice() {
    _dice_ani_1->setVisible(false);
    _dice_ani_2->setVisible(false);
    setVisible(false);
    if (_call_func) {
        auto fn = _call_func;  // the step may replace the stored function
        fn();
    }
}

void CTableDice::setCallFunc(std::function<void()> param_func) {
    if (param_func) _call_func = std::move(param_func);
}
