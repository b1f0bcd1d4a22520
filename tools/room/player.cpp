#include "player.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <sstream>

#include "eng/director.h"
#include "eng/render.h"
#include "eng/resources.h"
#include "eng/widgets.h"

namespace room {

namespace fs = std::filesystem;
using json = nlohmann::json;

// ---------------------------------------------------------------- small readers

namespace {

constexpr float kFrame = 1.f / 60;

long long int_or(const json& obj, const char* key, long long def) {
    if (!obj.is_object()) return def;
    auto it = obj.find(key);
    if (it == obj.end() || !it->is_number()) return def;
    if (it->is_number_float()) {
        double d = it->get<double>();
        return std::isfinite(d) ? static_cast<long long>(d) : def;
    }
    return it->get<long long>();
}

std::string text_or(const json& obj, const char* key, const std::string& def) {
    if (!obj.is_object()) return def;
    auto it = obj.find(key);
    if (it == obj.end()) return def;
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number_integer()) return std::to_string(it->get<long long>());
    return def;
}

std::string dump(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }
std::string dump(const nlohmann::ordered_json& j) {
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Names that become file names: letters, digits, '_', '-' and '.', never a path.
bool safe_name(const std::string& s) {
    if (s.empty() || s == "." || s == "..") return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')) return false;
    return true;
}

long long days_from_civil(long long y, unsigned m, unsigned d) {
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// The text of a node, for the node check: labels, button titles, edit boxes, rich text.
bool node_text(eng::Node* n, std::string& out) {
    if (auto* t = dynamic_cast<eng::Text*>(n)) { out = t->getString(); return true; }
    if (auto* t = dynamic_cast<eng::TextBMFont*>(n)) { out = t->getString(); return true; }
    if (auto* b = dynamic_cast<eng::Button*>(n)) { out = b->getTitleText(); return true; }
    if (auto* e = dynamic_cast<eng::EditBox*>(n)) { out = e->getText(); return true; }
    if (auto* r = dynamic_cast<eng::RichText*>(n)) {
        out.clear();
        for (const auto& el : r->elements())
            if (el.type == eng::RichElement::Type::TEXT) out += el.text;
        return true;
    }
    return false;
}

struct Found {
    eng::Node* node;
    bool shown;  // the node and every ancestor visible
};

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
        size_t want = path.size() - 1;  // earlier names, matched against ancestors from the nearest up
        for (auto it = chain.rbegin(); it != chain.rend() && want > 0; ++it)
            if ((*it)->getName() == path[want - 1]) --want;
        return want == 0;
    };
    // Snapshot: nothing here changes the tree, but the walk must not depend on that.
    std::vector<eng::Ref<eng::Node>> kids = n->getChildren();
    chain.push_back(n);
    size_t i = 0;
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) find_nodes(kids[i].get(), path, chain, shown, out);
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

eng::Node* topmost_shown(const std::string& path) {
    auto all = find_all(path);
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (it->shown) return it->node;
    return nullptr;
}

}  // namespace

bool parse_iso8601(const std::string& text, double& epoch, int& offset) {
    int y, mo, d, h, mi, consumed = 0;
    double sec = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%lf%n", &y, &mo, &d, &h, &mi, &sec, &consumed) != 6)
        return false;
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || sec < 0 || sec >= 61)
        return false;
    std::string rest = text.substr(static_cast<size_t>(consumed));
    offset = 0;
    if (rest == "Z" || rest.empty()) {
        offset = 0;
    } else if (rest[0] == '+' || rest[0] == '-') {
        int oh = 0, om = 0;
        if (std::sscanf(rest.c_str() + 1, "%2d:%2d", &oh, &om) != 2 && std::sscanf(rest.c_str() + 1, "%2d%2d", &oh, &om) != 2)
            return false;
        if (oh > 14 || om > 59) return false;
        offset = (oh * 3600 + om * 60) * (rest[0] == '-' ? -1 : 1);
    } else {
        return false;
    }
    long long days = days_from_civil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d));
    epoch = static_cast<double>(days * 86400 + h * 3600 + mi * 60) + sec - offset;
    return true;
}

