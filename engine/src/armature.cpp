// Skeletal animation stand-in: movements with durations and loop flags, bones as child nodes.
#include "eng/armature.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>

#include "eng/resources.h"

namespace fs = std::filesystem;

namespace eng {

namespace {
const char* kUpdateKey = "_armature_update";

ArmatureData defaultData(const std::string& name) {
    ArmatureData d;
    d.name = name;
    d.movements.push_back({"play", 1, false});
    return d;
}

// A picture named by the descriptor, inside the animation file's folder: nullopt when the name is not a text
// or leaves the folder, else its full path ("" when no such file).
std::optional<std::string> partImage(const fs::path& folder, const nlohmann::json& v) {
    if (!v.is_string() || v.get<std::string>().empty()) return std::nullopt;
    fs::path rel = fs::path(v.get<std::string>()).lexically_normal();
    if (rel.is_absolute() || rel.has_root_name() || (!rel.empty() && *rel.begin() == "..")) return std::nullopt;
    return FileUtils::instance().fullPathForFilename((folder / rel).generic_string());
}

// Reads the descriptor; anything damaged or of the wrong type keeps its default. The pictures of "textures"
// go to `textures`, to be given to the movements once every descriptor is read.
void readDescriptor(const std::string& text, ArmatureData& d, std::vector<std::string>& textures) {
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return;
    const fs::path folder = fs::path(d.file).parent_path();
    if (auto it = j.find("image"); it != j.end()) d.image = partImage(folder, *it).value_or("");
    if (auto it = j.find("images"); it != j.end() && it->is_object())
        for (auto& [movement, file] : it->items())
            if (auto full = partImage(folder, file).value_or(""); !full.empty()) d.images[movement] = full;
    if (auto it = j.find("armature"); it != j.end() && it->is_string() && !it->get<std::string>().empty())
        d.name = it->get<std::string>();
    if (auto it = j.find("movements"); it != j.end() && it->is_array()) {
        std::vector<MovementData> ms;
        for (auto& m : *it) {
            if (!m.is_object()) continue;
            auto n = m.find("name");
            if (n == m.end() || !n->is_string()) continue;
            MovementData md;
            md.name = n->get<std::string>();
            if (auto du = m.find("duration"); du != m.end() && du->is_number()) {
                float v = du->get<float>();
                md.duration = std::isfinite(v) && v >= 0 ? v : 1;
            }
            if (auto lp = m.find("loop"); lp != m.end() && lp->is_boolean()) md.loop = lp->get<bool>();
            ms.push_back(std::move(md));
        }
        if (!ms.empty()) d.movements = std::move(ms);
    }
    if (auto it = j.find("bones"); it != j.end() && it->is_array()) {
        // A bone is its name, or {"name": ..., "position": [x, y]} with its place measured from the centre.
        for (auto& b : *it) {
            const nlohmann::json* name = b.is_object() && b.contains("name") ? &b["name"] : &b;
            if (!name->is_string() || name->get<std::string>().empty()) continue;
            const std::string n = name->get<std::string>();
            if (std::find(d.bones.begin(), d.bones.end(), n) == d.bones.end()) d.bones.push_back(n);
            if (!b.is_object()) continue;
            auto p = b.find("position");
            if (p == b.end() || !p->is_array() || p->size() < 2 || !(*p)[0].is_number() || !(*p)[1].is_number())
                continue;
            float x = (*p)[0].get<float>(), y = (*p)[1].get<float>();
            if (std::isfinite(x) && std::isfinite(y) && std::abs(x) < 1e5f && std::abs(y) < 1e5f)
                d.bonePlaces[n] = {x, y};
        }
    }
    if (auto it = j.find("size"); it != j.end() && it->is_array() && it->size() >= 2 && (*it)[0].is_number() &&
                                  (*it)[1].is_number()) {
        float w = (*it)[0].get<float>(), h = (*it)[1].get<float>();
        if (std::isfinite(w) && std::isfinite(h) && w >= 0 && h >= 0) d.size = {w, h};
    }
    if (auto it = j.find("textures"); it != j.end() && it->is_array()) {
        std::vector<std::string> ts;
        // A missing picture keeps its place, so its movement shows the box.
        for (auto& t : *it)
            if (auto full = partImage(folder, t)) ts.push_back(*full);
        if (!ts.empty()) textures = std::move(ts);
    }
}
}  // namespace

ArmatureDataManager& ArmatureDataManager::instance() {
    static ArmatureDataManager m;
    return m;
}

void ArmatureDataManager::addArmatureFileInfo(const std::string& file) {
    if (file.empty() || _byFile.count(file)) return;
    fs::path p(file);
    std::string stem = p.stem().string();
    ArmatureData d = defaultData(stem);
    d.file = file;
    auto& fu = FileUtils::instance();
    // Each file is looked for once and read where it was found.
    const std::string full = fu.findFullPath(file);
    if (full.empty()) ResourceLog::instance().missingFile(file);
    fs::path desc1 = fs::path(file).replace_extension(".json");
    fs::path desc2 = p.parent_path() / (stem + ".json");
    // An animation file in our descriptor's own form describes itself; a descriptor beside it wins.
    std::vector<std::string> textures;
    if (!full.empty()) readDescriptor(readRegularFile(full), d, textures);
    const std::string candidates[] = {desc1.string(), desc2.string()};
    for (size_t i = 0; i < std::size(candidates); ++i) {
        const std::string& c = candidates[i];
        if (c == file || (i > 0 && c == candidates[0])) continue;  // the same name is not there either
        if (const std::string found = fu.findFullPath(c); !found.empty()) {
            readDescriptor(readRegularFile(found), d, textures);
            break;
        }
    }
    // "textures": one picture a movement in their order, the last one for the movements beyond.
    for (size_t k = 0; k < d.movements.size() && !textures.empty(); ++k)
        d.images.emplace(d.movements[k].name, textures[std::min(k, textures.size() - 1)]);
    if (!textures.empty() && d.image.empty()) d.image = textures.front();
    // Known by the name its descriptor gives, the file's stem without one.
    _byFile[file] = d.name;
    std::string name = d.name;
    _data[name] = std::move(d);
}

void ArmatureDataManager::removeArmatureFileInfo(const std::string& file) {
    auto it = _byFile.find(file);
    if (it == _byFile.end()) return;
    _data.erase(it->second);
    _byFile.erase(it);
}

const ArmatureData* ArmatureDataManager::getArmatureData(const std::string& name) const {
    auto it = _data.find(name);
    return it == _data.end() ? nullptr : &it->second;
}

// ---------------------------------------------------------------- Bone

void Bone::addDisplay(Node* display, int index) {
    if (index < 0) index = 0;
    if (index > 1024) return;
    Ref<Node> keep(display);
    if (static_cast<size_t>(index) >= _displays.size()) _displays.resize(index + 1);
    bool current = index == 0 || (_display && _displays[index].get() == _display.get());
    _displays[index] = display;
    if (current) changeDisplayWithIndex(index, true);
}

void Bone::changeDisplayWithIndex(int index, bool force) {
    Node* next = index >= 0 && static_cast<size_t>(index) < _displays.size() ? _displays[index].get() : nullptr;
    if (next == _display.get() && !force) return;
    if (_display && _display->getParent() == this && _display.get() != next) removeChild(_display.get(), true);
    _display = next;
    if (next && next->getParent() != this) {
        Ref<Node> keep(next);
        if (next->getParent()) next->removeFromParentAndCleanup(false);
        addChild(next);
    }
}

// ---------------------------------------------------------------- ArmatureAnimation

void ArmatureAnimation::play(const std::string& name, int durationTo, int loop) {
    if (!_owner) return;
    for (auto& m : _owner->data().movements) {
        if (m.name != name) continue;
        _current = name;
        _duration = m.duration;
        _loop = loop < 0 ? m.loop : loop > 0;
        _elapsed = 0;
        _playing = true;
        _paused = false;
        return;
    }
}

void ArmatureAnimation::playWithIndex(int index, int durationTo, int loop) {
    if (!_owner || index < 0 || index >= getMovementCount()) return;
    play(_owner->data().movements[index].name, durationTo, loop);
}

void ArmatureAnimation::stop() { _playing = false; }

int ArmatureAnimation::getMovementCount() const {
    return _owner ? static_cast<int>(_owner->data().movements.size()) : 0;
}

void ArmatureAnimation::update(float dt) {
    if (!_playing || _paused || !(dt > 0) || !_owner) return;
    // A callback may remove the armature; keep it alive until we are done.
    Ref<Armature> keep(_owner->refCount() > 0 ? _owner : nullptr);
    std::string movement = _current;
    bool first = _elapsed == 0;
    _elapsed += dt * _speed;
    if (first && _onMovement) {
        _onMovement(_owner, MovementEventType::START, movement);
        if (!_playing || _current != movement || _elapsed == 0) return;
    }
    if (_loop) {
        // Bounded so a tiny duration cannot spin forever.
        for (int i = 0; i < 1000 && _elapsed >= _duration; ++i) {
            _elapsed = _duration > 0 ? _elapsed - _duration : 0;
            if (_onMovement) _onMovement(_owner, MovementEventType::LOOP_COMPLETE, movement);
            if (!_playing || _current != movement || _duration <= 0) break;
        }
        return;
    }
    if (_elapsed >= _duration) {
        _elapsed = _duration;
        _playing = false;
        if (_onMovement) _onMovement(_owner, MovementEventType::COMPLETE, movement);
    }
}

// ---------------------------------------------------------------- Armature

Armature::Armature() {
    _anchor = {0.5f, 0.5f};
    _animation._owner = this;
}

Ref<Armature> Armature::create(const std::string& name) {
    auto a = make<Armature>();
    if (auto d = ArmatureDataManager::instance().getArmatureData(name)) {
        a->_data = *d;
    } else {
        a->_data = defaultData(name);
        ResourceLog::instance().missingFile(name);
    }
    a->setContentSize(a->_data.size);
    for (auto& b : a->_data.bones) {
        if (a->_bones.count(b)) continue;
        auto bone = make<Bone>();
        bone->setName(b);
        auto place = a->_data.bonePlaces.find(b);
        Vec2 from = place == a->_data.bonePlaces.end() ? Vec2() : place->second;
        bone->setPosition(a->_data.size.width / 2 + from.x, a->_data.size.height / 2 + from.y);
        a->addChild(bone.get());
        a->_bones[b] = bone.get();
    }
    return a;
}

const std::string& Armature::currentImage() const {
    auto it = _data.images.find(_animation.getCurrentMovementID());
    return it != _data.images.end() ? it->second : _data.image;
}

Bone* Armature::getBone(const std::string& name) {
    // Looked up among the children so a bone removed by hand is never returned dangling.
    if (!_bones.count(name)) return nullptr;
    return cast<Bone>(getChildByName(name));
}

void Armature::onEnter() {
    Node::onEnter();
    schedule([this](float dt) { _animation.update(dt); }, kUpdateKey);
}

void Armature::onExit() {
    unschedule(kUpdateKey);
    Node::onExit();
}

}  // namespace eng
