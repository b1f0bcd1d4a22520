/*
 * Plays a scenario against a loaded game package: the set-up line prepares the engine's director,
 * the simulated host and the scene, and each later line first steps time to its "at" and then does
 * one thing. The entry points a step calls go through entry(), which catches escaped errors and
 * then gives the host its turn. When the package asks to close, that is only noted in _leaving and
 * carried out in afterEntry(), once the package's code has returned. Checks read the host's
 * recorded calls through _cursor and the node tree through find_all(). Failures are counted in
 * _tally and worded by report(). leaveRoom() takes everything down in a fixed order, with the
 * package's code last.
 */
#include "player.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>

#include "eng/director.h"
#include "eng/render.h"
#include "eng/resources.h"
#include "eng/widgets.h"
#include "validate.h"

namespace room {

namespace fs = std::filesystem;
using json = nlohmann::json;

// ---------------------------------------------------------------- small readers

namespace {

constexpr float kFrame = 1.f / 60;
constexpr int kProgressFrames = 60;  // a progress line once a second of stepped time

// The default stands in for a missing key, for a value of another type (1.0 and "1" are not
// integers here) and for an obj that is no object at all.
long long int_or(const json& obj, const char* key, long long def) {
    if (!obj.is_object()) return def;
    auto it = obj.find(key);
    if (it == obj.end() || !it->is_number_integer()) return def;
    return it->get<long long>();
}

std::string text_or(const json& obj, const char* key, const std::string& def) {
    if (!obj.is_object()) return def;
    auto it = obj.find(key);
    return it != obj.end() && it->is_string() ? it->get<std::string>() : def;
}

// Writes on a single line, which keeps the call log at one record a line. Bytes that are not valid
// UTF-8 become the replacement character; the library's default would throw on them.
std::string dump(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }
std::string dump(const nlohmann::ordered_json& j) {
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// The text of a node, for the node check: labels, button titles, edit boxes, rich text.
bool node_text(eng::Node* n, std::string& out) {
    // Returning false means the node is of a kind that has no text, which differs from an empty
    // text: expect() passes over such a node and write_tree() leaves out its "text" key.
    if (auto* t = dynamic_cast<eng::Text*>(n)) { out = t->getString(); return true; }
    if (auto* t = dynamic_cast<eng::TextBMFont*>(n)) { out = t->getString(); return true; }
    if (auto* b = dynamic_cast<eng::Button*>(n)) { out = b->getTitleText(); return true; }
    if (auto* e = dynamic_cast<eng::EditBox*>(n)) { out = e->getText(); return true; }
    if (auto* r = dynamic_cast<eng::RichText*>(n)) {
        out.clear();
        // Only the TEXT elements count, joined with nothing between them; an image amid the words
        // leaves no trace.
        for (const auto& el : r->elements())
            if (el.type == eng::RichElement::Type::TEXT) out += el.text;
        return true;
    }
    return false;
}

// The pointer owns nothing, so a result must be used before anything runs that could change the
// tree.
struct Found {
    eng::Node* node;
    bool shown;  // the node and every ancestor visible
};

// Empty parts are dropped: "a//b/" gives a and b, while "" and "/" give nothing. find_all() stops
// on an empty result, since find_nodes() reads path.back().
std::vector<std::string> split_path(const std::string& path) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : path) {
        if (c == '/') { if (!cur.empty()) out.push_back(cur); cur.clear(); }
        else cur += c;
    }
    if (!cur.empty()) out.push_back(cur);
    return out;
}

// Every node matching the path, in draw order (later is on top). Each name of the path is a descendant of
// the one before.
void find_nodes(eng::Node* n, const std::vector<std::string>& path, std::vector<eng::Node*>& chain, bool shown,
                std::vector<Found>& out) {
    shown = shown && n->isVisible();
    auto matches = [&] {
        if (n->getName() != path.back()) return false;
        // For the path "panel/row/ok" and a node ok under root, panel, list, row: want starts at
        // 2, row brings it to 1, list is passed over, panel brings it to 0 and the node matches.
        // Taking the nearest fitting ancestor each time cannot miss a match, as it leaves the most
        // ancestors for the names still to find.
        size_t want = path.size() - 1;  // earlier names, matched against ancestors from the nearest up
        for (auto it = chain.rbegin(); it != chain.rend() && want > 0; ++it)
            if ((*it)->getName() == path[want - 1]) --want;
        return want == 0;
    };
    // Snapshot: nothing here changes the tree, but the walk must not depend on that.
    std::vector<eng::Ref<eng::Node>> kids = n->getChildren();
    chain.push_back(n);
    size_t i = 0;
    // Children with a negative z order are drawn before their parent and the others after it, so
    // the node itself is added between the two loops. This relies on the children being sorted by
    // z order.
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) find_nodes(kids[i].get(), path, chain, shown, out);
    // The node steps off the chain while it is matched, so that it cannot serve as its own
    // ancestor: "a/a" needs two nested nodes named a.
    chain.pop_back();
    if (matches()) out.push_back({n, shown});
    chain.push_back(n);
    for (; i < kids.size(); ++i) find_nodes(kids[i].get(), path, chain, shown, out);
    chain.pop_back();
}

