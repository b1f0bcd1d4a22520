// Layers, sprites and UI widgets.
#include "eng/widgets.h"

#include <algorithm>
#include <cmath>

#include "eng/director.h"
#include "eng/resources.h"

namespace eng {

namespace {
// A found sheet frame's part of a look-up: all but the name and the sheet flag.
void fillFrame(TextureInfo& t, const SpriteFrame& f, Size* size) {
    auto& frames = SpriteFrameCache::instance();
    // A frame whose sheet has no texture keeps its rect and size, so layout stays the same; the
    // emptied path is what marks it missing below.
    if (frames.hasTexture(f)) t.fullPath = f.textureFile;
    else t.fullPath.clear();
    t.rect = f.rect;
    t.rotated = f.rotated;
    t.missing = t.fullPath.empty();
    if (size) *size = f.originalSize;
}

// Resolves a texture name to what the renderer draws and the size it has, into `t`. A found name is the
// cache's own shared text: widgets look up again and again.
void loadTex(TextureInfo& t, const std::string& name, TextureResType type, Size* size) {
    // `t` may still hold an earlier look-up, so the flags are reset first and each exit below
    // fills in the name, path, rect and missing mark.
    t.rotated = false;
    t.fromSheet = false;
    // An empty name means "show nothing", which is not the same as a failed look-up: the size is
    // zero and `missing` stays false.
    if (name.empty()) {
        t.name.clear();
        t.fullPath.clear();
        t.rect = {};
        t.missing = false;
        if (size) *size = {};
        return;
    }
    if (type == TextureResType::PLIST) {
        // Set before the frame is searched for, so that an unknown frame still counts as a sheet
        // look-up when ImageView compares it with the next request.
        t.fromSheet = true;
        auto& frames = SpriteFrameCache::instance();
        const SpriteFrame* f = frames.getSpriteFrameByName(name);
        if (!f) {
            // An unknown frame keeps the name that was asked for and takes the placeholder size,
            // so a widget sized from it still has an area.
            t.name = name;
            t.fullPath.clear();
            t.missing = true;
            t.rect = Rect(0, 0, kMissingSize.width, kMissingSize.height);
            if (size) *size = kMissingSize;
            return;
        }
        t.name = f->name;  // the frame's own text: no copy
        fillFrame(t, *f, size);
        return;
    }
    const Texture& tex = TextureCache::instance().addImage(name);
    t.name = tex.name;
    t.fullPath = tex.fullPath;
    t.rect = Rect(0, 0, tex.size.width, tex.size.height);
    t.missing = tex.fullPath.empty();
    if (size) *size = tex.size;
}

TextureInfo loadTex(const std::string& name, TextureResType type, Size* size) {
    TextureInfo t;
    loadTex(t, name, type, size);
    return t;
}

// Starts at the node itself, so one hidden ancestor, or the node's own flag, is enough to give
// false. A null node gives true.
bool visibleChain(const Node* n) {
    for (; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

// World box of a node's content rectangle given in its own space.
Rect worldRectOf(const Node* n, Rect local) {
    // All four corners are converted because a rotated node can put any of them at an extreme. A
    // 10 by 10 square turned by 45 degrees gives a box about 14.1 wide and high.
    Vec2 c[4] = {n->convertToWorldSpace(local.origin),
                 n->convertToWorldSpace({local.getMaxX(), local.getMinY()}),
                 n->convertToWorldSpace({local.getMinX(), local.getMaxY()}),
                 n->convertToWorldSpace({local.getMaxX(), local.getMaxY()})};
    // The bounds start from a real corner, not from zero; otherwise a box far from the world
    // origin would be stretched to reach it.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
        x0 = std::min(x0, p.x); x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y); y1 = std::max(y1, p.y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

// Keeps a widget alive while its listeners run (they may remove it).
Ref<Widget> keepAlive(Widget* w) { return Ref<Widget>(w->refCount() > 0 ? w : nullptr); }

// Cuts text to at most `max` code points without splitting one; zero or less means no limit. With
// `max` 2, "aé€" gives "aé": 1 byte plus 2 bytes, so `i` stops at 3.
std::string cutCodePoints(const std::string& s, int max) {
    if (max <= 0) return s;
    size_t i = 0;
    int n = 0;
    while (i < s.size() && n < max) {
        unsigned char b = static_cast<unsigned char>(s[i]);
        // The lead byte tells how long the sequence should be; a stray continuation byte or an
        // invalid lead counts as one byte. The loop below takes in continuation bytes and nothing
        // else, so a broken sequence can't swallow the character after it: E2 followed by "A"
        // counts as two.
        size_t len = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 1;
        size_t k = 1;
        while (k < len && i + k < s.size() && (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80) ++k;
        i += k;  // a truncated or bad sequence counts its bytes read so far as one
        ++n;
    }
    return s.substr(0, i);
}
}  // namespace

TextureLookup lookUpTexture(const std::string& name, TextureResType type) {
    TextureLookup l;
    // The stamp lets ImageView::loadTexture tell later whether this result still holds; if the
    // generation has moved on, it looks the name up again.
    l.generation = resourceGeneration();
    loadTex(l.tex, name, type, &l.size);
    // For frames the cache is asked, since `missing` is also true for a held frame whose sheet has
    // no texture. Such a frame is found and missing at once.
    l.found = type == TextureResType::PLIST ? !name.empty() && SpriteFrameCache::instance().heldFrame(name)
                                            : !l.tex.missing;
    return l;
}

// Gives nullopt for an empty or unheld name, where lookUpTexture would hand back a placeholder
// with `found` false.
std::optional<TextureLookup> lookUpKnownFrame(const std::string& name) {
    const SpriteFrame* f = name.empty() ? nullptr : SpriteFrameCache::instance().heldFrame(name);
    if (!f) return std::nullopt;
    TextureLookup l;
    l.generation = resourceGeneration();
    l.tex.name = f->name;
    // fillFrame leaves the name and this flag to its caller. Without the flag, a stale look-up
    // would be repeated as a plain file instead of a frame.
    l.tex.fromSheet = true;
    l.found = true;
    fillFrame(l.tex, *f, &l.size);
    return l;
}

// ---------------------------------------------------------------- layers

Layer::Layer() { _contentSize = Director::instance().getVisibleSize(); }

LayerColor::LayerColor(Color4B c) {
    // The alpha goes into the node's opacity, apart from the colour, so the two can be changed
    // separately.
    _color = Color3B(c.r, c.g, c.b);
    _opacity = c.a;
}

// The delegated constructor runs first with the visible size from Layer; the given size then
// replaces it.
LayerColor::LayerColor(Color4B c, float w, float h) : LayerColor(c) { _contentSize = Size(w, h); }

// ---------------------------------------------------------------- Sprite

Sprite::Sprite() { _anchor = {0.5f, 0.5f}; }

Ref<Sprite> Sprite::create() { return make<Sprite>(); }

Ref<Sprite> Sprite::create(const std::string& file) {
    auto s = make<Sprite>();
    s->setTexture(file);
    return s;
}

Ref<Sprite> Sprite::createWithSpriteFrameName(const std::string& frame) {
    auto s = make<Sprite>();
    s->setSpriteFrame(frame);
    return s;
}

// Texture and content size are replaced even when the file can't be found; the return value is how
// the caller learns of it. An empty name clears the sprite and returns false.
bool Sprite::setTexture(const std::string& file) {
    Size sz;
    loadTex(_tex, file, TextureResType::LOCAL, &sz);
    setContentSize(sz);
    return !file.empty() && !TextureCache::instance().addImage(file).missing;
}

bool Sprite::setSpriteFrame(const std::string& frame) {
    Size sz;
    loadTex(_tex, frame, TextureResType::PLIST, &sz);
    // For an unknown frame this is the placeholder size, and the result below is false.
    setContentSize(sz);
    return !frame.empty() && SpriteFrameCache::instance().hasFrame(frame);
}

bool Sprite::setDisplay(const std::string& name, TextureResType type) {
    return type == TextureResType::PLIST ? setSpriteFrame(name) : setTexture(name);
}

// Narrows the sprite to a part of its current texture and takes that part's size. The next
// setTexture or setSpriteFrame sets the rect anew, so this has to come after them.
void Sprite::setTextureRect(Rect r) {
    _tex.rect = r;
    setContentSize(r.size);
}

// ---------------------------------------------------------------- Widget

Widget::Widget() { _anchor = {0.5f, 0.5f}; }

// A point counts when it lies in the widget's world box and no clipping ancestor cuts it off. The
// walk goes to the root, since a far ancestor can hide the widget as well as a near one.
bool Widget::hitTest(Vec2 world) const {
    if (!getWorldBoundingBox().containsPoint(world)) return false;
    for (const Node* p = getParent(); p; p = p->getParent()) {
        if (auto l = dynamic_cast<const Layout*>(p); l && l->isClippingEnabled()) {
            if (!l->getWorldBoundingBox().containsPoint(world)) return false;
        } else if (auto c = dynamic_cast<const ClippingNode*>(p); c && c->getStencil()) {
            // The stencil counts as its bounding box, whatever shape it draws. That box is in the
            // clipping node's space, so the node converts it to world space.
            bool inside = worldRectOf(c, c->getStencil()->getBoundingBox()).containsPoint(world);
            // Equal flags mean the point is cut away. Normal clipping (inverted false) rejects a
            // point outside the stencil, false == false; inverted clipping rejects a point inside
            // it, true == true.
            if (inside == c->isInverted()) return false;
        }
    }
    return true;
}

bool Widget::onTouchBegan(Touch* t) {
    // The cheap checks come before the geometry, and a refusal leaves the widget's touch state as
    // it was.
    if (!t || !_enabled || !_touchEnabled || !visibleChain(this)) return false;
    if (!hitTest(t->getLocation())) return false;
    // The moved position starts at the same point, so it is valid even if the touch ends without a
    // move.
    _began = _moved = t->getLocation();
    // Set before the listener runs, so that a listener asking for the look, for example through
    // Button::currentTexture, sees the pressed state.
    _highlighted = true;
    auto keep = keepAlive(this);
    if (_touchFn) _touchFn(this, TouchEventType::BEGAN);
    return true;
}

void Widget::onTouchMoved(Touch* t) {
    if (!t) return;
    _moved = t->getLocation();
    // The highlight follows the finger: sliding off the widget drops it and sliding back restores
    // it, all within one touch.
    _highlighted = hitTest(_moved);
    auto keep = keepAlive(this);
    if (_touchFn) _touchFn(this, TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* t) {
    if (!t) return;
    _ended = t->getLocation();
    // Decided before any listener runs, so a listener that moves or hides the widget can't change
    // how this release counts.
    bool inside = hitTest(_ended);
    _highlighted = false;
    // Must last to the end of the method: `_clickFn` is read after the touch listener has
    // returned, and that listener may have dropped the last other reference.
    auto keep = keepAlive(this);
    if (!inside) {
        // A release outside the widget reports CANCELED and makes no click.
        if (_touchFn) _touchFn(this, TouchEventType::CANCELED);
        return;
    }
    if (_touchFn) _touchFn(this, TouchEventType::ENDED);
    // A touch listener may have disabled or hidden the widget; the click still belongs to this release.
    if (_clickFn) _clickFn(this);
}

void Widget::onTouchCancelled(Touch* t) {
    // Without a touch the last end position stays, but the highlight is still cleared and the
    // listener still told.
    if (t) _ended = t->getLocation();
    _highlighted = false;
    auto keep = keepAlive(this);
    if (_touchFn) _touchFn(this, TouchEventType::CANCELED);
}

// ---------------------------------------------------------------- ImageView

ImageView::ImageView() = default;

Ref<ImageView> ImageView::create() { return make<ImageView>(); }

Ref<ImageView> ImageView::create(const std::string& name, TextureResType type) {
    auto v = make<ImageView>();
    v->loadTexture(name, type);
    return v;
}

void ImageView::loadTexture(const std::string& name, TextureResType type) {
    // Tiles show the same frames again and again: the last look-up stands while nothing it read has changed.
    const bool same = _texGeneration == resourceGeneration() && name == _tex.name &&
                      (name.empty() || _tex.fromSheet == (type == TextureResType::PLIST));
    // A frame that wasn't found is remembered too, so asking for it again costs no search until
    // the resource generation changes. For an empty name the type is left out of the test, as
    // loadTex leaves `fromSheet` false for it with either type.
    if (!same) {
        loadTex(_tex, name, type, &_texSize);
        // Read after the look-up, so that a generation change made during it doesn't force the
        // next call to repeat the work.
        _texGeneration = resourceGeneration();
    }
    const Size sz = _texSize;
    // A size already set is kept when the view is scale-9 or doesn't ignore its size. With
    // `_ignoreSize` off, a 0 by 0 view that loads a 40 by 30 image becomes 40 by 30, and an 80 by
    // 80 image loaded next leaves it so.
    bool keepSet = (_scale9 || !_ignoreSize) && (_contentSize.width > 0 || _contentSize.height > 0);
    if (!keepSet) setContentSize(sz);
}

// Applies a look-up made earlier without going to the caches, as long as nothing has changed
// since; a stale one is used for its name and type alone.
void ImageView::loadTexture(const TextureLookup& l) {
    const TextureResType type = l.tex.fromSheet ? TextureResType::PLIST : TextureResType::LOCAL;
    if (l.generation != resourceGeneration()) return loadTexture(l.tex.name, type);
    const bool same = _texGeneration == l.generation && l.tex.name == _tex.name &&
                      (l.tex.name.empty() || _tex.fromSheet == l.tex.fromSheet);
    if (!same) {
        // Texture, size and stamp are replaced together, because the name overload takes
        // `_texSize` as the size of `_tex` whenever the stamp matches.
        _tex = l.tex;
        _texSize = l.size;
        _texGeneration = l.generation;
    }
    bool keepSet = (_scale9 || !_ignoreSize) && (_contentSize.width > 0 || _contentSize.height > 0);
    if (!keepSet) setContentSize(_texSize);
}

// ---------------------------------------------------------------- Text

Text::Text() = default;

Ref<Text> Text::create(const std::string& text, const std::string& font, float size) {
    auto t = make<Text>();
    // Font and size go in directly and before setString, whose layout measures with them. A size
    // that is zero, negative or not finite becomes 20.
    t->_font = font;
    t->_fontSize = size > 0 && std::isfinite(size) ? size : 20;
    t->setString(text);
    return t;
}

void Text::setString(const std::string& s) {
    _text = s;
    relayout();
}

void Text::setFontSize(float s) {
    // Written as !(s > 0) so that NaN is refused too. Unlike in create, a bad size here leaves the
    // old one in place.
    if (!(s > 0) || !std::isfinite(s)) return;
    _fontSize = s;
    relayout();
}

void Text::setDimensions(float w, float h) {
    // Zero on an axis means that axis is sized from the text; negative and non-finite values are
    // turned into it.
    _dimensions = Size(std::isfinite(w) && w > 0 ? w : 0, std::isfinite(h) && h > 0 ? h : 0);
    relayout();
}

// Uses the same text, font size and width as getAutoRenderSize, so the two have to be changed
// together to agree.
std::vector<std::string> Text::lines() const { return text_metrics::wrap(_text, _fontSize, _dimensions.width); }

Size Text::getAutoRenderSize() const { return text_metrics::measure(_text, _fontSize, _dimensions.width); }

// Each axis is settled on its own: with dimensions 200 by 0 the box is 200 wide and as high as the
// text measured at that width.
void Text::relayout() {
    Size m = getAutoRenderSize();
    Size s = m;
    if (_dimensions.width > 0) s.width = _dimensions.width;
    if (_dimensions.height > 0) s.height = _dimensions.height;
    setContentSize(s);
}

// ---------------------------------------------------------------- TextBMFont

TextBMFont::TextBMFont() = default;

Ref<TextBMFont> TextBMFont::create(const std::string& text, const std::string& fnt) {
    auto t = make<TextBMFont>();
    // Set directly, so that layout runs once, in setFntFile, when the line height is known.
    t->_text = text;
    t->setFntFile(fnt);
    return t;
}

void TextBMFont::setString(const std::string& s) {
    _text = s;
    relayout();
}

void TextBMFont::setFntFile(const std::string& fnt) {
    _fnt = fnt;
    _lineHeight = FontCache::instance().lineHeight(fnt);
    relayout();
}

void TextBMFont::relayout() {
    const BitmapFont& font = FontCache::instance().font(_fnt);
    // With no glyphs to add up, or no text, the size is taken from text_metrics with the line
    // height as font size.
    if (font.glyphs.empty() || _text.empty()) return setContentSize(text_metrics::measure(_text, _lineHeight));
    float widest = 0;
    const auto lines = text_metrics::wrap(_text, _lineHeight, 0);
    for (const auto& line : lines) {
        // Each line adds up its own glyph advances and the widest one sets the box; the height is
        // line count times line height, so 3 lines at 24 give 72.
        float w = 0;
        for (char32_t cp : text_metrics::decodeUtf8(line)) w += text_metrics::advance(font, cp);
        widest = std::max(widest, w);
    }
    setContentSize({widest, _lineHeight * float(lines.size())});
}

// ---------------------------------------------------------------- RichText

RichText::RichText() = default;

RichElement RichText::textElement(int tag, Color3B c, uint8_t opacity, const std::string& text,
                                  const std::string& font, float size) {
    RichElement e;
    e.type = RichElement::Type::TEXT;
    e.tag = tag;
    e.color = c;
    e.opacity = opacity;
    e.text = text;
    e.font = font;
    // formatText also uses this as the line height and the base of character widths, so a bad
    // value is replaced by 20 here.
    e.fontSize = size > 0 && std::isfinite(size) ? size : 20;
    return e;
}

RichElement RichText::imageElement(int tag, Color3B c, uint8_t opacity, const std::string& image,
                                   TextureResType type) {
    RichElement e;
    e.type = RichElement::Type::IMAGE;
    e.tag = tag;
    e.color = c;
    e.opacity = opacity;
    e.image = image;
    e.imageType = type;
    return e;
}

RichElement RichText::newLineElement(int tag) {
    RichElement e;
    e.type = RichElement::Type::NEWLINE;
    e.tag = tag;
    return e;
}

void RichText::pushBackElement(const RichElement& e) {
    _elements.push_back(e);
    // Changes just mark the layout as stale; pieces() does the work once, however many elements
    // were added.
    _dirty = true;
}

void RichText::insertElement(const RichElement& e, int index) {
    // Out-of-range positions are pulled in: with three elements, -1 inserts at the front and 10
    // appends.
    index = std::clamp(index, 0, static_cast<int>(_elements.size()));
    _elements.insert(_elements.begin() + index, e);
    _dirty = true;
}

void RichText::removeElement(int index) {
    if (index < 0 || index >= static_cast<int>(_elements.size())) return;
    // The custom node is detached while its element still exists, as `c` refers into that element
    // and erase would leave it dangling. The parent test passes over nodes not yet laid out or
    // since moved elsewhere.
    if (auto& c = _elements[index].custom; c && c->getParent() == this) removeChild(c.get(), true);
    _elements.erase(_elements.begin() + index);
    // Pieces name their element by index, and erasing shifts the later ones, so the old pieces
    // must not be used again.
    _dirty = true;
}

void RichText::clearElements() {
    for (auto& e : _elements)
        if (e.custom && e.custom->getParent() == this) removeChild(e.custom.get(), true);
    _elements.clear();
    _dirty = true;
}

void RichText::setContentSize(Size s) {
    // A size set from outside also decides whether lines wrap. formatText calls the Node version
    // directly, since this override would turn its computed width into a wrapping width and mark
    // the layout stale again.
    Node::setContentSize(s);
    _wrap = !_ignoreSize && s.width > 0;
    _dirty = true;
}

// Works in two passes: elements are first broken into lines with x positions, then the lines get
// their y positions, which depend on the total height.
void RichText::formatText() {
    _wrap = !_ignoreSize && _contentSize.width > 0;
    const float maxW = _wrap ? _contentSize.width : 0;
    struct Line { std::vector<Piece> pieces; float width = 0, height = 0; };
    std::vector<Line> lines(1);
    auto newLine = [&] { lines.emplace_back(); };
    auto place = [&](int el, const std::string& text, float w, float h) {
        Line& l = lines.back();
        // The line's width so far is the new piece's x; y stays 0 until the second pass.
        l.pieces.push_back({el, text, Rect(l.width, 0, w, h)});
        l.width += w;
        l.height = std::max(l.height, h);
    };
    for (int i = 0; i < static_cast<int>(_elements.size()); ++i) {
        const RichElement& e = _elements[i];
        switch (e.type) {
            case RichElement::Type::NEWLINE:
                // An empty line gets the element's font size as its height, so blank lines take up
                // room; a line with content keeps its own.
                if (lines.back().height == 0) lines.back().height = e.fontSize;
                newLine();
                break;
            case RichElement::Type::TEXT: {
                std::u32string run;
                float runW = 0;
                // Characters gather in `run` and become one piece per line, so this must be called
                // before each line change or the text would land on the wrong line.
                auto flush = [&] {
                    if (!run.empty()) place(i, text_metrics::encodeUtf8(run), runW, e.fontSize);
                    run.clear();
                    runW = 0;
                };
                for (char32_t c : text_metrics::decodeUtf8(e.text)) {
                    if (c == U'\n') {
                        flush();
                        if (lines.back().height == 0) lines.back().height = e.fontSize;
                        newLine();
                        continue;
                    }
                    float cw = text_metrics::isFullWidth(c) ? e.fontSize : e.fontSize / 2;
                    // The small tolerance stops rounding in the sums from breaking a line that
                    // just fits. At width 100 and size 20, five full-width characters fill the
                    // line and the sixth starts a new one. The second test lets a character wider
                    // than the box stay on an empty line instead of leaving a blank one above it.
                    if (maxW > 0 && lines.back().width + runW + cw > maxW + 1e-3f &&
                        (lines.back().width + runW) > 0) {
                        flush();
                        newLine();
                    }
                    run.push_back(c);
                    runW += cw;
                }
                flush();
                break;
            }
            case RichElement::Type::IMAGE: {
                Size sz = e.imageSize;
                // An element's own size counts when both sides are positive; otherwise the texture
                // is looked up for its size alone.
                if (sz.width <= 0 || sz.height <= 0) loadTex(e.image, e.imageType, &sz);
                if (maxW > 0 && lines.back().width > 0 && lines.back().width + sz.width > maxW + 1e-3f) newLine();
                place(i, e.image, sz.width, sz.height);
                break;
            }
            case RichElement::Type::CUSTOM: {
                // An element without a node still gets a piece, with zero size.
                Size sz = e.custom ? e.custom->getContentSize() : Size();
                if (maxW > 0 && lines.back().width > 0 && lines.back().width + sz.width > maxW + 1e-3f) newLine();
                place(i, "", sz.width, sz.height);
                break;
            }
        }
    }
    // A trailing line break opens a line that nothing fills; it is dropped, so "a\n" is one line
    // high. The first line is kept even when there are no elements.
    if (lines.back().pieces.empty() && lines.back().height == 0 && lines.size() > 1) lines.pop_back();

    float total = 0, widest = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        total += lines[i].height + (i ? _vspace : 0);
        widest = std::max(widest, lines[i].width);
    }
    // When wrapping, the width stays as set, and so does a height above zero; otherwise the box
    // shrinks to the widest line and the summed heights.
    Size size = _wrap ? Size(_contentSize.width, _contentSize.height > 0 ? _contentSize.height : total)
                      : Size(widest, total);
    Node::setContentSize(size);

    // Lines go down from the top of the box; pieces sit on their line's bottom.
    _pieces.clear();
    // y grows upwards. In a box 50 high with two lines of 20 and a gap of 4, the bottoms are at 30
    // and 6.
    float top = size.height;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i) top -= _vspace;
        float bottom = top - lines[i].height;
        for (auto& p : lines[i].pieces) {
            Piece q = p;
            q.box.origin.y = bottom;
            _pieces.push_back(q);
            const RichElement& e = _elements[q.element];
            if (e.type == RichElement::Type::CUSTOM && e.custom) {
                Node* c = e.custom.get();
                if (c->getParent() != this) {
                    // The node is about to be used here, so it leaves its old parent without
                    // cleanup.
                    if (c->getParent()) c->removeFromParentAndCleanup(false);
                    addChild(c);
                }
                Vec2 a = c->getAnchorPoint();
                // A node's position is where its anchor goes, so the anchor's share of the box is
                // added: x 10, width 40 and anchor 0.5 give 30.
                c->setPosition(q.box.origin.x + a.x * q.box.size.width, q.box.origin.y + a.y * q.box.size.height);
            }
        }
        top = bottom;
    }
    _dirty = false;
}

// The reference is to the list that formatText clears and refills, so elements or pointers taken
// from it don't outlive the next layout.
const std::vector<RichText::Piece>& RichText::pieces() {
    if (_dirty) formatText();
    return _pieces;
}

// ---------------------------------------------------------------- Button

Button::Button() { _touchEnabled = true; }

Ref<Button> Button::create() { return make<Button>(); }

Ref<Button> Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                           TextureResType type) {
    auto b = make<Button>();
    b->loadTextures(normal, pressed, disabled, type);
    return b;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type) {
    // Comes first because the other two looks may be copied from it.
    loadTextureNormal(normal, type);
    // A name given again in the same call finds what the normal look-up found.
    if (pressed == normal) _pressed = _normal;
    else loadTexturePressed(pressed, type);
    if (disabled == normal) _disabled = _normal;
    else loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const std::string& n, TextureResType type) {
    // Pressed and disabled looks that followed the normal one keep following it.
    const bool pressedFollows = _pressed.name.empty() || _pressed.name == _normal.name;
    // Both tests have to be made before loadTex overwrites the old normal name. If normal and
    // pressed are both "a", loading "b" changes both; a pressed look named "p" stays.
    const bool disabledFollows = _disabled.name.empty() || _disabled.name == _normal.name;
    Size sz;
    loadTex(_normal, n, type, &sz);
    if (pressedFollows) _pressed = _normal;
    if (disabledFollows) _disabled = _normal;
    bool keepSet = (_scale9 || !_ignoreSize) && (_contentSize.width > 0 || _contentSize.height > 0);
    if (!keepSet) setContentSize(sz);
}

void Button::loadTexturePressed(const std::string& n, TextureResType type) {
    // An empty name copies the normal look, and as the names then match, later normal textures
    // carry over to it.
    _pressed = n.empty() ? _normal : loadTex(n, type, nullptr);
}

void Button::loadTextureDisabled(const std::string& n, TextureResType type) {
    _disabled = n.empty() ? _normal : loadTex(n, type, nullptr);
}

const TextureInfo& Button::currentTexture() const {
    // The disabled look wins over the highlight, and a look without a name falls back to the
    // normal one.
    if (!_bright || !_enabled) return _disabled.name.empty() ? _normal : _disabled;
    if (_highlighted) return _pressed.name.empty() ? _normal : _pressed;
    return _normal;
}

void Button::setTitleText(const std::string& t) { _title = t; }

bool Button::onTouchBegan(Touch* t) { return Widget::onTouchBegan(t); }
void Button::onTouchMoved(Touch* t) { Widget::onTouchMoved(t); }
void Button::onTouchEnded(Touch* t) { Widget::onTouchEnded(t); }
void Button::onTouchCancelled(Touch* t) { Widget::onTouchCancelled(t); }

// ---------------------------------------------------------------- Layout

// Panels sit at their bottom-left corner and keep the size they are given.
Layout::Layout() {
    _anchor = {0, 0};
    _ignoreSize = false;
}

void Layout::setBackGroundImage(const std::string& name, TextureResType t) {
    _bgImage = loadTex(name, t, nullptr);
    // Tells whether a name was given, so it is true even when the texture can't be found.
    _hasBgImage = !name.empty();
}

// ---------------------------------------------------------------- ScrollView

ScrollView::ScrollView() {
    _clip = true;
    _touchEnabled = true;
    auto inner = Layout::create();
    _inner = inner.get();
    // The Node version is named on purpose: ScrollView's own addChild passes children to `_inner`,
    // which would add the container to itself.
    Node::addChild(_inner);
}

void ScrollView::setInnerContainerSize(Size s) {
    // The container is at least as large as the view on both axes; a non-finite side counts as 0
    // and so becomes the view's. clampInner and the jumps build on this. Setting the size also
    // scrolls back to the top left: with a view 200 high and content 500 high, y becomes -300.
    s.width = std::max(std::isfinite(s.width) ? s.width : 0.f, _contentSize.width);
    s.height = std::max(std::isfinite(s.height) ? s.height : 0.f, _contentSize.height);
    _inner->setContentSize(s);
    // The inner container's top-left corner stays at the view's top-left corner.
    _inner->setPosition(0, _contentSize.height - s.height);
}

Size ScrollView::getInnerContainerSize() const { return _inner->getContentSize(); }

Vec2 ScrollView::getInnerContainerPosition() const { return _inner->getPosition(); }

void ScrollView::setInnerContainerPosition(Vec2 p) {
    _inner->setPosition(p);
    // A position outside the scroll range is accepted and pulled to the nearest edge.
    clampInner();
}

// Content above the view's height hangs below it at the top position: view 200 and content 500
// give -300, while the bottom position is 0.
void ScrollView::jumpToTop() { _inner->setPositionY(_contentSize.height - getInnerContainerSize().height); }
void ScrollView::jumpToBottom() { _inner->setPositionY(0); }
void ScrollView::jumpToLeft() { _inner->setPositionX(0); }
void ScrollView::jumpToRight() { _inner->setPositionX(_contentSize.width - getInnerContainerSize().width); }

void ScrollView::setContentSize(Size s) {
    // The view's new size must be in place first, as setInnerContainerSize reads it to grow the
    // container and line up its top-left corner.
    Layout::setContentSize(s);
    if (_inner) setInnerContainerSize(getInnerContainerSize());
}

// Children go into the inner container, so their positions are in its space and they scroll with
// it.
void ScrollView::addChild(Node* child) { _inner->addChild(child); }
void ScrollView::addChild(Node* child, int z) { _inner->addChild(child, z); }
void ScrollView::addChild(Node* child, int z, int tag) { _inner->addChild(child, z, tag); }
void ScrollView::addChild(Node* child, int z, const std::string& name) { _inner->addChild(child, z, name); }
// Empties the container but leaves the container itself in the view.
void ScrollView::removeAllChildrenWithCleanup(bool cleanup) { _inner->removeAllChildrenWithCleanup(cleanup); }

void ScrollView::clampInner() {
    Size in = getInnerContainerSize();
    Vec2 p = _inner->getPosition();
    // The outer min keeps the lower bound at or below 0, as std::clamp needs ordered bounds. View
    // 200 and content 500 allow -300 to 0.
    float minX = std::min(0.f, _contentSize.width - in.width), minY = std::min(0.f, _contentSize.height - in.height);
    p.x = std::clamp(p.x, minX, 0.f);
    p.y = std::clamp(p.y, minY, 0.f);
    _inner->setPosition(p);
}

bool ScrollView::onTouchBegan(Touch* t) { return Widget::onTouchBegan(t); }

void ScrollView::onTouchMoved(Touch* t) {
    if (t) {
        // Both points are converted before subtracting, so the drag is in the view's own units: in
        // a view scaled by 2, a 10 unit move on screen scrolls by 5.
        Vec2 d = convertToNodeSpace(t->getLocation()) - convertToNodeSpace(t->getPreviousLocation());
        Vec2 p = _inner->getPosition();
        if (_dir == Direction::HORIZONTAL || _dir == Direction::BOTH) p.x += d.x;
        if (_dir == Direction::VERTICAL || _dir == Direction::BOTH) p.y += d.y;
        _inner->setPosition(p);
        clampInner();
    }
    // Called after the scroll, so the touch listener sees the new position; a null touch ends
    // there without effect.
    Widget::onTouchMoved(t);
}

void ScrollView::onTouchEnded(Touch* t) { Widget::onTouchEnded(t); }

// ---------------------------------------------------------------- ProgressTimer

ProgressTimer::ProgressTimer() { _anchor = {0.5f, 0.5f}; }

Ref<ProgressTimer> ProgressTimer::create(Sprite* sprite) {
    auto p = make<ProgressTimer>();
    p->setSprite(sprite);
    return p;
}

void ProgressTimer::setSprite(Sprite* s) {
    _sprite = s;
    // The size is copied at this moment; a sprite resized later needs another setSprite call. A
    // null sprite gives a zero size.
    setContentSize(s ? s->getContentSize() : Size());
}

// The finite test is needed because std::clamp would let NaN through. Infinity also becomes 0,
// while 150 becomes 100.
void ProgressTimer::setPercentage(float p) { _percent = std::isfinite(p) ? std::clamp(p, 0.f, 100.f) : 0.f; }

// ---------------------------------------------------------------- EditBox

EditBox::EditBox() { _touchEnabled = true; }

Ref<EditBox> EditBox::create(Size size, const std::string& bg, TextureResType t) {
    auto e = make<EditBox>();
    e->setContentSize(size);
    // The image's own size isn't asked for: the box keeps the size it was given.
    if (!bg.empty()) e->_bg = loadTex(bg, t, nullptr);
    return e;
}

// The limit counts code points, not bytes, and a limit of zero or less lets the whole text in.
void EditBox::setText(const std::string& t) { _text = cutCodePoints(t, _maxLength); }

void EditBox::typeText(const std::string& t) {
    // Covers both listeners, since the first may release the box before `onReturn` is read.
    auto keep = keepAlive(this);
    setText(t);
    // The listener gets the stored text, already cut to the limit, and is called even when the
    // text is the same as before.
    if (onTextChanged) onTextChanged(this, _text);
    if (onReturn) onReturn(this);
}

// ---------------------------------------------------------------- ClippingNode, DrawNode

ClippingNode::ClippingNode() = default;

Ref<ClippingNode> ClippingNode::create(Node* stencil) {
    auto c = make<ClippingNode>();
    c->setStencil(stencil);
    return c;
}

namespace {
// The corners may come in either order: (5, 8) and (2, 1) give origin (2, 1) and size 3 by 7.
Rect rectBetween(Vec2 a, Vec2 b) {
    return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}
}  // namespace

// Shapes add up with each call, and the last flag is what tells a solid rectangle from the one
// drawRect stores.
void DrawNode::drawSolidRect(Vec2 origin, Vec2 dest, Color4B c) { _shapes.push_back({rectBetween(origin, dest), c, true}); }

void DrawNode::drawRect(Vec2 origin, Vec2 dest, Color4B c) { _shapes.push_back({rectBetween(origin, dest), c, false}); }

}  // namespace eng