// ---------------------------------------------------------------- the player

Player::Player(Options opt) : _opt(std::move(opt)) {
    if (_opt.sourceDir.empty()) _opt.sourceDir = MJ_SOURCE_DIR;
    if (_opt.binaryDir.empty()) _opt.binaryDir = MJ_BINARY_DIR;
}

Player::~Player() {
    if (loaded()) leaveRoom();
    if (_sim) {
        _sim->onCall = nullptr;
        _sim->onLog = nullptr;
    }
}

void Player::problem(const std::string& what) {
    _problems.push_back(_opt.scenario + ":" + std::to_string(_line) + ": " + what);
}

void Player::failCheck(const std::string& what) {
    ++_failedChecks;
    problem("check failed: " + what);
}

bool Player::play() {
    std::ifstream in(_opt.scenario);
    if (!in) {
        problem("cannot read the scenario");
        return false;
    }
    std::string text;
    bool setupDone = false;
    while (std::getline(in, text)) {
        ++_line;
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (text.find_first_not_of(" \t") == std::string::npos) continue;
        json line = json::parse(text, nullptr, false);
        if (line.is_discarded() || !line.is_object()) {
            problem("damaged line skipped");
            if (!setupDone) return false;
            continue;
        }
        if (!setupDone) {
            if (!setUp(line)) return false;
            setupDone = true;
            continue;
        }
        step(line);
    }
    if (!setupDone) {
        problem("no set-up line");
        return false;
    }
    if (loaded()) {
        // Let the last step's effects settle for one frame before the final picture.
        frame(kFrame);
        writeFinal();
        leaveRoom();
    }
    return true;
}

bool Player::setUp(const json& setup) {
    std::string name = text_or(setup, "package", "225");
    if (!safe_name(name)) {
        problem("set-up: the package name must be a plain name");
        return false;
    }
    float w = 1334, h = 750;
    if (auto it = setup.find("screen"); it != setup.end()) {
        if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number() &&
            (*it)[0].get<double>() > 0 && (*it)[1].get<double>() > 0 && (*it)[0].get<double>() < 10000 &&
            (*it)[1].get<double>() < 10000) {
            w = (*it)[0].get<float>();
            h = (*it)[1].get<float>();
        } else {
            problem("set-up: screen must be [width, height]; 1334x750 used");
        }
    }

    eng::Director::reset();
    auto& d = eng::Director::instance();
    d.setWindowSize({w, h});
    d.setVisibleRect({0, 0}, {w, h});
    if (auto it = setup.find("clock"); it != setup.end()) {
        double epoch = 0;
        int offset = 0;
        if (it->is_string() && parse_iso8601(it->get<std::string>(), epoch, offset)) {
            d.clock().set(epoch);
            d.clock().setTimeZoneOffset(offset);
        } else {
            problem("set-up: clock must be an ISO 8601 time with offset; ignored");
        }
    }

    std::error_code ec;
    fs::create_directories(_opt.out, ec);
    _calls.open(_opt.out + "/calls.jsonl", std::ios::trunc);
    _log.open(_opt.out + "/log.txt", std::ios::trunc);
    if (!_calls) {
        problem("cannot write " + _opt.out + "/calls.jsonl");
        return false;
    }

    std::string pkgDir = _opt.sourceDir + "/packages/" + name;
    auto& files = eng::FileUtils::instance();
    files.setRoot(pkgDir);
    // The package folder holds the layout files and descriptors; the drawn art lies in the build tree.
    files.setSearchPaths({pkgDir, _opt.binaryDir + "/art/" + name});
    files.setWritablePath(_opt.out);

    _sim = std::make_unique<host::SimHost>();
    _sim->onCall = [this](const host::SimHost::Call& c) { _calls << dump(c.toJson()) << '\n'; };
    _sim->onLog = [this](const std::string& l) { _log << l << '\n'; };
    _sim->configure(setup);
    _sim->onGameMessage = [this](int id, const std::string& t) {
        if (loaded() && _loader->on_game_message) _loader->on_game_message(id, t.c_str());
    };
    _sim->onClose = [this] { _leaving = true; };

    std::string path = _opt.package.empty() ? _opt.binaryDir + "/packages/" + name + ".so" : _opt.package;
    if (!_loader.load(path, &_sim->api())) {
        problem(_loader.error());
        return false;
    }
    auto scene = eng::Scene::create();
    d.runWithScene(scene.get());
    _root = eng::Layer::create();
    _root->setName("root");
    scene->addChild(_root.get());
    std::string initText = text_or(setup, "init", "");
    entry("init", [&] {
        if (_loader->init) _loader->init(_root.get(), initText.c_str());
    });
    return true;
}