std::vector<Found> find_all(const std::string& path) {
    std::vector<Found> out;
    auto parts = split_path(path);
    eng::Node* scene = eng::Director::instance().getRunningScene();
    if (parts.empty() || !scene) return out;
    std::vector<eng::Node*> chain;
    find_nodes(scene, parts, chain, true, out);
    return out;
}

// The last match in draw order lies on top, hence the walk from the back; hidden matches are
// passed over even when they are drawn later.
eng::Node* topmost_shown(const std::string& path) {
    auto all = find_all(path);
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (it->shown) return it->node;
    return nullptr;
}

// A node's box on screen [x, y, width, height] in points (y up), rounded to a tenth as the dump writes it.
std::array<double, 4> box_of(eng::Node* n) {
    // 12.34 becomes 12.3. A value that is not finite becomes 0, because JSON has no way to write
    // it as a number.
    auto round1 = [](float v) { return std::isfinite(v) ? std::round(static_cast<double>(v) * 10) / 10 : 0.0; };
    eng::Rect box = n->getWorldBoundingBox();
    return {round1(box.origin.x), round1(box.origin.y), round1(box.size.width), round1(box.size.height)};
}

// The node tree as the checks see it, as JSON with one node a line, indented by depth: name, engine class,
// box on screen [x, y, width, height], shown (the node and every ancestor visible), text; children in draw
// order.
void write_tree(std::ostream& out, eng::Node* n, bool shown, int depth) {
    shown = shown && n->isVisible();
    const auto box = box_of(n);
    // The ordered kind keeps the keys in the order they are set here; the plain json type would
    // sort them by name.
    nlohmann::ordered_json node;
    node["name"] = n->getName();
    node["class"] = n->kind();
    node["box"] = {box[0], box[1], box[2], box[3]};
    node["visible"] = shown;
    if (std::string t; node_text(n, t)) node["text"] = t;
    std::string text = dump(node);
    std::vector<eng::Ref<eng::Node>> kids = n->getChildren();
    out << std::string(static_cast<size_t>(depth), ' ');
    if (kids.empty()) {
        out << text;
        return;
    }
    text.pop_back();  // the closing brace, after the children
    out << text << ",\"children\":[\n";
    for (size_t i = 0; i < kids.size(); ++i) {
        write_tree(out, kids[i].get(), shown, depth + 1);
        // The last child is followed by the end of the array and by the brace taken off above, so
        // the pieces join up to one valid JSON object.
        out << (i + 1 < kids.size() ? ",\n" : "]}");
    }
}

}  // namespace

// ---------------------------------------------------------------- the player

bool script_error_in_log(const std::string& line, const std::string& previous, std::string& text) {
    // Knows two forms. "script error: x" carries its own words, and 14 is the length of that
    // prefix, so the text is "x". A "stack traceback:" line carries none, so the line logged just
    // before it is taken as the message.
    if (line.rfind("script error: ", 0) == 0) { text = line.substr(14); return true; }
    if (line.rfind("stack traceback:", 0) == 0) { text = previous; return true; }
    return false;
}

// Only fields left empty are filled in. For scenarios/hand.jsonl the out folder becomes out/hand.
Player::Player(Options opt) : _opt(std::move(opt)) {
    if (_opt.sourceDir.empty()) _opt.sourceDir = MJ_SOURCE_DIR;
    if (_opt.binaryDir.empty()) _opt.binaryDir = MJ_BINARY_DIR;
    if (_opt.out.empty()) _opt.out = "out/" + scenarioName(_opt.scenario);
}

// A package still loaded is left in the usual way first, while the log callbacks still work. They
// are then cut because they hold this and write to the player's own streams.
Player::~Player() {
    if (loaded()) leaveRoom();
    if (_sim) {
        _sim->onCall = nullptr;
        _sim->onLog = nullptr;
    }
}

