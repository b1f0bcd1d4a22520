// A recommended game of the leave-room window: the game's picture as a button and "去" with its name.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "eng/widgets.h"

class frame_exit_guide_item : public eng::ImageView {
public:
    frame_exit_guide_item();
    static eng::Ref<frame_exit_guide_item> create() { return eng::make<frame_exit_guide_item>(); }

    void init();
    void set_callback(std::function<void(int game_id)> fn);
    void set_btn_img(const std::string& frame_name);
    void set_game_id(std::optional<int> id);
    void set_name(std::optional<std::string> name);
    int get_game_id() const { return m_game_id; }
    const std::string& get_name() const { return m_name; }
    eng::Button* get_btn() const { return _btn; }
    eng::Text* get_label() const { return _label_name; }

private:
    int m_game_id = 0;
    std::string m_name;
    std::function<void(int game_id)> m_callback;
    eng::Button* _btn = nullptr;
    eng::Text* _label_name = nullptr;
};