template <class F>
void Player::entry(const char* name, F&& f) {
    if (!loaded()) {
        problem(std::string("the package is not loaded; ") + name + " skipped");
        return;
    }
    try {
        f();
    } catch (const std::exception& e) {
        problem(std::string(name) + " let an error escape: " + e.what());
    } catch (...) {
        problem(std::string(name) + " let an error escape");
    }
    afterEntry();
}

void Player::afterEntry() {
    if (!_sim) return;
    _sim->afterEntry();
    if (_leaving && loaded()) leaveRoom();
}

void Player::frame(float dt) {
    eng::Director::instance().mainLoop(dt);
    afterEntry();
}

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

void Player::writeFinal() {
    if (_finalWritten) return;
    _finalWritten = true;
    if (!eng::render::snapshot(_opt.out + "/final.png")) problem("could not write final.png");
}

void Player::leaveRoom() {
    _leaving = false;
    if (!loaded()) return;
    writeFinal();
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
    auto& d = eng::Director::instance();
    d.runWithScene(eng::Scene::create().get());
    d.mainLoop(0);
    _sim->dropPackageCallbacks();
    _loader.unload();
    _sim->onClose = std::move(onClose);
}

bool Player::pointOf(const json& v, float& x, float& y) {
    if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number()) {
        x = v[0].get<float>();
        y = v[1].get<float>();
        return std::isfinite(x) && std::isfinite(y);
    }
    if (v.is_string()) {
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
    problem("a point must be [x, y] or a node name");
    return false;
}

void Player::expect(const json& e) {
    if (!e.is_object()) {
        problem("expect must be an object");
        return;
    }
    const json args = e.contains("args") ? e["args"] : json();
    if (auto it = e.find("call"); it != e.end() && it->is_string()) {
        if (!_cursor.expectCall(_sim->calls(), it->get<std::string>(), args))
            failCheck("no call " + it->get<std::string>() + (args.is_null() ? "" : " " + dump(args)) +
                      " after the cursor");
        return;
    }
    if (auto it = e.find("no_call"); it != e.end() && it->is_string()) {
        if (!_cursor.expectNoCall(_sim->calls(), it->get<std::string>(), args))
            failCheck("a call " + it->get<std::string>() + (args.is_null() ? "" : " " + dump(args)) +
                      " stands after the cursor");
        return;
    }
    if (auto it = e.find("node"); it != e.end() && it->is_string()) {
        std::string name = it->get<std::string>();
        auto all = find_all(name);
        if (all.empty()) {
            failCheck("no node \"" + name + "\"");
            return;
        }
        auto vis = e.find("visible");
        auto txt = e.find("text");
        if (vis != e.end() && !vis->is_boolean()) { problem("visible must be true or false"); return; }
        if (txt != e.end() && !txt->is_string()) { problem("text must be a text"); return; }
        std::string seen;
        for (const auto& f : all) {
            if (vis != e.end() && f.shown != vis->get<bool>()) continue;
            if (txt != e.end()) {
                std::string t;
                if (!node_text(f.node, t)) continue;
                if (t != txt->get<std::string>()) { seen = t; continue; }
            }
            return;
        }
        failCheck("node \"" + name + "\" does not have " + dump(e) + (seen.empty() ? "" : " (text \"" + seen + "\")"));
        return;
    }
    problem("expect needs call, no_call or node");
}