// The stem becomes a folder name below out/, so one that safe_name() refuses is replaced by
// "scenario".
std::string Player::scenarioName(const std::string& path) {
    std::string stem = fs::path(path).stem().string();
    return safe_name(stem) ? stem : "scenario";
}

void Player::report(bool isProblem, const std::string& what) {
    if (_opt.progress) _opt.progress("");
    // Line 0: the file as a whole.
    _messages.push_back({isProblem, _opt.scenario + ":" + (_line > 0 ? std::to_string(_line) + ":" : "") + " " + what});
    if (_opt.onMessage) _opt.onMessage(_messages.back());
}

// For a step that could not be carried out as written: the current line goes into _damaged, whose
// size is the tally. A failed check or a script error uses report() instead, so it does not mark
// the line as damaged.
void Player::problem(const std::string& what) {
    _damaged.insert(_line);
    _tally.damagedLines = _damaged.size();
    report(true, what);
}

void Player::onLogLine(const std::string& line) {
    _log << line << '\n';
    std::string text;
    if (script_error_in_log(line, _lastLog, text)) {
        // Allowed errors are counted too, since the summary shows them as expected; only the
        // message is held back.
        ++_tally.scriptErrors;
        if (!_tally.scriptErrorsAllowed) report(true, "script error: " + text);
    }
    // Set after the test above, so that the test sees the line before this one.
    _lastLog = line;
}

bool Player::readLines(std::vector<std::pair<int, std::string>>& lines) {
    std::error_code ec;
    // On Linux a folder can be opened as a file stream and fails only when read, so it is caught
    // here with a clearer message.
    if (fs::is_directory(_opt.scenario, ec)) {
        report(true, "cannot read the scenario: it is a folder");
        return false;
    }
    std::ifstream in(_opt.scenario);
    if (!in) {
        report(true, std::string("cannot read the scenario: ") + std::strerror(errno));
        return false;
    }
    std::string text;
    // n also counts the blank lines that are dropped, so the numbers in messages agree with an
    // editor's. A trailing carriage return is cut for files with Windows line ends.
    for (int n = 1; std::getline(in, text); ++n) {
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (text.find_first_not_of(" \t") != std::string::npos) lines.emplace_back(n, text);
    }
    // The loop ends normally at the end of the file; bad() is set only when reading itself failed.
    if (in.bad()) {
        report(true, std::string("cannot read the scenario: ") + std::strerror(errno));
        return false;
    }
    return true;
}

// False means the play never got going, and the reason has been reported. Whatever goes wrong in a
// later step goes into the tally, and the result is still true.
bool Player::play() {
    std::vector<std::pair<int, std::string>> lines;
    if (!readLines(lines)) return false;
    if (lines.empty()) {
        report(true, "the scenario is empty; it starts with a set-up line {\"scenario\": 1, ...}");
        return false;
    }
    _line = lines[0].first;
    // With exceptions turned off, broken text gives a discarded value, which is tested next.
    json setup = json::parse(lines[0].second, nullptr, false);
    if (setup.is_discarded() || !setup.is_object() || !setup.contains("scenario")) {
        report(true, std::string("the first line is not a set-up line: ") +
                         (setup.is_discarded() || !setup.is_object() ? "it is not a JSON object"
                                                                       : "it has no \"scenario\" key") +
                         "; a scenario starts with {\"scenario\": 1, \"package\": ...}");
        return false;
    }
    // Has to come before setUp(), which reads values such as the screen's two numbers without
    // testing their types. All problems found are reported before giving up, not just the first.
    auto setupProblems = check_setup(setup);
    for (const auto& p : setupProblems) report(true, "set-up: " + p);
    if (!setupProblems.empty()) return false;
    if (!setUp(setup)) return false;

    const int chairs = chairs_of(setup);
    _stepsTotal = lines.size() - 1;
    for (size_t i = 1; i < lines.size(); ++i) {
        _line = lines[i].first;
        json line = json::parse(lines[i].second, nullptr, false);
        // step() reads most of its fields without testing them, so a line reaches it only after
        // check_step() has found nothing wrong. A damaged line is skipped whole, its "at"
        // included, so it moves no time.
        std::string wrong = line.is_discarded() ? "not JSON" : check_step(line, chairs);
        if (!wrong.empty()) problem("damaged line skipped: " + wrong);
        else step(line);
        ++_stepsDone;
        showProgress(false);
    }
    // False when a "leave" step or the package itself has already closed the room; final.png was
    // written then. The extra frame may close it as well, in which case the leaveRoom() below
    // returns at once.
    if (loaded()) {
        // Let the last step's effects settle for one frame before the final picture.
        frame(kFrame);
        leaveRoom();
    }
    if (_opt.progress) _opt.progress("");
    return true;
}

