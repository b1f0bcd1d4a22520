// Scene-graph node: transform, tree, z-order, actions and schedules.
//
// Coordinates: y grows upwards. A child's position is in its parent's local space, whose origin is the
// bottom-left corner of the parent's content box, whatever the parent's anchor point.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "eng/ref.h"
#include "eng/types.h"

namespace eng {

class Action;
class ActionManager;
class Scheduler;
class Touch;
namespace detail {
struct ActionEntry;
struct TimerEntry;
}  // namespace detail

class Node : public RefCounted {
public:
    Node();
    ~Node() override;

    static Ref<Node> create() { return make<Node>(); }

    // -- transform --
    virtual void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
    void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }
    Vec2 getPosition() const { return _position; }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }

    virtual void setAnchorPoint(Vec2 a);
    Vec2 getAnchorPoint() const { return _anchor; }
    // Widgets and sprites are anchored at their centre, plain nodes and layers at the origin.
    virtual void setContentSize(Size s);
    Size getContentSize() const { return _contentSize; }

    void setScale(float s) { setScaleX(s); setScaleY(s); }
    void setScale(float sx, float sy) { setScaleX(sx); setScaleY(sy); }
    virtual void setScaleX(float s) { _scaleX = s; }
    virtual void setScaleY(float s) { _scaleY = s; }
    float getScale() const { return _scaleX; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    void setRotation(float degrees) { _rotation = degrees; }  // clockwise, as the engine convention
    float getRotation() const { return _rotation; }
    void setSkewX(float d) { _skewX = d; }
    void setSkewY(float d) { _skewY = d; }
    float getSkewX() const { return _skewX; }
    float getSkewY() const { return _skewY; }

    // -- look --
    virtual void setVisible(bool v) { _visible = v; }
    bool isVisible() const { return _visible; }
    virtual void setOpacity(uint8_t o) { _opacity = o; }
    uint8_t getOpacity() const { return _opacity; }
    // Opacity multiplied down the tree (children always follow their parent's opacity).
    uint8_t getDisplayedOpacity() const;
    void setCascadeOpacityEnabled(bool on) { _cascadeOpacity = on; }
    bool isCascadeOpacityEnabled() const { return _cascadeOpacity; }
    virtual void setColor(Color3B c) { _color = c; }
    Color3B getColor() const { return _color; }
    Color3B getDisplayedColor() const;
    void setCascadeColorEnabled(bool on) { _cascadeColor = on; }

    // -- identity --
    void setTag(int t) { _tag = t; }
    int getTag() const { return _tag; }
    void setName(const std::string& n) { _name = n; }
    const std::string& getName() const { return _name; }
    // Free user slot, not owned.
    void setUserData(void* p) { _userData = p; }
    void* getUserData() const { return _userData; }

    // -- tree --
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    // Removing with cleanup stops the subtree's actions and schedules.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    Node* getParent() const { return _parent; }
    // Children in draw order (sorted by local z, then order of arrival).
    const std::vector<Ref<Node>>& getChildren() const;
    size_t getChildrenCount() const { return _children.size(); }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    template <class T> T* getChildByName(const std::string& name) const { return cast<T>(getChildByName(name)); }
    // Depth-first search of the whole subtree by name.
    Node* findByName(const std::string& name) const;

    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return _localZ; }
    // Order of arrival among siblings (later on top for equal z).
    unsigned getArrivalOrder() const { return _arrival; }
    bool isRunning() const { return _running; }  // in the running scene's tree

    // -- tree hooks (Godot-style enter/exit) --
    virtual void onEnter();
    virtual void onExit();
    // Called on removal with cleanup and on destruction: stops actions and schedules.
    virtual void cleanup();

    // -- actions --
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;
    void pauseActionsAndSchedules();   // like pause() of the engine
    void resumeActionsAndSchedules();

    // -- schedules --
    // Per-frame update(dt) with priority (lower runs first).
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt) {}
    using SchedFn = std::function<void(float)>;
    // interval 0 runs every frame; repeat -1 forever; delay before the first call.
    void schedule(SchedFn fn, const std::string& key) { schedule(std::move(fn), 0.f, key); }
    void schedule(SchedFn fn, float interval, const std::string& key);
    void schedule(SchedFn fn, float interval, int repeat, float delay, const std::string& key);
    void scheduleOnce(SchedFn fn, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();

    // -- space conversion --
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpaceAR(Vec2 nodePoint) const;  // relative to the anchor point
    Vec2 convertToNodeSpaceAR(Vec2 worldPoint) const;
    // Box in the parent's space.
    Rect getBoundingBox() const;
    // Box in world space (screen points).
    Rect getWorldBoundingBox() const;
    // 2D affine transform node -> parent: {a, b, c, d, tx, ty}: x' = a*x + c*y + tx, y' = b*x + d*y + ty
    struct Affine { float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0; };
    Affine nodeToParentTransform() const;
    Affine nodeToWorldTransform() const;

    // Touch listener on a plain node: gets every touch that no widget above it swallowed, in draw order from
    // the top. onBegan returning true claims the touch (moves and the end follow it).
    struct TouchListener {
        std::function<bool(Touch*)> onBegan;
        std::function<void(Touch*)> onMoved;
        std::function<void(Touch*)> onEnded;
        std::function<void(Touch*)> onCancelled;
        bool swallow = false;
    };
    void setTouchListener(TouchListener l);
    void clearTouchListener();
    const TouchListener* touchListener() const { return _touch.get(); }

    // Draw hook for the renderer; nodes describe themselves through these.
    virtual const char* kind() const { return "Node"; }

    // Internal: the scene walk visits a snapshot, sorted, of each child list.
    void sortChildrenIfNeeded() const;

protected:
    Vec2 _position;
    Vec2 _anchor;
    Size _contentSize;
    float _scaleX = 1, _scaleY = 1, _rotation = 0, _skewX = 0, _skewY = 0;
    bool _visible = true;
    uint8_t _opacity = 255;
    bool _cascadeOpacity = true;
    bool _cascadeColor = false;
    Color3B _color;
    int _tag = -1;
    std::string _name;
    void* _userData = nullptr;

private:
    void attach(Node* child, int z);
    void detach(Node* child, bool cleanup);

    Node* _parent = nullptr;
    mutable std::vector<Ref<Node>> _children;
    // First of the live actions and timers the manager and the scheduler keep for this node, in order of
    // arrival; a node with none (most of a tree) costs them nothing on removal.
    detail::ActionEntry* _actions = nullptr;
    detail::TimerEntry* _timers = nullptr;
    mutable bool _reorder = false;
    int _localZ = 0;
    unsigned _arrival = 0;
    bool _running = false;
    bool _paused = false;
    std::unique_ptr<TouchListener> _touch;
    friend class ActionManager;
    friend class Scheduler;
    friend class Director;
};

}  // namespace eng
