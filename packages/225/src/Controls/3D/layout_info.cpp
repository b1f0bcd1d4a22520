/*
 * Turns layout parts into placed widgets and keeps the frame look-ups that tiles share. Each
 * template has an entry with one slot per number, and a slot is looked up again once the resource
 * generation has moved on. lookUpAhead() fills slots in small steps, while load() and lookUp()
 * fill them on demand. A full table is emptied as a whole, so a pointer to an entry or look-up
 * holds only until then; the epoch tells a FramePattern when its kept pointer has expired.
 */
#include "Controls/3D/layout_info.h"

#include "eng/resources.h"
#include "g_tools/control_tools.h"
#include "host/script.h"

namespace card3d {

// An empty name gives 0 by 0; a name that neither the cache nor the manifest knows gives the
// engine's default size.
FrameSize frame_size(const std::string& frame) {
    if (frame.empty()) return {};
    auto& frames = eng::SpriteFrameCache::instance();
    if (const eng::SpriteFrame* f = frames.getSpriteFrameByName(frame))
        return {f->originalSize.width, f->originalSize.height};
    if (auto s = eng::FileUtils::instance().manifestSize(frame)) return {s->width, s->height};
    return {eng::kMissingSize.width, eng::kMissingSize.height};
}

FrameLookups& FrameLookups::instance() { return script::per_visit<FrameLookups>(); }

namespace {
constexpr int kHighestNumber = 58;  // the highest face; marks go to 7
constexpr int kAheadPerStep = 8;
constexpr size_t kMostEntries = 64;  // far more templates than the layout files name
}  // namespace

// The counter is shared by all tables and starts at 1. A fresh FramePattern, with epoch 0,
// therefore matches no table, and one that outlives its table does not match the next.
unsigned FrameLookups::nextEpoch() {
    static unsigned last = 0;
    return ++last;
}

FrameLookups::Entry& FrameLookups::entry(const FramePattern& pattern) {
    if (pattern._kept && pattern._kept_epoch == _epoch) return *static_cast<Entry*>(pattern._kept);
    // This call may empty the table and change _epoch, so the pattern's epoch is copied only
    // afterwards.
    Entry& e = entry(pattern.str());
    pattern._kept = &e;
    pattern._kept_epoch = _epoch;
    return e;
}

FrameLookups::Entry& FrameLookups::entry(const std::string& pattern) {
    for (Entry* e : _recent)
        if (e && e->pattern == pattern) return *e;
    Entry* found = nullptr;
    for (auto& e : _entries)
        if (e->pattern == pattern) {
            found = e.get();
            break;
        }
    if (!found) {
        if (_entries.size() >= kMostEntries) {
            // The recent pointers would dangle once the entries are gone, and the new epoch
            // invalidates those kept in patterns.
            _entries.clear();
            _recent.fill(nullptr);
            _epoch = nextEpoch();
        }
        // Entries are allocated one by one, so their addresses stay put when the vector grows.
        found = _entries.emplace_back(std::make_unique<Entry>()).get();
        found->pattern = pattern;
        found->numbered = pattern.find("{NUM}") != std::string::npos;
    }
    // The two places are overwritten in turn; a hit among them returns earlier and leaves their
    // order alone.
    _recent[_next_recent] = found;
    _next_recent = (_next_recent + 1) % _recent.size();
    return *found;
}

void FrameLookups::want(const std::string& pattern) {
    if (!pattern.empty()) entry(pattern);
}

void FrameLookups::want(const FramePattern& pattern) {
    if (!pattern.empty()) entry(pattern);
}

namespace {
// With 64 slots the numbers end at 62, because slot 63 holds the pattern as it stands.
bool inRange(int n, size_t slots) { return n == FrameLookups::kAsIs || (n >= 0 && n < static_cast<int>(slots) - 1); }
}  // namespace

const eng::TextureLookup* FrameLookups::lookUp(Entry& e, int n) {
    eng::TextureLookup& l = e.frames[slotOf(n)];
    if (l.generation != eng::resourceGeneration())
        l = eng::lookUpTexture(n == kAsIs ? e.pattern : fill_num(_name, e.pattern, n), eng::TextureResType::PLIST);
    return &l;
}

// The range is checked first, so a bad number creates no entry.
const eng::TextureLookup* FrameLookups::lookUp(const std::string& pattern, int n) {
    return inRange(n, kSlots) ? lookUp(entry(pattern), n) : nullptr;
}

const eng::TextureLookup* FrameLookups::lookUp(const FramePattern& pattern, int n) {
    return inRange(n, kSlots) ? lookUp(entry(pattern), n) : nullptr;
}

void FrameLookups::load(eng::ImageView* img, const std::string& pattern, int n) {
    if (inRange(n, kSlots)) return img->loadTexture(*lookUp(entry(pattern), n));
    // A number without a slot is loaded by name each time and not kept.
    img->loadTexture(fill_num(_name, pattern, n), eng::TextureResType::PLIST);
}

void FrameLookups::load(eng::ImageView* img, const FramePattern& pattern, int n) {
    if (inRange(n, kSlots)) return img->loadTexture(*lookUp(entry(pattern), n));
    img->loadTexture(fill_num(_name, pattern, n), eng::TextureResType::PLIST);
}

// True means that names remain and another call is worthwhile. For a single numbered template with
// nothing kept, seven calls take 56 names and the eighth takes 57 and 58 and returns false.
bool FrameLookups::lookUpAhead() {
    const unsigned generation = eng::resourceGeneration();
    int budget = kAheadPerStep;
    for (auto& e : _entries) {
        // New resources make the earlier look-ups outdated, so the walk over this template starts
        // again.
        if (e->ahead_generation != generation) {
            e->ahead_generation = generation;
            e->ahead = 0;
        }
        // The numbers 1 to the highest face, or the pattern as it stands.
        const int count = e->numbered ? kHighestNumber : 1;
        for (; e->ahead < count; ++e->ahead) {
            if (budget == 0) return true;
            const int n = e->numbered ? e->ahead + 1 : kAsIs;
            eng::TextureLookup& l = e->frames[slotOf(n)];
            // A slot already filled in this generation costs nothing from the budget.
            if (l.generation == generation) continue;
            --budget;
            // A frame the cache lacks still uses up budget and is passed over for this generation;
            // its slot is left for lookUp().
            if (auto found = eng::lookUpKnownFrame(n == kAsIs ? e->pattern : fill_num(_name, e->pattern, n)))
                l = std::move(*found);
        }
    }
    return false;
}

eng::Ref<eng::ImageView> frame_image(const std::string& frame) {
    control_tools::ImgOpts o;
    o.path = frame;
    o.ctype = control_tools::CTYPE_FRAME;
    return control_tools::newImg(o);
}

// The origin shifts only the position: with an origin of 100, an "x" of -12.5 gives 87.5, while
// the scale is taken as read.
Part read_part(const json& part, float origin_x, float origin_y) {
    static constexpr std::string_view kKeys[] = {"file", "back", "x", "y", "scale"};
    const auto [file, back, x, y, scale] = members(part, kKeys);
    auto text = [](const json* m) { return m && m->is_string() ? m->get<std::string>() : std::string(); };
    auto number = [](const json* m, double def) { return m && m->is_number() ? m->get<double>() : def; };
    return {text(file), text(back),
            {origin_x + static_cast<float>(number(x, 0)), origin_y + static_cast<float>(number(y, 0)),
             static_cast<float>(number(scale, 1))}};
}

void put(eng::Node* node, const Place& place) {
    node->setPosition(place.x, place.y);
    node->setScale(place.scale);
}

eng::ImageView* add_part_image(eng::Node* tile, const char* name, bool visible) {
    auto img = control_tools::newImg({});
    img->setName(name);
    img->setVisible(visible);
    tile->addChild(img, 0);
    // The returned pointer does not own the image; the tile keeps it alive as its child.
    return img.get();
}

FrameSize dress_body(eng::ImageView* body, const eng::TextureLookup& l, const std::string& ground, const Place& place,
                     int z) {
    body->loadTexture(l);
    // A frame the cache does not hold may still have a size in the manifest.
    const FrameSize fs = l.found ? FrameSize{l.size.width, l.size.height} : frame_size(ground);
    // Set after the load, so that this size is the one that stands.
    body->setContentSize({fs.width, fs.height});
    put(body, place);
    body->setLocalZOrder(z);
    return fs;
}

// Position and scale are in the body's own unscaled space. Without a ground the content size also
// stays unset until mask_frame.
void dress_mask(eng::ImageView* mask, const std::string* ground, FrameSize body, int z) {
    if (ground) mask_frame(mask, *ground, body);
    mask->setPosition(body.width / 2, body.height / 2);
    mask->setScale(1);
    mask->setOpacity(kMaskOpacity);
    mask->setColor(kMaskColor);
    mask->setLocalZOrder(z);
    mask->setVisible(false);
}

}  // namespace card3d