bool Player::setUp(const json& setup) {
    _tally.scriptErrorsAllowed = setup.value("script_errors", false);
    std::string name = text_or(setup, "package", "225");
    float w = 1334, h = 750;
    if (auto it = setup.find("screen"); it != setup.end()) {
        w = (*it)[0].get<float>();
        h = (*it)[1].get<float>();
    }

    // The reset comes before the reference is taken, so that d belongs to the director this play
    // uses.
    eng::Director::reset();
    auto& d = eng::Director::instance();
    d.setWindowSize({w, h});
    d.setVisibleRect({0, 0}, {w, h});
    if (auto it = setup.find("clock"); it != setup.end()) {
        double epoch = 0;
        int offset = 0;
        parse_iso8601(it->get<std::string>(), epoch, offset);
        d.clock().set(epoch);
        d.clock().setTimeZoneOffset(offset);
    }

    std::error_code ec;
    fs::create_directories(_opt.out, ec);
    if (ec) {
        report(true, "cannot make the out folder " + _opt.out + ": " + ec.message());
        return false;
    }
    // The first letter picks the stream: "calls.jsonl" goes to _calls, any other name to _log, so
    // a third file would need a case of its own. Both are opened before the host's callbacks below
    // are set, because those write to them.
    for (const char* f : {"calls.jsonl", "log.txt"}) {
        auto& stream = f[0] == 'c' ? _calls : _log;
        stream.open(_opt.out + "/" + f, std::ios::trunc);
        if (!stream) {
            report(true, "cannot write " + _opt.out + "/" + f + ": " + std::strerror(errno));
            return false;
        }
    }

    setSearchPaths(name);

    _sim = std::make_unique<host::SimHost>();
    // Set before configure() and before the package loads, so that calls and log lines from those
    // stages are recorded too.
    _sim->onCall = [this](const host::SimHost::Call& c) { _calls << dump(c.toJson()) << '\n'; };
    _sim->onLog = [this](const std::string& l) { onLogLine(l); };
    _sim->configure(setup);
    _sim->onGameMessage = [this](int id, const std::string& t) {
        if (loaded() && _loader->on_game_message) _loader->on_game_message(id, t.c_str());
    };
    // Only a note: this can run while the package's own code is on the stack, and unloading the
    // library then would pull that code away. afterEntry() acts on it.
    _sim->onClose = [this] { _leaving = true; };

    // A path given in the options replaces only the library; the search paths still follow the
    // package name of the set-up line.
    std::string path = _opt.package.empty() ? _opt.binaryDir + "/packages/" + name + ".so" : _opt.package;
    if (!_loader.load(path, &_sim->api())) {
        report(true, _loader.error());
        return false;
    }
    auto scene = eng::Scene::create();
    d.runWithScene(scene.get());
    _root = eng::Layer::create();
    _root->setName("root");
    scene->addChild(_root.get());
    std::string initText = text_or(setup, "init", "");
    // init runs like any other entry point, so the package may close the room in it. setUp() still
    // returns true then, and steps that need the package are reported as skipped.
    entry("init", [&] {
        if (_loader->init) _loader->init(_root.get(), initText.c_str());
    });
    return true;
}

// Where the package's files are found: its folder is the root and the first search path, so the paths in
// its code ("frame/sound/click.mp3", "../5000/x.png") resolve as the host resolves them.
void Player::setSearchPaths(const std::string& name) {
    // These folders always come from the set-up's package name, even when the library was loaded
    // from another path.
    const std::string packageDir = _opt.sourceDir + "/packages/" + name;
    auto& files = eng::FileUtils::instance();
    files.setRoot(packageDir);
    // The package folder holds the layout files and descriptors; the drawn art lies in the build tree.
    files.setSearchPaths({packageDir, _opt.binaryDir + "/art/" + name});
    files.setWritablePath(_opt.out);
}

// The one way a step calls into the package. An escaped exception marks the line as damaged, and
// afterEntry() still runs, so the host's pending work and a requested close are not lost. The room
// may therefore be gone when this returns: callers that go on must test loaded() again.
template <class F>
void Player::entry(const char* name, F&& f) {
    if (!loaded()) {
        problem(std::string("the package is not loaded; ") + name + " skipped");
        return;
    }
    try {
        f();
    } catch (const std::exception& e) {
        // An entry point must catch its own errors; "script_errors" does not excuse this one.
        problem(std::string(name) + " let an error escape: " + e.what());
    } catch (...) {
        problem(std::string(name) + " let an error escape");
    }
    afterEntry();
}