void Player::step(const json& s) {
    static const char* kinds[] = {"enter", "left", "status", "data", "score", "msg", "scene", "push", "system",
                                  "http", "tap", "drag", "touch", "key", "host", "rule", "snapshot", "leave",
                                  "expect"};
    std::string kind;
    int count = 0;
    for (const char* k : kinds)
        if (s.contains(k)) { kind = k; ++count; }
    if (count > 1 || (count == 0 && !s.contains("at"))) {
        problem(count == 0 ? "a step needs one kind; line skipped" : "a step has more than one kind; line skipped");
        return;
    }
    if (auto at = s.find("at"); at != s.end()) {
        if (at->is_number() && std::isfinite(at->get<double>())) advanceTo(at->get<double>());
        else problem("at must be a number of seconds; now used");
    }
    if (count == 0) return;  // a line with only "at" lets time pass
    const json& v = s[kind];
    auto& d = eng::Director::instance();

    if (kind == "expect") { if (_sim) expect(v); return; }
    if (kind == "host") {
        if (v.is_object()) _sim->applyHostSettings(v);
        else problem("host must be an object");
        return;
    }
    if (kind == "snapshot") {
        if (!v.is_string() || !safe_name(v.get<std::string>())) {
            problem("a snapshot name must be a plain name");
            return;
        }
        if (!eng::render::snapshot(_opt.out + "/" + v.get<std::string>() + ".png"))
            problem("could not write " + v.get<std::string>() + ".png");
        return;
    }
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
        if (!v.is_object() || !v.contains("chair") || !v["chair"].is_number_integer()) {
            problem(kind + " needs a chair");
            return;
        }
        int chair = static_cast<int>(v["chair"].get<long long>());
        int look = static_cast<int>(int_or(v, "look", 0));
        if (auto u = v.find("user"); u != v.end()) {
            if (u->is_object()) _sim->setUser(chair, *u);
            else { problem("user must be an object"); return; }
        }
        const json* rec = _sim->user(chair);
        long long uid = rec ? int_or(*rec, "user_id", 0) : 0;
        const auto& t = *_loader.table();
        if (kind == "enter") {
            entry("on_game_user_enter", [&] { if (t.on_game_user_enter) t.on_game_user_enter(uid, chair, look); });
        } else if (kind == "left") {
            _sim->removeUser(chair);
            entry("on_game_user_left", [&] { if (t.on_game_user_left) t.on_game_user_left(uid, chair, look); });
        } else if (kind == "status") {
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
        if (auto r = holder.find("raw"); r != holder.end() && r->is_string()) return r->get<std::string>();
        if (auto b = holder.find("body"); b != holder.end()) return b->is_string() ? b->get<std::string>() : dump(*b);
        return "";
    };
    const auto& t = *_loader.table();

    if (kind == "msg") {
        if (!v.is_number_integer()) { problem("msg must be a message id"); return; }
        int id = static_cast<int>(v.get<long long>());
        std::string text = message_text(s);
        entry("on_game_message", [&] { _sim->deliverGameMessage(id, text); });
        return;
    }
    if (kind == "scene") {
        if (!v.is_object()) { problem("scene must be an object"); return; }
        int status = static_cast<int>(int_or(v, "status", 0));
        int look = static_cast<int>(int_or(v, "look", 0));
        std::string text = message_text(v);
        entry("on_game_scene_message",
              [&] { if (t.on_game_scene_message) t.on_game_scene_message(status, look, text.c_str()); });
        return;
    }
    if (kind == "push") {
        if (!v.is_number_integer()) { problem("push must be an id"); return; }
        int id = static_cast<int>(v.get<long long>());
        std::string text = message_text(s);
        entry("on_push_data", [&] { if (t.on_push_data) t.on_push_data(id, text.c_str()); });
        return;
    }
    if (kind == "system") {
        if (!v.is_object()) { problem("system must be an object"); return; }
        int k = static_cast<int>(int_or(v, "kind", 0));
        std::string text = _sim->systemText(text_or(v, "text", ""));
        entry("on_system_message", [&] { if (t.on_system_message) t.on_system_message(k, text.c_str()); });
        return;
    }
    if (kind == "http") {
        if (!v.is_object() || !v.contains("match") || !v["match"].is_string()) {
            problem("http needs a match text");
            return;
        }
        const json reply = v.contains("reply") ? v["reply"] : json::array({"1", 0, json::object()});
        if (!reply.is_array() || reply.size() < 1) { problem("reply must be [result, tag, body]"); return; }
        std::string result = reply[0].is_string() ? reply[0].get<std::string>()
                             : reply[0].is_number_integer() ? std::to_string(reply[0].get<long long>()) : "";
        int tag = reply.size() > 1 && reply[1].is_number_integer() ? static_cast<int>(reply[1].get<long long>()) : 0;
        std::string body = reply.size() > 2 ? (reply[2].is_string() ? reply[2].get<std::string>() : dump(reply[2])) : "";
        std::string match = v["match"].get<std::string>();
        bool answered = false;
        entry("http reply", [&] { answered = _sim->answerHttp(match, result, tag, body); });
        if (!answered) problem("no pending request whose URL holds \"" + match + "\"");
        return;
    }
    if (kind == "tap") {
        float x, y;
        if (!pointOf(v, x, y)) return;
        entry("tap", [&] { d.tap({x, y}); });
        return;
    }
    if (kind == "touch") {
        static const std::map<std::string, eng::TouchPhase> phases = {{"began", eng::TouchPhase::Began},
            {"moved", eng::TouchPhase::Moved}, {"ended", eng::TouchPhase::Ended},
            {"cancelled", eng::TouchPhase::Cancelled}};
        std::string ph = text_or(v, "phase", "");
        auto p = phases.find(ph);
        float x, y;
        if (p == phases.end()) { problem("touch phase must be began, moved, ended or cancelled"); return; }
        if (!v.contains("at") || !pointOf(v["at"], x, y)) return;
        entry("touch", [&] { d.injectTouch(p->second, {x, y}); });
        return;
    }
    if (kind == "drag") {
        float fx, fy, tx, ty;
        if (!v.is_object() || !v.contains("from") || !v.contains("to")) { problem("drag needs from and to"); return; }
        if (!pointOf(v["from"], fx, fy) || !pointOf(v["to"], tx, ty)) return;
        double time = v.contains("time") && v["time"].is_number() ? v["time"].get<double>() : 0.25;
        if (!std::isfinite(time) || time < 0) time = 0;
        int frames = std::min(6000, std::max(1, static_cast<int>(std::lround(time * 60))));
        entry("drag", [&] { d.injectTouch(eng::TouchPhase::Began, {fx, fy}); });
        for (int i = 1; i <= frames && loaded(); ++i) {
            frame(kFrame);
            float k = static_cast<float>(i) / frames;
            if (loaded()) entry("drag", [&] { d.injectTouch(eng::TouchPhase::Moved, {fx + (tx - fx) * k, fy + (ty - fy) * k}); });
        }
        if (loaded()) entry("drag", [&] { d.injectTouch(eng::TouchPhase::Ended, {tx, ty}); });
        return;
    }
    if (kind == "key") {
        std::string k = v.is_string() ? v.get<std::string>() : "";
        if (k == "back") entry("on_click_back", [&] { if (t.on_click_back) t.on_click_back(); });
        else if (k == "menu") entry("on_click_menu", [&] { if (t.on_click_menu) t.on_click_menu(); });
        else problem("key must be back or menu");
        return;
    }
    if (kind == "rule") {
        if (!v.is_object()) { problem("rule must be an object"); return; }
        int p = static_cast<int>(int_or(v, "propid", 0)), ty = static_cast<int>(int_or(v, "type", 0));
        int a = static_cast<int>(int_or(v, "int3", 0)), b = static_cast<int>(int_or(v, "int4", 0));
        entry("on_url_rule", [&] { if (t.on_url_rule) t.on_url_rule(p, ty, a, b); });
        return;
    }
}

}  // namespace room
