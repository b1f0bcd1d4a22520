// Skeletal animation node. Movements (names, durations, loop flags) come from a small JSON descriptor of our
// own beside the animation file (same path with ".json" in place of the extension, or "<name>.json" in the
// animation's folder):
//   {"armature": "name", "movements": [{"name": "play", "duration": 1.5, "loop": true}, ...],
//    "bones": ["bone1", {"name": "bone2", "position": [x, y]}, ...], "size": [w, h], "image": "part.png", "images": {"play": "part_play.png"},
//    "textures": ["play.png", ...]}
// The animation file itself may hold any of these in the same form (a ".json" one is its own descriptor); a
// descriptor beside it wins. "image" and "images" name the pictures the renderer shows for the armature, by
// movement ("image" when the current movement has none); "textures" gives one a movement in their order, the
// last one for the movements beyond. A bone stands at its "position" from the armature's centre (the centre
// without one). Pictures are relative to the animation file's folder and stay inside it.
// Without it, an armature has one movement "play" of 1 s, not looped, and no bones.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "eng/node.h"

namespace eng {

struct MovementData { std::string name; float duration = 1; bool loop = false; };
struct ArmatureData {
    std::string name, file;
    std::vector<MovementData> movements;
    std::vector<std::string> bones;
    std::map<std::string, Vec2> bonePlaces;      // from the centre; a bone not named stands at the centre
    Size size{100, 100};
    std::string image;                           // full paths; "" when none or missing
    std::map<std::string, std::string> images;   // by movement
};

class ArmatureDataManager {
public:
    static ArmatureDataManager& instance();
    // Registers the armature its descriptor names, else the one named after the file's stem
    // ("frame/ani/gold.ExportJson" -> "gold").
    void addArmatureFileInfo(const std::string& file);
    void removeArmatureFileInfo(const std::string& file);
    const ArmatureData* getArmatureData(const std::string& name) const;
    bool isLoaded(const std::string& file) const { return _byFile.count(file) != 0; }
    const std::map<std::string, std::string>& loadedFiles() const { return _byFile; }
    void clear() { _data.clear(); _byFile.clear(); }
private:
    std::map<std::string, ArmatureData> _data;   // by armature name
    std::map<std::string, std::string> _byFile;  // file -> name
};

enum class MovementEventType { START, COMPLETE, LOOP_COMPLETE };

class Armature;
class Bone : public Node {
public:
    // Replaces the bone's display at index with a node (index 0 is the only display we draw).
    void addDisplay(Node* display, int index);
    void changeDisplayWithIndex(int index, bool force);
    Node* getDisplay() const { return _display.get(); }
    const char* kind() const override { return "Bone"; }
private:
    Ref<Node> _display;
    std::vector<Ref<Node>> _displays;
};

class ArmatureAnimation {
public:
    using MovementFn = std::function<void(Armature*, MovementEventType, const std::string&)>;
    void play(const std::string& name, int durationTo = -1, int loop = -1);
    void playWithIndex(int index, int durationTo = -1, int loop = -1);
    void stop();
    void pause() { _paused = true; }
    void resume() { _paused = false; }
    bool isPlaying() const { return _playing && !_paused; }
    const std::string& getCurrentMovementID() const { return _current; }
    int getMovementCount() const;
    void setMovementEventCallFunc(MovementFn fn) { _onMovement = std::move(fn); }
    void setSpeedScale(float s) { _speed = s; }
    void update(float dt);
    float elapsed() const { return _elapsed; }
private:
    friend class Armature;
    Armature* _owner = nullptr;
    std::string _current;
    float _duration = 0, _elapsed = 0, _speed = 1;
    bool _loop = false, _playing = false, _paused = false;
    MovementFn _onMovement;
};

class Armature : public Node {
public:
    Armature();
    // Unknown names make an armature with the default movement (the miss is recorded).
    static Ref<Armature> create(const std::string& name);
    ArmatureAnimation* getAnimation() { return &_animation; }
    Bone* getBone(const std::string& name);  // nullptr when the armature has no such bone
    const ArmatureData& data() const { return _data; }
    // The picture of the current movement (full path), or "" when the armature has none.
    const std::string& currentImage() const;
    void onEnter() override;
    void onExit() override;
    const char* kind() const override { return "Armature"; }
private:
    ArmatureData _data;
    ArmatureAnimation _animation;
    std::map<std::string, Bone*> _bones;
};

}  // namespace eng