void Player::afterEntry() {
    if (!_sim) return;
    _sim->afterEntry();
    // Tested after the host's turn, so that a close raised during it is also carried out here.
    if (_leaving && loaded()) leaveRoom();
}

void Player::frame(float dt) {
    eng::Director::instance().mainLoop(dt);
    afterEntry();
    if (++_framesSinceProgress >= kProgressFrames) showProgress(true);
}

// The buffer bounds the line: with a very long scenario path it is cut at 159 characters.
void Player::showProgress(bool force) {
    if (!_opt.progress || (!force && _framesSinceProgress < kProgressFrames)) return;
    _framesSinceProgress = 0;
    char text[160];
    std::snprintf(text, sizeof text, "%s: %.1f s stepped, step %zu of %zu", _opt.scenario.c_str(),
                  eng::Director::instance().getTotalTime(), _stepsDone, _stepsTotal);
    _opt.progress(text);
}

// Runs whole frames and then one short one: from 0 to 0.04 s that is two of 1/60 s and one of
// about 0.0067 s. The tolerance of 1e-6 keeps rounding from adding a sliver of a frame. A time
// already past does nothing, and loaded() is tested each round because a frame may close the room.
void Player::advanceTo(double at) {
    auto& d = eng::Director::instance();
    while (loaded() && at - d.getTotalTime() > 1e-6) {
        double left = at - d.getTotalTime();
        frame(left < kFrame ? static_cast<float>(left) : kFrame);
    }
    if (!loaded()) {
        // Nothing runs any more; time still reaches the step.
        double left = at - d.getTotalTime();
        if (left > 1e-6) d.advance(static_cast<float>(left));
    }
}

// Only a picture that was really written adds to the snapshot and placeholder counts.
void Player::writeSnapshot(const std::string& name) {
    eng::render::Stats stats;
    if (!eng::render::snapshot(_opt.out + "/" + name + ".png", {}, &stats)) {
        problem("could not write " + name + ".png");
        return;
    }
    ++_tally.snapshots;
    _tally.placeholders += stats.placeholders;
    report(false, "wrote " + name + ".png (" + std::to_string(stats.placeholders) + " placeholder box" +
                      (stats.placeholders == 1 ? "" : "es") + ")");
}

void Player::writeDump(const std::string& name) {
    eng::Node* scene = eng::Director::instance().getRunningScene();
    std::ofstream f(_opt.out + "/" + name + ".json", std::ios::trunc);
    if (scene) write_tree(f, scene, true, 0);
    // A stream that failed to open or failed in an earlier write stays failed, so testing it after
    // this last newline covers those cases too.
    if (!scene || !(f << '\n')) {
        problem("could not write " + name + ".json");
        return;
    }
    report(false, "wrote " + name + ".json");
}

void Player::leaveRoom() {
    _leaving = false;
    if (!loaded()) return;
    // Taken before destroy, while the package's nodes still stand. The flag keeps it to one final
    // picture a play.
    if (!_finalWritten) {
        _finalWritten = true;
        writeSnapshot("final");
    }
    // Put aside so that a close asked for during destroy does not set _leaving again for a room
    // already being left; it is put back at the end.
    auto onClose = std::move(_sim->onClose);
    _sim->onClose = nullptr;
    try {
        if (_loader->destroy) _loader->destroy();
    } catch (...) {
        problem("destroy let an error escape");
    }
    _sim->afterEntry();
    // Everything made by the package's code goes before its code does.
    _root = nullptr;
    // Nodes and callbacks from the package may need its code when they are destroyed. So the scene
    // is first swapped for an empty one, a loop of zero length runs, the host drops the package's
    // callbacks, and only then is the library unloaded; unloading earlier would leave them
    // pointing into code that is gone.
    auto& d = eng::Director::instance();
    d.runWithScene(eng::Scene::create().get());
    d.mainLoop(0);
    _sim->dropPackageCallbacks();
    _loader.unload();
    _sim->onClose = std::move(onClose);
}

