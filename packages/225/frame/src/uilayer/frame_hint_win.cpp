#include "uilayer/frame_hint_win.h"

#include "frame_error.h"

namespace {
using TT = eng::Widget::TouchEventType;
constexpr const char* kClick = "frame/sound/click.mp3";
}  // namespace

frame_hint_win::frame_hint_win() { setName("frame_hint_win"); }

void frame_hint_win::init() {
    setVisible(false);

    auto bg = eng::ImageView::create("frame/image/frame_hint_win/frame_hint_bg.png");
    bg->setName("_img_bg");
    bg->setTouchEnabled(true);
    bg->setPosition(from_centre(0, 0));
    addChild(bg);
    _img_bg = bg.get();

    auto close = eng::Button::create("frame_hint_btn_close.png", "frame_hint_btn_close.png",
                                     "frame_hint_btn_close.png", eng::TextureResType::PLIST);
    close->setName("_btn_close");
    close->setPosition(from_centre(270, 170));
    close->setTouchEnabled(true);
    close->addTouchEventListener([this](eng::Widget* s, TT t) {
        frame_error::guarded("frame_hint_win.on_btn_close", [&] { on_btn_close(s, t); });
    });
    addChild(close);
    _btn_close = close.get();

    auto title_bg = eng::ImageView::create("frame_hint_title_bg.png", eng::TextureResType::PLIST);
    title_bg->setName("_img_title_bg");
    title_bg->setPosition(from_centre(0, 180));
    addChild(title_bg);
    _img_title_bg = title_bg.get();
    auto title = eng::ImageView::create("frame_hint_title.png", eng::TextureResType::PLIST);
    title->setName("_img_title");
    auto ts = title_bg->getContentSize();
    title->setPosition({ts.width / 2, ts.height / 2});
    title_bg->addChild(title);
    _img_title = title.get();

    auto content = eng::Text::create("", "", 30);
    content->setName("_label_content");
    content->setTextColor({121, 57, 21, 255});
    content->setPosition(from_centre(0, 30));
    addChild(content);
    _label_content = content.get();

    auto make_button = [this](const char* name, const char* image, const char* label_name, const char* fnt,
                              float x, eng::TextBMFont*& label, void (frame_hint_win::*handler)(eng::Widget*, TT)) {
        auto btn = frame_tools::get_a_btn();
        btn->setName(name);
        btn->loadTextures(image, image, image, eng::TextureResType::PLIST);
        btn->setTouchEnabled(true);
        btn->setPosition(from_centre(x, -120));
        std::string where = std::string("frame_hint_win.") + name;
        btn->addTouchEventListener([this, handler, where](eng::Widget* s, TT t) {
            frame_error::guarded(where, [&] { (this->*handler)(s, t); });
        });
        auto text = eng::TextBMFont::create("", fnt);
        text->setName(label_name);
        auto bs = btn->getContentSize();
        text->setPosition({bs.width / 2, bs.height / 2});
        btn->addChild(text);
        label = text.get();
        addChild(btn);
        return btn.get();
    };
    _btn_right = make_button("_btn_right", "frame_hint_btn_left.png", "_label_right",
                             "frame/image/frame_hint_win/left/1.fnt", 150, _label_right, &frame_hint_win::on_btn_ok);
    _btn_left = make_button("_btn_left", "frame_hint_btn_right.png", "_label_left",
                            "frame/image/frame_hint_win/right/1.fnt", -150, _label_left, &frame_hint_win::on_btn_cancle);
}

void frame_hint_win::set_data(const hint_request& request) {
    callback_left = request.callback_left;
    callback_right = request.callback_right;
    if (_label_content) _label_content->setString(request.str_con);
    if (_label_left) _label_left->setString(request.str_left);
    if (_label_right) _label_right->setString(request.str_right);
    if (!_btn_left || !_btn_right) return;
    if (request.type == 0) {
        _btn_left->setPosition(from_centre(0, -120));
        _btn_right->setVisible(false);
    } else {
        _btn_left->setPosition(from_centre(-150, -120));
        _btn_right->setPosition(from_centre(150, -120));
        _btn_right->setVisible(true);
    }
}

void frame_hint_win::on_btn_close(eng::Widget* sender, TT type) {
    if (type != TT::ENDED) return;
    frame_tools::playEffect(kClick);
    show_window(false);
}

void frame_hint_win::on_btn_cancle(eng::Widget* sender, TT type) {
    if (type != TT::ENDED) return;
    frame_tools::playEffect(kClick);
    // Keep the callback alive: it may open a new request on this dialog.
    auto cb = callback_left;
    if (cb) cb(sender, type);
    show_window(false);
}

void frame_hint_win::on_btn_ok(eng::Widget* sender, TT type) {
    if (type != TT::ENDED) return;
    frame_tools::playEffect(kClick);
    auto cb = callback_right;
    if (cb) cb(sender, type);
    show_window(false);
}
