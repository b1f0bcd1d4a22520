// Scene-graph node: tree, z-order, transforms, and the node side of actions and schedules.
#include "eng/node.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>

#include "eng/action.h"
#include "eng/director.h"
#include "eng/scheduler.h"

namespace eng {

namespace {

// Order of arrival is global, as in the engine, so a re-parented node still lands on top.
unsigned g_arrival = 0;

// Applies B first and A second, so a parent goes on the left and its child on the right. With A
// scaling by 2 and moving x by 10, and B moving x by 5, tx becomes 2 * 5 + 10 = 20.
Node::Affine compose(const Node::Affine& A, const Node::Affine& B) {
    Node::Affine r;
    r.a = A.a * B.a + A.c * B.b;
    r.b = A.b * B.a + A.d * B.b;
    r.c = A.a * B.c + A.c * B.d;
    r.d = A.b * B.c + A.d * B.d;
    r.tx = A.a * B.tx + A.c * B.ty + A.tx;
    r.ty = A.b * B.tx + A.d * B.ty + A.ty;
    return r;
}

Vec2 apply(const Node::Affine& m, Vec2 p) {
    return {m.a * p.x + m.c * p.y + m.tx, m.b * p.x + m.d * p.y + m.ty};
}

// Undoes apply: takes the translation off first, then multiplies by the inverse of the 2x2 part.
// With a = d = 2 and tx = 10, det is 4 and x = 20 comes back as 2 * 10 / 4 = 5.
Vec2 applyInverse(const Node::Affine& m, Vec2 p) {
    float det = m.a * m.d - m.b * m.c;
    if (det == 0 || !std::isfinite(det)) {
        // A collapsed node has no inside: no point maps into it.
        float nan = std::numeric_limits<float>::quiet_NaN();
        return {nan, nan};
    }
    float x = p.x - m.tx, y = p.y - m.ty;
    return {(m.d * x - m.c * y) / det, (-m.b * x + m.a * y) / det};
}

// All four corners are mapped because rotation or skew can make any of them the extreme one. The
// result is upright and its width and height don't go negative under a mirroring scale: a 100 x 50
// node turned by 90 degrees gives 50 x 100.
Rect boundsOf(const Node::Affine& m, Size s) {
    Vec2 pts[4] = {apply(m, {0, 0}), apply(m, {s.width, 0}), apply(m, {0, s.height}),
                   apply(m, {s.width, s.height})};
    float minX = pts[0].x, maxX = pts[0].x, minY = pts[0].y, maxY = pts[0].y;
    for (auto& p : pts) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// The children as they stand, held, so hooks that change the list can't upset the walk; the usual few
// stay off the heap, and a leaf costs nothing.
class Snapshot {
public:
    explicit Snapshot(const std::vector<Ref<Node>>& v) : _n(v.size()) {
        if (_n <= kInline) {
            _p = reinterpret_cast<Ref<Node>*>(_inline);
            // The inline buffer is raw bytes, so the references are constructed in place here and
            // must be destroyed by hand. The destructor repeats the same test on _n, which must
            // not change in between; the heap case is left to the vector.
            std::uninitialized_copy(v.begin(), v.end(), _p);
        } else {
            _heap = v;
            _p = _heap.data();
        }
    }
    ~Snapshot() {
        if (_n <= kInline) std::destroy_n(_p, _n);
    }
    // _p may point into this object's own buffer, so a copied one would point into the source.
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;
    const Ref<Node>* begin() const { return _p; }
    const Ref<Node>* end() const { return _p + _n; }

private:
    static constexpr size_t kInline = 16;
    alignas(Ref<Node>) unsigned char _inline[kInline * sizeof(Ref<Node>)];
    std::vector<Ref<Node>> _heap;
    Ref<Node>* _p;
    size_t _n;
};

// A first child gets room for a few siblings: most parents have several, and a block for one is no smaller.
constexpr size_t kFirstChildren = 4;

Scheduler& sched() { return Director::instance().getScheduler(); }
ActionManager& actions() { return Director::instance().getActionManager(); }

}  // namespace

Node::Node() = default;

Node::~Node() {
    // Nothing scheduled or running may call into this node once it is gone.
    Director& d = Director::instance();
    d.getScheduler().unscheduleAllForTarget(this);
    d.getActionManager().removeAllActionsFromTarget(this);
    d.forgetNode(this);
    // The children move to a local whose references are released only after the loop has cleared
    // each _parent. A child that somebody else still holds is left as a root, not pointing at a
    // dead parent.
    auto children = std::move(_children);
    _children.clear();
    for (auto& c : children) c->_parent = nullptr;
}

// -- transform --

void Node::setPosition(Vec2 p) { _position = p; }
void Node::setAnchorPoint(Vec2 a) { _anchor = a; }
void Node::setContentSize(Size s) { _contentSize = s; }

Node::Affine Node::nodeToParentTransform() const {
    // parent <- translate(position) * rotate * scale * skew * translate(-anchor in points)
    float r = -_rotation * std::numbers::pi_v<float> / 180.f;
    float cr = 1, sr = 0;
    // An unrotated node keeps exactly 1 and 0 and skips the trigonometry. The angle above is
    // negated, so at _rotation = 90 the sine is -1 and (1, 0) maps to (0, -1).
    if (_rotation != 0) {
        cr = std::cos(r);
        sr = std::sin(r);
    }
    Affine m;
    m.a = cr * _scaleX;
    m.b = sr * _scaleX;
    m.c = -sr * _scaleY;
    m.d = cr * _scaleY;
    if (_skewX != 0 || _skewY != 0) {
        float kx = std::tan(_skewX * std::numbers::pi_v<float> / 180.f);
        float ky = std::tan(_skewY * std::numbers::pi_v<float> / 180.f);
        // A separate result is needed, since each line reads values of m that another line
        // replaces. The skew is multiplied on the right, so it acts on a point before scale and
        // rotation.
        Affine k;
        k.a = m.a + m.c * ky;
        k.b = m.b + m.d * ky;
        k.c = m.a * kx + m.c;
        k.d = m.b * kx + m.d;
        m.a = k.a; m.b = k.b; m.c = k.c; m.d = k.d;
    }
    // The translation is chosen so that the anchor lands on _position. For a 100 x 50 node with
    // anchor (0.5, 0.5), scale 2 and position (200, 100), ax and ay are 50 and 25, which gives tx
    // = 200 - 100 = 100 and ty = 100 - 50 = 50.
    float ax = _anchor.x * _contentSize.width, ay = _anchor.y * _contentSize.height;
    m.tx = _position.x - (m.a * ax + m.c * ay);
    m.ty = _position.y - (m.b * ax + m.d * ay);
    return m;
}

// Worked out afresh on each call by climbing to the root, so the result can't be stale, but its
// cost grows with depth.
Node::Affine Node::nodeToWorldTransform() const {
    Affine m = nodeToParentTransform();
    for (const Node* p = _parent; p; p = p->_parent) m = compose(p->nodeToParentTransform(), m);
    return m;
}

Vec2 Node::convertToWorldSpace(Vec2 p) const { return apply(nodeToWorldTransform(), p); }
Vec2 Node::convertToNodeSpace(Vec2 w) const { return applyInverse(nodeToWorldTransform(), w); }

// Here p is measured from the anchor point, not from the node's origin, so the anchor's offset is
// added before converting. convertToNodeSpaceAR takes it off after converting back.
Vec2 Node::convertToWorldSpaceAR(Vec2 p) const {
    Vec2 ap(_anchor.x * _contentSize.width, _anchor.y * _contentSize.height);
    return convertToWorldSpace(p + ap);
}

Vec2 Node::convertToNodeSpaceAR(Vec2 w) const {
    Vec2 ap(_anchor.x * _contentSize.width, _anchor.y * _contentSize.height);
    return convertToNodeSpace(w) - ap;
}

Rect Node::getBoundingBox() const { return boundsOf(nodeToParentTransform(), _contentSize); }
Rect Node::getWorldBoundingBox() const { return boundsOf(nodeToWorldTransform(), _contentSize); }

// -- look --

uint8_t Node::getDisplayedOpacity() const {
    // The parent's flag decides, not this node's own, and the recursion ends at the first parent
    // that doesn't cascade. The division truncates: 128 under 128 gives 16384 / 255 = 64, while
    // 255 leaves the other value unchanged.
    if (_parent && _parent->_cascadeOpacity)
        return static_cast<uint8_t>(unsigned(_opacity) * _parent->getDisplayedOpacity() / 255u);
    return _opacity;
}

Color3B Node::getDisplayedColor() const {
    if (_parent && _parent->_cascadeColor) {
        // Fetched once for all three channels, so a deep chain is climbed a single time.
        Color3B p = _parent->getDisplayedColor();
        return {static_cast<uint8_t>(unsigned(_color.r) * p.r / 255u),
                static_cast<uint8_t>(unsigned(_color.g) * p.g / 255u),
                static_cast<uint8_t>(unsigned(_color.b) * p.b / 255u)};
    }
    return _color;
}

// -- tree --

void Node::addChild(Node* child) {
    // Without a z given, the child keeps the one it already has.
    if (child) attach(child, child->_localZ);
}
void Node::addChild(Node* child, int z) { attach(child, z); }
void Node::addChild(Node* child, int z, int tag) {
    if (!child) return;
    // Set before attaching, so the child's onEnter can already see it. It also takes effect when
    // attach returns early, as for a child that is already here.
    child->setTag(tag);
    attach(child, z);
}
void Node::addChild(Node* child, int z, const std::string& name) {
    if (!child) return;
    child->setName(name);
    attach(child, z);
}

void Node::attach(Node* child, int z) {
    if (!child || child == this || child->_parent == this) return;
    // Refuse to make a cycle: an ancestor can't become a child.
    for (Node* p = _parent; p; p = p->_parent)
        if (p == child) return;
    // The old parent may own the last reference, and removing the child there would then delete it
    // before it is added here.
    Ref<Node> keep(child);
    // No cleanup on a move, so the child's actions and schedules survive the change of parent. Its
    // onExit still runs if it was running.
    if (child->_parent) child->_parent->removeChild(child, false);
    if (child->_parent) return;  // its old parent refused to let go
    child->_parent = this;
    child->_localZ = z;
    child->_arrival = ++g_arrival;
    if (_children.capacity() == 0) _children.reserve(kFirstChildren);
    _children.push_back(keep);
    // Only marks the list; the sort waits for the next getChildren, so adding many children costs
    // one sort.
    _reorder = true;
    // Comes last, so that onEnter finds the child fully linked, with its parent, z and place in
    // the list set.
    if (_running && !child->_running) child->onEnter();
}

void Node::detach(Node* child, bool cleanup) {
    Ref<Node> keep(child);
    // Exit and cleanup run while the child is still linked, so their hooks can reach its parent.
    if (child->_running) child->onExit();
    if (cleanup) child->cleanup();
    // onExit may have changed the list; find the child again.
    auto it = std::find_if(_children.begin(), _children.end(), [&](const Ref<Node>& r) { return r.get() == child; });
    // A hook has already taken the child out. Its _parent may name a new owner by now and must be
    // left alone.
    if (it == _children.end()) return;
    child->_parent = nullptr;
    _children.erase(it);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->_parent != this) return;
    detach(child, cleanup);
}

// Removes one child at most: the first match in sorted order.
void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* c = getChildByName(name)) removeChild(c, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // The _parent test skips children that a hook removed or moved during the walk. Children added
    // meanwhile are not in the snapshot and stay.
    for (auto& c : Snapshot(_children))
        if (c->_parent == this) detach(c.get(), cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    // The parent may hold the last reference, so this node may no longer exist when the call
    // returns.
    if (_parent) _parent->removeChild(this, cleanup);
}

// Returns the live list, not a copy: adding or removing children while iterating over it
// invalidates the iterators.
const std::vector<Ref<Node>>& Node::getChildren() const {
    sortChildrenIfNeeded();
    return _children;
}

void Node::sortChildrenIfNeeded() const {
    if (!_reorder) return;
    _reorder = false;
    // Lower z comes first, then earlier arrival: (z 0, arrival 5), (z 0, arrival 7) and (z -1,
    // arrival 9) end up in the order 9, 5, 7.
    std::stable_sort(_children.begin(), _children.end(), [](const Ref<Node>& a, const Ref<Node>& b) {
        if (a->_localZ != b->_localZ) return a->_localZ < b->_localZ;
        return a->_arrival < b->_arrival;
    });
}

Node* Node::getChildByTag(int tag) const {
    for (auto& c : getChildren())
        if (c->_tag == tag) return c.get();
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (auto& c : getChildren())
        if (c->_name == name) return c.get();
    return nullptr;
}

// Searches depth first: a child, then everything below it, before the next sibling. The node's own
// name is not tested.
Node* Node::findByName(const std::string& name) const {
    for (auto& c : getChildren()) {
        if (c->_name == name) return c.get();
        if (Node* f = c->findByName(name)) return f;
    }
    return nullptr;
}

void Node::setLocalZOrder(int z) {
    // Setting the same z again does not bring the child to the top of its equals.
    if (z == _localZ) return;
    _localZ = z;
    if (_parent) {
        // The engine treats a re-ordered child as newly arrived among its equals.
        _arrival = ++g_arrival;
        _parent->_reorder = true;
    }
}

void Node::onEnter() {
    // Set before the walk, so a child added by a hook is entered at once by attach. The _running
    // test below keeps a child from being entered twice.
    _running = true;
    for (auto& c : Snapshot(_children))
        if (c->_parent == this && !c->_running) c->onEnter();
}

void Node::onExit() {
    // Children leave first, and this node still counts as running until they have.
    for (auto& c : Snapshot(_children))
        if (c->_parent == this && c->_running) c->onExit();
    _running = false;
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    Director::instance().forgetNode(this);
    // Reaches the whole subtree, and unlike the enter and exit walks also cleans a child that a
    // hook has unlinked meanwhile.
    for (auto& c : Snapshot(_children)) c->cleanup();
}

// -- actions --

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // Passing _paused makes an action given to a paused node wait as well; the schedule calls
    // below do the same.
    actions().addAction(action, this, _paused);
    return action;
}