// An array is taken as the point itself. A name gives the middle of its topmost visible node: a
// box at x 100 with width 40 gives x 120. On false the problem has already been reported, so the
// caller just returns.
bool Player::pointOf(const json& v, float& x, float& y) {
    if (v.is_array()) {
        x = v[0].get<float>();
        y = v[1].get<float>();
        return true;
    }
    eng::Node* n = topmost_shown(v.get<std::string>());
    if (!n) {
        problem("no visible node \"" + v.get<std::string>() + "\"");
        return false;
    }
    eng::Rect box = n->getWorldBoundingBox();
    x = box.getMidX();
    y = box.getMidY();
    return true;
}

void Player::expect(const json& e) {
    // Null when the check names no arguments; the messages below then leave them out.
    const json args = e.contains("args") ? e["args"] : json();
    auto held = [&](bool ok, const std::string& what) {
        if (ok) {
            ++_tally.checksHeld;
            return;
        }
        ++_tally.checksFailed;
        report(true, "check failed: " + what);
    };
    if (auto it = e.find("call"); it != e.end()) {
        std::string fn = it->get<std::string>();
        held(_cursor.expectCall(_sim->calls(), fn, args),
             "no call " + fn + (args.is_null() ? "" : " " + dump(args)) + " after the cursor");
        return;
    }
    if (auto it = e.find("no_call"); it != e.end()) {
        std::string fn = it->get<std::string>();
        held(_cursor.expectNoCall(_sim->calls(), fn, args),
             "a call " + fn + (args.is_null() ? "" : " " + dump(args)) + " stands after the cursor");
        return;
    }
    // What remains is a node check, so "node" must be there.
    std::string name = e["node"].get<std::string>();
    auto all = find_all(name);
    const bool want_exists = e.value("exists", true);
    if (!want_exists) {
        // Hidden nodes count as existing, so this fails even when none of them can be seen.
        held(all.empty(), "node \"" + name + "\" exists (" + std::to_string(all.size()) + " of that name)");
        return;
    }
    if (all.empty()) {
        held(false, "no node \"" + name + "\"" +
                        (e.contains("visible") ? "; to check that it is not made (yet), use \"exists\": false" : ""));
        return;
    }
    auto vis = e.find("visible");
    auto txt = e.find("text");
    auto on_screen = e.find("on_screen");
    auto want_box = e.find("box");
    // Boxes as the dump shows them, each side within half a point.
    constexpr double kSlack = 0.5;
    const eng::Vec2 origin = eng::Director::instance().getVisibleOrigin();
    const eng::Size screen = eng::Director::instance().getVisibleSize();
    // The whole box must fit. On a screen 1334 wide starting at 0, a box at x 1300 with width 34.4
    // ends at 1334.4 and passes, as the limit is 1334.5. A box only partly outside is therefore
    // not on screen.
    auto inside = [&](const std::array<double, 4>& b) {
        return b[0] >= origin.x - kSlack && b[1] >= origin.y - kSlack &&
               b[0] + b[2] <= origin.x + screen.width + kSlack && b[1] + b[3] <= origin.y + screen.height + kSlack;
    };
    auto shown_box = [](const std::array<double, 4>& b) {
        return dump(json::array({b[0], b[1], b[2], b[3]}));
    };
    // Keeps what the last node refused for its text, place or box had, for the failure message.
    std::string seen;
    // One node must meet all the conditions by itself; the text of one and the box of another do
    // not add up. The first that does ends the check, and conditions that are not given rule
    // nothing out, so without "visible" a hidden node can satisfy it.
    for (const auto& f : all) {
        if (vis != e.end() && f.shown != vis->get<bool>()) continue;
        if (txt != e.end()) {
            std::string t;
            // A node of a kind without text never matches, not even when the wanted text is empty.
            if (!node_text(f.node, t)) continue;
            if (t != txt->get<std::string>()) { seen = "text \"" + t + "\""; continue; }
        }
        const auto box = box_of(f.node);
        if (on_screen != e.end() && inside(box) != on_screen->get<bool>()) {
            seen = "box " + shown_box(box) + " on a screen of " + shown_box({origin.x, origin.y, screen.width, screen.height});
            continue;
        }
        if (want_box != e.end()) {
            bool same = true;
            // A wanted 100 accepts 99.5 to 100.5, for each of the four numbers.
            for (size_t i = 0; i < 4; ++i) same = same && std::fabs(box[i] - (*want_box)[i].get<double>()) <= kSlack;
            if (!same) { seen = "box " + shown_box(box); continue; }
        }
        held(true, "");
        return;
    }
    held(false, "node \"" + name + "\" does not have " + dump(e) + (seen.empty() ? "" : " (" + seen + ")"));
}

