// Layers, sprites and UI widgets.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "eng/node.h"
#include "eng/shared_string.h"

namespace eng {

// Where a texture name is looked up: an image file, or a frame of a loaded sprite sheet.
enum class TextureResType { LOCAL = 0, PLIST = 1 };

// Full-screen layer: content size is the visible size at creation, anchor at the origin.
class Layer : public Node {
public:
    Layer();
    static Ref<Layer> create() { return make<Layer>(); }
    const char* kind() const override { return "Layer"; }
};

class LayerColor : public Layer {
public:
    LayerColor(Color4B c = {0, 0, 0, 0});
    LayerColor(Color4B c, float w, float h);
    static Ref<LayerColor> create(Color4B c = {0, 0, 0, 0}) { return make<LayerColor>(c); }
    static Ref<LayerColor> create(Color4B c, float w, float h) { return make<LayerColor>(c, w, h); }
    const char* kind() const override { return "LayerColor"; }
};

// A texture reference as the renderer and tests see it.
struct TextureInfo {
    SharedString name;       // file path or frame name as asked
    SharedString fullPath;   // resolved image file ("" when missing)
    Rect rect;               // region in the image (a sheet frame's rect, or the whole image)
    bool rotated = false;
    bool missing = false;    // drawn as a placeholder box
    bool fromSheet = false;
};

// What a texture look-up found, kept to be put on many widgets: it stands while resourceGeneration() is the
// one it was made in (generation 0: never).
struct TextureLookup {
    TextureInfo tex;
    Size size;
    unsigned generation = 0;
    bool found = false;  // the frame or image was found (`size` is its own)
};
// The look-up loadTexture(name, type) makes, with the same traces (a missing frame or file is recorded).
TextureLookup lookUpTexture(const std::string& name, TextureResType type);
// The look-up of a sheet frame the frame cache already holds, leaving no trace; nothing for any other name.
std::optional<TextureLookup> lookUpKnownFrame(const std::string& name);

class Sprite : public Node {
public:
    Sprite();
    static Ref<Sprite> create();  // empty
    static Ref<Sprite> create(const std::string& file);
    static Ref<Sprite> createWithSpriteFrameName(const std::string& frame);
    bool setTexture(const std::string& file);          // resizes to the image
    bool setSpriteFrame(const std::string& frame);     // resizes to the frame's source size
    bool setDisplay(const std::string& name, TextureResType type);
    const TextureInfo& texture() const { return _tex; }
    void setFlippedX(bool f) { _flipX = f; }
    void setFlippedY(bool f) { _flipY = f; }
    bool isFlippedX() const { return _flipX; }
    bool isFlippedY() const { return _flipY; }
    void setTextureRect(Rect r);
    const char* kind() const override { return "Sprite"; }
protected:
    TextureInfo _tex;
    bool _flipX = false, _flipY = false;
};

// Base of the touchable UI widgets. Anchored at the centre.
class Widget : public Node {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    using TouchFn = std::function<void(Widget*, TouchEventType)>;
    using ClickFn = std::function<void(Widget*)>;
    Widget();
    void setTouchEnabled(bool on) { _touchEnabled = on; }
    bool isTouchEnabled() const { return _touchEnabled; }
    void setSwallowTouches(bool on) { _swallow = on; }
    bool isSwallowTouches() const { return _swallow; }
    virtual void setEnabled(bool on) { _enabled = on; }
    bool isEnabled() const { return _enabled; }
    virtual void setBright(bool on) { _bright = on; }
    bool isBright() const { return _bright; }
    void setHighlighted(bool on) { _highlighted = on; }
    bool isHighlighted() const { return _highlighted; }
    void addTouchEventListener(TouchFn fn) { _touchFn = std::move(fn); }
    void addClickEventListener(ClickFn fn) { _clickFn = std::move(fn); }
    // Hit test in world points against the widget's box (and its clipping ancestors).
    virtual bool hitTest(Vec2 world) const;
    // Last touch positions while a touch is on this widget.
    Vec2 getTouchBeganPosition() const { return _began; }
    Vec2 getTouchMovePosition() const { return _moved; }
    Vec2 getTouchEndPosition() const { return _ended; }
    // Dispatch hooks (called by the director). Return false from onTouchBegan to refuse.
    virtual bool onTouchBegan(Touch* t);
    virtual void onTouchMoved(Touch* t);
    virtual void onTouchEnded(Touch* t);
    virtual void onTouchCancelled(Touch* t);
    // Ignore the content size set by the widget's own texture (nine-slice or fixed-size widgets).
    void ignoreContentAdaptWithSize(bool ignore) { _ignoreSize = ignore; }
    const char* kind() const override { return "Widget"; }
protected:
    bool _touchEnabled = false, _swallow = true, _enabled = true, _bright = true, _highlighted = false;
    bool _ignoreSize = true;
    TouchFn _touchFn;
    ClickFn _clickFn;
    Vec2 _began, _moved, _ended;
};

class ImageView : public Widget {
public:
    ImageView();
    static Ref<ImageView> create();
    static Ref<ImageView> create(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
    // The same as loadTexture(l.tex.name, its type), without a second look-up while the look-up stands.
    void loadTexture(const TextureLookup& l);
    const TextureInfo& texture() const { return _tex; }
    // Nine-slice: when enabled, setContentSize stretches the middle and keeps the cap insets.
    void setScale9Enabled(bool on) { _scale9 = on; }
    bool isScale9Enabled() const { return _scale9; }
    void setCapInsets(Rect r) { _capInsets = r; }
    Rect getCapInsets() const { return _capInsets; }
    void setFlippedX(bool f) { _flipX = f; }
    void setFlippedY(bool f) { _flipY = f; }
    bool isFlippedX() const { return _flipX; }
    bool isFlippedY() const { return _flipY; }
    Size getTextureSize() const { return _tex.rect.size; }
    const char* kind() const override { return "ImageView"; }
protected:
    TextureInfo _tex;
    Size _texSize;                 // the size the look-up gave
    unsigned _texGeneration = 0;   // resourceGeneration() at the look-up
    bool _scale9 = false, _flipX = false, _flipY = false;
    Rect _capInsets;
};

// A text label; content size follows the engine's deterministic metrics (full-width code point = font size
// wide, others half; line height = font size) unless dimensions are set.
class Text : public Widget {
public:
    Text();
    static Ref<Text> create(const std::string& text = "", const std::string& font = "", float size = 20);
    virtual void setString(const std::string& s);
    const std::string& getString() const { return _text; }
    void setText(const std::string& s) { setString(s); }
    void setFontSize(float s);
    float getFontSize() const { return _fontSize; }
    void setFontName(const std::string& f) { _font = f; }
    const std::string& getFontName() const { return _font; }
    void setTextColor(Color4B c) { _textColor = c; }
    Color4B getTextColor() const { return _textColor; }
    // Dimensions 0,0 mean "fit the text". A width wraps lines.
    void setDimensions(float w, float h);
    void setTextAreaSize(Size s) { setDimensions(s.width, s.height); }
    Size getDimensions() const { return _dimensions; }
    void setTextHorizontalAlignment(TextHAlignment a) { _hAlign = a; }
    void setTextVerticalAlignment(TextVAlignment a) { _vAlign = a; }
    void setHorizontalAlignment(TextHAlignment a) { _hAlign = a; }
    void setVerticalAlignment(TextVAlignment a) { _vAlign = a; }
    TextHAlignment getTextHorizontalAlignment() const { return _hAlign; }
    TextVAlignment getTextVerticalAlignment() const { return _vAlign; }
    void enableOutline(Color4B c, int size) { _outline = c; _outlineSize = size; }
    void enableShadow(Color4B c = {0, 0, 0, 128}, Size off = {2, -2}) { _shadow = true; _shadowColor = c; (void)off; }
    void disableEffect() { _outlineSize = 0; _shadow = false; }
    int getOutlineSize() const { return _outlineSize; }
    bool isShadowEnabled() const { return _shadow; }
    Color4B getShadowColor() const { return _shadowColor; }
    Color4B getOutlineColor() const { return _outline; }
    // The laid-out lines (after wrapping), for the renderer.
    std::vector<std::string> lines() const;
    Size getAutoRenderSize() const;  // measured size of the text alone
    const char* kind() const override { return "Text"; }
protected:
    void relayout();
    std::string _text, _font;
    float _fontSize = 20;
    Color4B _textColor{255, 255, 255, 255};
    Size _dimensions;
    TextHAlignment _hAlign = TextHAlignment::LEFT;
    TextVAlignment _vAlign = TextVAlignment::TOP;
    Color4B _outline{0, 0, 0, 255};
    int _outlineSize = 0;
    bool _shadow = false;
    Color4B _shadowColor;
};

struct BitmapFont;

// Deterministic text measurement shared by labels and the renderer.
namespace text_metrics {
bool isFullWidth(char32_t cp);
std::u32string decodeUtf8(const std::string& s);
std::string encodeUtf8(const std::u32string& s);
float width(const std::string& utf8, float fontSize);           // widest line
Size measure(const std::string& utf8, float fontSize, float wrapWidth = 0);
std::vector<std::string> wrap(const std::string& utf8, float fontSize, float wrapWidth);
// How far a bitmap font's pen moves over a code point: its glyph's advance, or the cell above at the font's
// line height when the font has no such glyph.
float advance(const BitmapFont& font, char32_t cp);
}  // namespace text_metrics

// Bitmap-font label. Its lines are the font's line height apart and as wide as the advances of their glyphs
// (text_metrics::advance); without a readable font (no glyphs; line height 24 without the file), full-width
// code points are the line height wide and others half.
class TextBMFont : public Widget {
public:
    TextBMFont();
    static Ref<TextBMFont> create(const std::string& text = "", const std::string& fnt = "");
    void setString(const std::string& s);
    const std::string& getString() const { return _text; }
    void setFntFile(const std::string& fnt);
    const std::string& getFntFile() const { return _fnt; }
    float lineHeight() const { return _lineHeight; }
    const char* kind() const override { return "TextBMFont"; }
protected:
    void relayout();
    std::string _text, _fnt;
    float _lineHeight = 24;
};

// Rich text: a run of text, image and line-break elements laid out left to right, wrapping at the content
// width when ignoreContentAdaptWithSize(false) and a content size are set.
struct RichElement {
    enum class Type { TEXT, IMAGE, NEWLINE, CUSTOM };
    Type type = Type::TEXT;
    int tag = 0;
    Color3B color;
    uint8_t opacity = 255;
    std::string text, font;  // text elements
    float fontSize = 20;
    std::string image;       // image elements
    TextureResType imageType = TextureResType::LOCAL;
    Size imageSize;          // 0,0: the image's own size
    Ref<Node> custom;
};
class RichText : public Widget {
public:
    RichText();
    static Ref<RichText> create() { return make<RichText>(); }
    void pushBackElement(const RichElement& e);
    void insertElement(const RichElement& e, int index);
    void removeElement(int index);
    void clearElements();
    const std::vector<RichElement>& elements() const { return _elements; }
    void setVerticalSpace(float s) { _vspace = s; _dirty = true; }
    void formatText();  // lays the elements out and sets the content size
    // Laid-out pieces, in the widget's local space (origin bottom-left), for the renderer and tests.
    struct Piece { int element; std::string text; Rect box; };
    const std::vector<Piece>& pieces();
    void setContentSize(Size s) override;
    const char* kind() const override { return "RichText"; }
    // Convenience builders.
    static RichElement textElement(int tag, Color3B c, uint8_t opacity, const std::string& text,
                                   const std::string& font, float size);
    static RichElement imageElement(int tag, Color3B c, uint8_t opacity, const std::string& image,
                                    TextureResType type = TextureResType::LOCAL);
    static RichElement newLineElement(int tag = 0);
protected:
    std::vector<RichElement> _elements;
    std::vector<Piece> _pieces;
    float _vspace = 0;
    bool _dirty = true;
    bool _wrap = false;
};

class Button : public Widget {
public:
    Button();
    static Ref<Button> create();
    static Ref<Button> create(const std::string& normal, const std::string& pressed = "",
                              const std::string& disabled = "", TextureResType type = TextureResType::LOCAL);
    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureResType type = TextureResType::LOCAL);
    void loadTextureNormal(const std::string& n, TextureResType type = TextureResType::LOCAL);
    void loadTexturePressed(const std::string& n, TextureResType type = TextureResType::LOCAL);
    void loadTextureDisabled(const std::string& n, TextureResType type = TextureResType::LOCAL);
    const TextureInfo& normalTexture() const { return _normal; }
    const TextureInfo& pressedTexture() const { return _pressed; }
    const TextureInfo& disabledTexture() const { return _disabled; }
    // The texture drawn now: disabled when not bright or not enabled, pressed while highlighted.
    const TextureInfo& currentTexture() const;
    void setTitleText(const std::string& t);
    const std::string& getTitleText() const { return _title; }
    void setTitleFontSize(float s) { _titleSize = s; }
    float getTitleFontSize() const { return _titleSize; }
    void setTitleColor(Color3B c) { _titleColor = c; }
    Color3B getTitleColor() const { return _titleColor; }
    void setTitleFontName(const std::string& f) { _titleFont = f; }
    void setPressedActionEnabled(bool on) { _zoomOnPress = on; }
    void setZoomScale(float s) { _zoomScale = s; }
    void setScale9Enabled(bool on) { _scale9 = on; }
    bool isScale9Enabled() const { return _scale9; }
    void setCapInsets(Rect r) { _capInsets = r; }
    Rect getCapInsets() const { return _capInsets; }
    // A button acts on release inside; a release outside arrives as CANCELED.
    bool onTouchBegan(Touch* t) override;
    void onTouchMoved(Touch* t) override;
    void onTouchEnded(Touch* t) override;
    void onTouchCancelled(Touch* t) override;
    const char* kind() const override { return "Button"; }
protected:
    TextureInfo _normal, _pressed, _disabled;
    std::string _title, _titleFont;
    float _titleSize = 20;
    Color3B _titleColor;
    bool _zoomOnPress = false, _scale9 = false;
    float _zoomScale = 0.1f;
    Rect _capInsets;
};

// Panel: optional background colour or image, optional clipping of its children to its box.
class Layout : public Widget {
public:
    enum class BackGroundColorType { NONE, SOLID };
    Layout();
    static Ref<Layout> create() { return make<Layout>(); }
    void setClippingEnabled(bool on) { _clip = on; }
    bool isClippingEnabled() const { return _clip; }
    void setBackGroundColorType(BackGroundColorType t) { _bgType = t; }
    BackGroundColorType getBackGroundColorType() const { return _bgType; }
    void setBackGroundColor(Color3B c) { _bgColor = c; }
    Color3B getBackGroundColor() const { return _bgColor; }
    void setBackGroundColorOpacity(uint8_t o) { _bgOpacity = o; }
    uint8_t getBackGroundColorOpacity() const { return _bgOpacity; }
    void setBackGroundImage(const std::string& name, TextureResType t = TextureResType::LOCAL);
    const TextureInfo& backGroundImage() const { return _bgImage; }
    const char* kind() const override { return "Layout"; }
protected:
    bool _clip = false;
    BackGroundColorType _bgType = BackGroundColorType::NONE;
    Color3B _bgColor;
    uint8_t _bgOpacity = 255;
    TextureInfo _bgImage;
    bool _hasBgImage = false;
};

// Scroll view: a clipped view of an inner container. Children are added to the inner container. Dragging
// moves the container within its bounds.
class ScrollView : public Layout {
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    ScrollView();
    static Ref<ScrollView> create() { return make<ScrollView>(); }
    void setDirection(Direction d) { _dir = d; }
    Direction getDirection() const { return _dir; }
    void setInnerContainerSize(Size s);
    Size getInnerContainerSize() const;
    Layout* getInnerContainer() const { return _inner; }
    Vec2 getInnerContainerPosition() const;
    void setInnerContainerPosition(Vec2 p);
    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    void scrollToTop(float time, bool attenuated) { jumpToTop(); }
    void scrollToBottom(float time, bool attenuated) { jumpToBottom(); }
    void setBounceEnabled(bool on) { _bounce = on; }
    void setScrollBarEnabled(bool on) { _bar = on; }
    void setInertiaScrollEnabled(bool on) {}
    void setContentSize(Size s) override;
    // Children go into the inner container.
    void addChild(Node* child) override;
    void addChild(Node* child, int z) override;
    void addChild(Node* child, int z, int tag) override;
    void addChild(Node* child, int z, const std::string& name) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    bool onTouchBegan(Touch* t) override;
    void onTouchMoved(Touch* t) override;
    void onTouchEnded(Touch* t) override;
    const char* kind() const override { return "ScrollView"; }
protected:
    void clampInner();
    Direction _dir = Direction::VERTICAL;
    Layout* _inner = nullptr;
    bool _bounce = false, _bar = true;
};

// Progress timer over a sprite: a bar (with midpoint and change rate) or radial, optionally reversed.
class ProgressTimer : public Node {
public:
    enum class Type { RADIAL, BAR };
    ProgressTimer();
    static Ref<ProgressTimer> create(Sprite* sprite);
    void setSprite(Sprite* s);
    Sprite* getSprite() const { return _sprite.get(); }
    void setType(Type t) { _type = t; }
    Type getType() const { return _type; }
    void setMidpoint(Vec2 m) { _midpoint = m; }
    Vec2 getMidpoint() const { return _midpoint; }
    void setBarChangeRate(Vec2 r) { _rate = r; }
    Vec2 getBarChangeRate() const { return _rate; }
    void setReverseDirection(bool r) { _reverse = r; }
    bool isReverseDirection() const { return _reverse; }
    void setPercentage(float p);  // clamped to 0..100
    float getPercentage() const { return _percent; }
    const char* kind() const override { return "ProgressTimer"; }
protected:
    Ref<Sprite> _sprite;
    Type _type = Type::RADIAL;
    Vec2 _midpoint{0.5f, 0.5f}, _rate{1, 1};
    bool _reverse = false;
    float _percent = 0;
};

// Edit box: the text a user typed. Tests and the host set the text directly.
class EditBox : public Widget {
public:
    enum class InputMode { ANY, EMAIL, NUMERIC, PHONE, URL, DECIMAL, SINGLE_LINE };
    enum class InputFlag { PASSWORD, SENSITIVE, INITIAL_CAPS_WORD, INITIAL_CAPS_SENTENCE, INITIAL_CAPS_ALL, NONE };
    enum class ReturnType { DEFAULT, DONE, SEND, SEARCH, GO };
    EditBox();
    static Ref<EditBox> create(Size size, const std::string& bg = "", TextureResType t = TextureResType::LOCAL);
    void setText(const std::string& t);  // cut to the maximum length in code points
    const std::string& getText() const { return _text; }
    void setPlaceHolder(const std::string& p) { _placeholder = p; }
    const std::string& getPlaceHolder() const { return _placeholder; }
    void setMaxLength(int n) { _maxLength = n; }
    int getMaxLength() const { return _maxLength; }
    void setInputMode(InputMode m) { _mode = m; }
    void setInputFlag(InputFlag f) { _flag = f; }
    void setReturnType(ReturnType r) { _return = r; }
    void setFontSize(float s) { _fontSize = s; }
    void setFontColor(Color4B c) { _fontColor = c; }
    void setPlaceholderFontColor(Color4B c) { _placeholderColor = c; }
    float getFontSize() const { return _fontSize; }
    const TextureInfo& background() const { return _bg; }
    // Simulates the user finishing an input: sets the text and calls the "changed" and "return" handlers.
    void typeText(const std::string& t);
    std::function<void(EditBox*, const std::string&)> onTextChanged;
    std::function<void(EditBox*)> onReturn;
    const char* kind() const override { return "EditBox"; }
protected:
    std::string _text, _placeholder;
    int _maxLength = -1;
    InputMode _mode = InputMode::ANY;
    InputFlag _flag = InputFlag::NONE;
    ReturnType _return = ReturnType::DEFAULT;
    float _fontSize = 20;
    Color4B _fontColor{255, 255, 255, 255}, _placeholderColor{128, 128, 128, 255};
    TextureInfo _bg;
};

// Clips its children to the stencil node's shape (its bounding box here), or outside it when inverted.
class ClippingNode : public Node {
public:
    ClippingNode();
    static Ref<ClippingNode> create(Node* stencil = nullptr);
    void setStencil(Node* s) { _stencil = s; }
    Node* getStencil() const { return _stencil.get(); }
    void setInverted(bool i) { _inverted = i; }
    bool isInverted() const { return _inverted; }
    void setAlphaThreshold(float a) { _alpha = a; }
    float getAlphaThreshold() const { return _alpha; }
    const char* kind() const override { return "ClippingNode"; }
protected:
    Ref<Node> _stencil;
    bool _inverted = false;
    float _alpha = 1;
};

// Simple coloured rectangle drawing (lines and filled rects), handy for masks and debug.
class DrawNode : public Node {
public:
    static Ref<DrawNode> create() { return make<DrawNode>(); }
    struct Shape { Rect rect; Color4B color; bool filled = true; };
    void drawSolidRect(Vec2 origin, Vec2 dest, Color4B c);
    void drawRect(Vec2 origin, Vec2 dest, Color4B c);
    void clear() { _shapes.clear(); }
    const std::vector<Shape>& shapes() const { return _shapes; }
    const char* kind() const override { return "DrawNode"; }
protected:
    std::vector<Shape> _shapes;
};

}  // namespace eng