void Node::stopAllActions() { actions().removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { if (action) actions().removeAction(action); }
void Node::stopActionByTag(int tag) { actions().removeActionByTag(tag, this); }
void Node::stopAllActionsByTag(int tag) { actions().removeAllActionsByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return actions().getActionByTag(tag, this); }
size_t Node::getNumberOfRunningActions() const { return actions().getNumberOfRunningActionsInTarget(this); }

void Node::pauseActionsAndSchedules() {
    // Remembered here for actions and schedules added later. Only this node is paused, not its
    // children.
    _paused = true;
    sched().pauseTarget(this);
    actions().pauseTarget(this);
}

void Node::resumeActionsAndSchedules() {
    _paused = false;
    sched().resumeTarget(this);
    actions().resumeTarget(this);
}

// -- schedules --

void Node::scheduleUpdateWithPriority(int priority) { sched().scheduleUpdate(this, priority, _paused); }
void Node::unscheduleUpdate() { sched().unscheduleUpdate(this); }

void Node::schedule(SchedFn fn, float interval, const std::string& key) {
    sched().schedule(std::move(fn), this, interval, Scheduler::REPEAT_FOREVER, 0.f, _paused, key);
}

void Node::schedule(SchedFn fn, float interval, int repeat, float delay, const std::string& key) {
    // Any negative repeat means forever; it is mapped explicitly rather than cast to a huge
    // unsigned count.
    unsigned r = repeat < 0 ? Scheduler::REPEAT_FOREVER : static_cast<unsigned>(repeat);
    sched().schedule(std::move(fn), this, interval, r, delay, _paused, key);
}

void Node::scheduleOnce(SchedFn fn, float delay, const std::string& key) {
    sched().schedule(std::move(fn), this, 0.f, 0, delay, _paused, key);
}

void Node::unschedule(const std::string& key) { sched().unschedule(key, this); }
bool Node::isScheduled(const std::string& key) const { return sched().isScheduled(key, this); }
void Node::unscheduleAllCallbacks() { sched().unscheduleAllForTarget(this); }

// -- touch --

void Node::setTouchListener(TouchListener l) { _touch = std::make_unique<TouchListener>(std::move(l)); }
void Node::clearTouchListener() { _touch.reset(); }

}  // namespace eng