void Player::step(const json& s) {
    // Time moves first, so everything below, places looked up by node name included, sees the
    // state at that moment.
    if (auto at = s.find("at"); at != s.end()) advanceTo(at->get<double>());
    std::string kind;
    // The kind is the key that is not one of the three companions: {"at": 2, "msg": 7, "body": {}}
    // is a "msg" step. A new companion key has to be excluded here, or it could be taken for the
    // kind.
    for (auto it = s.begin(); it != s.end(); ++it)
        if (it.key() != "at" && it.key() != "body" && it.key() != "raw") kind = it.key();
    if (kind.empty()) return;  // a line with only "at" lets time pass
    const json& v = s[kind];
    auto& d = eng::Director::instance();

    // These five kinds also work once the package is gone, so that calls can still be checked
    // after the room was left. The kinds further down need it loaded.
    if (kind == "expect") { expect(v); return; }
    if (kind == "host") { _sim->applyHostSettings(v); return; }
    if (kind == "snapshot") { writeSnapshot(v.get<std::string>()); return; }
    if (kind == "dump") { writeDump(v.get<std::string>()); return; }
    if (kind == "leave") {
        if (loaded()) leaveRoom();
        return;
    }

    if (!loaded()) {
        problem("the package is not loaded; " + kind + " skipped");
        return;
    }

    // User events: the record first, then the entry point.
    if (kind == "enter" || kind == "left" || kind == "status" || kind == "data" || kind == "score") {
        int chair = static_cast<int>(v["chair"].get<long long>());
        int look = static_cast<int>(int_or(v, "look", 0));
        // Stored before the record is read back, so that the user id passed on is the one this
        // line brings.
        if (auto u = v.find("user"); u != v.end()) _sim->setUser(chair, *u);
        const json* rec = _sim->user(chair);
        long long uid = rec ? int_or(*rec, "user_id", 0) : 0;
        const auto& t = *_loader.table();
        if (kind == "enter") {
            entry("on_game_user_enter", [&] { if (t.on_game_user_enter) t.on_game_user_enter(uid, chair, look); });
        } else if (kind == "left") {
            // uid was copied out above, so rec is not needed once the record is gone.
            _sim->removeUser(chair);
            entry("on_game_user_left", [&] { if (t.on_game_user_left) t.on_game_user_left(uid, chair, look); });
        } else if (kind == "status") {
            // The line's own status wins, then the one on record, then 0.
            int status = static_cast<int>(int_or(v, "user_status", rec ? int_or(*rec, "user_status", 0) : 0));
            _sim->updateUser(chair, {{"user_status", status}});
            // 6: the host's offline status.
            int offline = static_cast<int>(int_or(v, "offline", status == 6 ? 1 : 0));
            entry("on_game_user_status",
                  [&] { if (t.on_game_user_status) t.on_game_user_status(uid, chair, look, offline); });
        } else if (kind == "data") {
            entry("on_game_user_data", [&] { if (t.on_game_user_data) t.on_game_user_data(uid, chair, look); });
        } else {
            entry("on_game_user_score", [&] { if (t.on_game_user_score) t.on_game_user_score(uid, chair, look); });
        }
        return;
    }

    // The text of a message: "raw" as it is, else "body" as JSON text.
    auto message_text = [&](const json& holder) -> std::string {
        // "raw" wins over "body". A body that is a string goes out without quotes, anything else
        // as JSON text; with neither the text is empty.
        if (auto r = holder.find("raw"); r != holder.end()) return r->get<std::string>();
        if (auto b = holder.find("body"); b != holder.end()) return b->is_string() ? b->get<std::string>() : dump(*b);
        return "";
    };
    // Belongs to the loader, and an entry() may unload the package, so t is not touched again
    // after one. Each function is tested because a package may leave it null; the host still gets
    // its turn.
    const auto& t = *_loader.table();

    if (kind == "msg") {
        int id = static_cast<int>(v.get<long long>());
        std::string text = message_text(s);
        // Handed to the host, not straight to the package's table as "scene" and "push" are.
        entry("on_game_message", [&] { _sim->deliverGameMessage(id, text); });
        return;
    }
    if (kind == "scene") {
        int status = static_cast<int>(int_or(v, "status", 0));
        int look = static_cast<int>(int_or(v, "look", 0));
        // Here "raw" or "body" stands inside the step's own object; for "msg" and "push" it stands
        // beside the kind.
        std::string text = message_text(v);
        entry("on_game_scene_message",
              [&] { if (t.on_game_scene_message) t.on_game_scene_message(status, look, text.c_str()); });
        return;
    }
    if (kind == "push") {
        int id = static_cast<int>(v.get<long long>());
        std::string text = message_text(s);
        entry("on_push_data", [&] { if (t.on_push_data) t.on_push_data(id, text.c_str()); });
        return;
    }
    if (kind == "system") {
        int k = static_cast<int>(int_or(v, "kind", 0));
        std::string text = _sim->systemText(text_or(v, "text", ""));
        entry("on_system_message", [&] { if (t.on_system_message) t.on_system_message(k, text.c_str()); });
        return;
    }
    if (kind == "http") {
        // A reply is result, tag, body. Left out, it is "1", 0 and "{}"; given with one item, the
        // tag is 0 and the body empty. Result and body may be any JSON and are written as text
        // unless they are strings.
        const json reply = v.contains("reply") ? v["reply"] : json::array({"1", 0, json::object()});
        std::string result = reply[0].is_string() ? reply[0].get<std::string>() : dump(reply[0]);
        int tag = reply.size() > 1 ? static_cast<int>(reply[1].get<long long>()) : 0;
        std::string body = reply.size() > 2 ? (reply[2].is_string() ? reply[2].get<std::string>() : dump(reply[2])) : "";
        std::string match = v["match"].get<std::string>();
        // Filled in through the capture, as entry() returns nothing; it stays false when answering
        // threw.
        bool answered = false;
        entry("http reply", [&] { answered = _sim->answerHttp(match, result, tag, body); });
        if (!answered) problem("no pending request whose URL holds \"" + match + "\"");
        return;
    }
    if (kind == "tap") {
        float x, y;
        // A node name only supplies the point; nothing here ties the tap to that node if another
        // lies over it.
        if (!pointOf(v, x, y)) return;
        entry("tap", [&] { d.tap({x, y}); });
        return;
    }
    if (kind == "touch") {
        static const std::map<std::string, eng::TouchPhase> phases = {{"began", eng::TouchPhase::Began},
            {"moved", eng::TouchPhase::Moved}, {"ended", eng::TouchPhase::Ended},
            {"cancelled", eng::TouchPhase::Cancelled}};
        float x, y;
        // This "at" is a place; the "at" beside the step's kind is a time.
        if (!pointOf(v["at"], x, y)) return;
        auto phase = phases.at(v["phase"].get<std::string>());
        entry("touch", [&] { d.injectTouch(phase, {x, y}); });
        return;
    }
    if (kind == "drag") {
        float fx, fy, tx, ty;
        // Both ends are fixed before the touch begins, so a target node that moves during the drag
        // does not bend its path.
        if (!pointOf(v["from"], fx, fy) || !pointOf(v["to"], tx, ty)) return;
        double time = v.contains("time") ? v["time"].get<double>() : 0.25;
        // The default of 0.25 s gives 15 frames; a time of 0 still gives one, so there is always a
        // move between began and ended.
        int frames = std::max(1, static_cast<int>(std::lround(time * 60)));
        entry("drag", [&] { d.injectTouch(eng::TouchPhase::Began, {fx, fy}); });
        // A frame runs before each move, so the drag takes stepped time, and a later "at" that
        // falls within it is already past. Going from x 100 to 400 in 15 frames, the first move is
        // at 120 and the last, where k is 1, at 400. Any frame or touch may close the room, hence
        // the repeated loaded() tests.
        for (int i = 1; i <= frames && loaded(); ++i) {
            frame(kFrame);
            float k = static_cast<float>(i) / frames;
            if (loaded()) entry("drag", [&] { d.injectTouch(eng::TouchPhase::Moved, {fx + (tx - fx) * k, fy + (ty - fy) * k}); });
        }
        if (loaded()) entry("drag", [&] { d.injectTouch(eng::TouchPhase::Ended, {tx, ty}); });
        return;
    }
    if (kind == "key") {
        // Any value other than "back" counts as the menu key.
        if (v == "back") entry("on_click_back", [&] { if (t.on_click_back) t.on_click_back(); });
        else entry("on_click_menu", [&] { if (t.on_click_menu) t.on_click_menu(); });
        return;
    }
    if (kind == "rule") {
        // Fields the line leaves out are passed as 0.
        int p = static_cast<int>(int_or(v, "propid", 0)), ty = static_cast<int>(int_or(v, "type", 0));
        int a = static_cast<int>(int_or(v, "int3", 0)), b = static_cast<int>(int_or(v, "int4", 0));
        entry("on_url_rule", [&] { if (t.on_url_rule) t.on_url_rule(p, ty, a, b); });
        return;
    }
}

}  // namespace room
