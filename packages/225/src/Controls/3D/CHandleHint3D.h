// The option chooser of the operation bar: several gang or chi options shown as tiles; touching one reports
// it to the bar.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "Controls/3D/CSelfHandCard3D.h"
#include "eng/widgets.h"

class CHandleSelect3D;

// Side to which the chooser opens: left opens to the right of its base point, right opens to the left.
enum class HandleHintDir { left = 1, right = 2 };

class CHandleHint3D : public eng::ImageView, public CardTouchOwner {
public:
    static eng::Ref<CHandleHint3D> create(eng::Size view_size);

    void setType(const std::string& type) { _type = type; }  // "gang" or "chi"
    const std::string& getType() const { return _type; }
    void setController(CHandleSelect3D* bar) { _controller = bar; }
    void setDirLeft() { _dir = HandleHintDir::left; }
    void setDirRight() { _dir = HandleHintDir::right; }
    void setDir(HandleHintDir d) { _dir = d; }
    HandleHintDir getDir() const { return _dir; }
    void setBasePosition(eng::Vec2 p) { _base_x = p.x; _base_y = p.y; }
    eng::Vec2 getBasePosition() const { return {_base_x, _base_y}; }
    int getHintCount() const { return _hint_count; }

    void addHintData(int type, int value, std::optional<int> cai_shen_value = std::nullopt);
    void showHint();
    void hideHint(bool clear = false);
    void touchEvent(eng::Widget* sender, eng::Widget::TouchEventType type, CSelfHandCard3D* tile) override;

    // Tile sprite n (from 1), null when not made yet.
    CSelfHandCard3D* card(int n) const;
    size_t cardCount() const { return _cards.size(); }

    explicit CHandleHint3D(eng::Size view_size = {});
    ~CHandleHint3D() override;
    const char* kind() const override { return "CHandleHint3D"; }

private:
    CSelfHandCard3D* cardAt(int n);  // made on first use

    std::string _type = "gang";
    std::vector<eng::Ref<CSelfHandCard3D>> _cards;
    float _scale = 0.7f;
    int _hint_count = 0;
    CHandleSelect3D* _controller = nullptr;
    HandleHintDir _dir = HandleHintDir::left;
    float _base_x = 0, _base_y = 0;
};
