/*
 * Turns fuzz inputs into short programs and plays them against a single room kept for the whole
 * process. Two parsers, one for JSON and one for lines, build the same Program, and both fold odd
 * numbers into range so that most inputs still do something. Before each program the room makes
 * sure a visit is running, puts the host functions back and brings the table to the wanted state;
 * then it plays the steps in order and lets some time pass. Because the room outlives each
 * program, whatever a step changes must be undone there or it leaks into the next input.
 */
#include "room_program.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>

#include <nlohmann/json.hpp>

#include "eng/director.h"
#include "frame_layer.h"
#include "frame_tools.h"
#include "visit_driver.h"

namespace room_fuzz {

using nlohmann::json;

namespace {

// Names and letters are both indexed by the value of Kind, so these two lists and the enum must
// keep the same order and length. Index 5, for example, is "system", the letter y and
// Kind::system.
const char* const kKindNames[] = {"msg", "scene", "push", "lobby", "user", "system", "http",
                                  "tap", "drag", "wait", "key", "tip", "absent"};
const char kKindLetters[] = "mspluyhtdwkia";
constexpr int kKinds = sizeof(kKindNames) / sizeof(kKindNames[0]);
constexpr size_t kMaxSteps = 32;

long long number(const json& v) {
    if (v.is_number_integer()) return v.get<long long>();
    if (v.is_number_unsigned()) return static_cast<long long>(v.get<unsigned long long>());
    if (v.is_number_float()) {
        double d = v.get<double>();
        // Converting a double outside the range of long long is undefined, so the limit lies just
        // below 2^63. 2.9 gives 2, while 1e300 gives 0.
        return std::isfinite(d) && std::fabs(d) < 9e18 ? static_cast<long long>(d) : 0;
    }
    if (v.is_boolean()) return v.get<bool>();
    return 0;
}

std::optional<Kind> kind_named(const json& v) {
    if (v.is_string())
        for (int i = 0; i < kKinds; ++i)
            if (v.get_ref<const std::string&>() == kKindNames[i]) return static_cast<Kind>(i);
    // Any number names a kind: 14 gives 14 % 13 = 1, a scene step. The cast to unsigned keeps a
    // negative number from giving a negative index. An unknown name gives nothing, and the caller
    // skips that step.
    if (v.is_number()) return static_cast<Kind>(static_cast<unsigned long long>(number(v)) % kKinds);
    return std::nullopt;
}

}  // namespace

std::optional<Program> parse_json_program(const uint8_t* data, size_t size) {
    json j = json::parse(data, data + size, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    Program p;
    // The remainder is taken before the absolute value, which has no result for the smallest long
    // long. -4 gives -1 and then state 1.
    if (auto it = j.find("state"); it != j.end()) p.state = static_cast<int>(std::llabs(number(*it) % 3));
    auto it = j.find("steps");
    // Without a list of steps the program is still valid: it only brings the room to its state.
    if (it == j.end() || !it->is_array()) return p;
    for (const auto& s : *it) {
        if (p.steps.size() >= kMaxSteps) break;
        if (!s.is_array() || s.empty()) continue;
        auto kind = kind_named(s[0]);
        if (!kind) continue;
        // Missing numbers count as 0 and a missing fourth item leaves the text unset, which the
        // entry points see as a null pointer. A fourth item of JSON null is different: it is sent
        // as the text "null".
        Step step{*kind, s.size() > 1 ? number(s[1]) : 0, s.size() > 2 ? number(s[2]) : 0, std::nullopt};
        if (s.size() > 3) {
            const json& body = s[3];
            step.text = body.is_string() ? body.get<std::string>()
                                         : body.dump(-1, ' ', false, json::error_handler_t::replace);
        }
        p.steps.push_back(std::move(step));
    }
    return p;
}

Program parse_line_program(const uint8_t* data, size_t size) {
    Program p;
    std::string_view all(reinterpret_cast<const char*>(data), size);
    bool first = true;
    while (!all.empty() && p.steps.size() < kMaxSteps) {
        // With no line break left, end is npos: the line is all that remains and the loop finishes
        // after it.
        size_t end = all.find('\n');
        std::string_view line = all.substr(0, end);
        all = end == std::string_view::npos ? std::string_view() : all.substr(end + 1);
        if (first) {
            first = false;
            p.state = line.empty() ? 0 : (static_cast<unsigned char>(line[0]) - '0') % 3;
            continue;
        }
        if (line.empty()) continue;
        // As a zero byte would match the string's own ending, *letter is tested too. Any other
        // unknown byte picks a kind by its value, so each non-empty line after the first yields a
        // step.
        const char* letter = std::strchr(kKindLetters, line[0]);
        Step step;
        step.kind = letter && *letter ? static_cast<Kind>(letter - kKindLetters)
                                      : static_cast<Kind>(static_cast<unsigned char>(line[0]) % kKinds);
        size_t space = line.find(' ');
        // The numbers run from after the letter to the first space. In "t900,450 x" that is
        // "900,450", so a is 900, b is 450 and the text is "x". The copy gives strtoll the ending
        // zero that a string_view lacks. Without digits a number is 0.
        std::string numbers(line.substr(1, space == std::string_view::npos ? std::string_view::npos : space - 1));
        char* rest = nullptr;
        step.a = std::strtoll(numbers.c_str(), &rest, 10);
        if (rest && *rest == ',') step.b = std::strtoll(rest + 1, nullptr, 10);
        if (space != std::string_view::npos) step.text = std::string(line.substr(space + 1));
        p.steps.push_back(std::move(step));
    }
    return p;
}

namespace {

// Ids a step can name: every game and frame id, the pushes, and a few outside every range.
int message_id(long long a) {
    if ((a >= 100 && a <= 145) || (a >= 10001 && a <= 10030) || a == 1008 || a == 1009) return static_cast<int>(a);
    static const int kOthers[] = {0, -1, 146, 10000, 10031, 1001, 1002, 1003};
    // Ids outside the named ranges fold onto this list: 5 gives 1001, and 146 % 8 = 2 gives 146
    // itself. The unsigned cast keeps the index from being negative.
    return kOthers[static_cast<unsigned long long>(a) % (sizeof(kOthers) / sizeof(kOthers[0]))];
}

// Maps any number onto a screen axis, repeating every 2000: 100 falls on 0 and 1900 on range, so
// the values below and above them land up to an eighteenth of the range outside. Negative numbers
// wrap, -1 becoming 1999.
float coordinate(long long v, float range) {
    long long m = v % 2000;
    if (m < 0) m += 2000;
    return static_cast<float>(m) * range / 1800.f - range / 18.f;  // a little beyond each edge
}

class Room {
public:
    Room() : _visit(MJ_SOURCE_DIR) { _visit.host->setRecordLimit(256); }

    void play(const Program& p) {
        // The run counter is reached only when a visit is already standing, so a visit entered for
        // another reason does not advance it.
        if (!_visit.entered() || !_visit.game_layer_now() || ++_runs % kRunsPerVisit == 0) _visit.enter();
        _visit.closed = false;  // this host stays in the room when the package asks to leave
        // Must come before bring_to, whose messages would otherwise meet a host still lacking the
        // functions that the last program's absent steps removed.
        reset_host();
        // Read once per process, so a later change of the environment has no effect.
        static const char* forced = std::getenv("FUZZ_ROOM_STATE");
        bring_to(forced ? std::atoi(forced) % 3 : p.state);
        for (const Step& s : p.steps) play(s);
        _visit.step(0.5f, 0.25f);
    }

private:
    static constexpr unsigned kRunsPerVisit = 5000;  // a fresh visit now and then bounds drift between inputs

    host::SimHost& host() { return *_visit.host; }

    void reset_host() {
        host().applyHostSettings({{"absent", json::array()}});
        for (const auto& fn : host::SimHost::functionNames()) host().restore(fn);
        host().clearRecords();
    }

    // Where the room stands: 2 at the settlement screen, 1 during a hand, 0 otherwise.
    int state_now() {
        auto* gl = _visit.game_layer_now();
        // The settlement screen is tested first, so while it is visible the game status does not
        // matter.
        if (gl && gl->_game_end && gl->_game_end->isVisible()) return 2;
        return game_data::instance().m_game_status == std::optional<int>(2) ? 1 : 0;
    }

    // Windows of an earlier program are put out of sight; the table is brought to the program's state, through
    // the fewest messages from where the room stands.
    void bring_to(int state) {
        if (auto* frame = frame_tools::get_frame_layer())
            if (auto* windows = frame->get_window_layout())
                for (auto& w : windows->getChildren()) w->setVisible(false);
        int now = state_now();
        if (now == state) return;
        // From settlement to a hand the path is close, wait, deal; from waiting to settlement it
        // is deal, settle; from a hand to settlement only settle. The state is read again before
        // dealing, since the steps above may have changed it.
        if (now == 2) _visit.close_settlement(true);
        if (state == 0 || now == 2) _visit.wait();
        if (state >= 1 && state_now() == 0) {
            // As the Ready button does: the last hand's tiles leave the table before the next deal.
            if (auto* gl = _visit.game_layer_now()) gl->backToWaitingLayout();
            _visit.deal(1.f);
        }
        if (state == 2) _visit.settle(1.f);
    }

    const char* text_of(const Step& s) { return s.text ? s.text->c_str() : nullptr; }

    // Lets the three user record functions return the step's text while body runs, then restores
    // them. Each function holds its own copy of the text. Without a text the records stay as they
    // are, but the restore still happens.
    void with_records(const Step& s, const std::function<void()>& body) {
        if (s.text) {
            std::string t = *s.text;
            host().set<std::string(int)>("get_user_data", [t](int) { return t; });
            host().set<std::string(long long)>("get_user_data_by_user_id", [t](long long) { return t; });
            host().set<std::string()>("get_self_user_data", [t] { return t; });
        }
        body();
        for (const char* fn : {"get_user_data", "get_user_data_by_user_id", "get_self_user_data"}) host().restore(fn);
    }

    // The package's own requests, made here as its windows make them; a script error they raise (a missing
    // host function) ends the request as it would end the entry point.
    void ask_web_service(long long which) {
        try {
            // The number picks the request and also feeds its arguments: 5 gives 5 % 4 = 1, a task
            // award for id 5 with 5 % 3 = 2 as its last argument.
            switch (static_cast<unsigned long long>(which) % 4) {
                case 0: frame_tools::request_game_task(225, [](const json&) {}); break;
                case 1: frame_tools::request_task_award(which, [](const json&) {}, static_cast<int>(which % 3)); break;
                case 2: frame_tools::request_use_prop(static_cast<int>(which % 8), "", [](const json&) {}); break;
                default: frame_tools::requestBuyAward("key"); break;
            }
        } catch (const std::exception&) {
        }
    }

    void play(const Step& s) {
        auto* pkg = _visit.pkg;
        const char* text = text_of(s);
        const int a = static_cast<int>(s.a), b = static_cast<int>(s.b);
        auto& director = eng::Director::instance();
        const eng::Size screen = director.getVisibleSize();
        switch (s.kind) {
            case Kind::msg: pkg->on_game_message(message_id(s.a), text); break;
            case Kind::scene: pkg->on_game_scene_message(a, b, text); break;
            case Kind::push: pkg->on_push_data(s.a % 2 ? 1009 : 1008, text); break;
            case Kind::lobby: {
                static const char* const kIds[] = {"", "1", "QOV_CALLBACK_SHARE"};
                // A negative a sends the step's own text as the id, which may be null; other
                // values pick from the list.
                const char* id = s.a < 0 ? text : kIds[s.a % 3];
                pkg->on_push_lobby_data(id, s.b, text);
                break;
            }
            case Kind::user:
                with_records(s, [&] {
                    // Chairs 0 to 3 stand for users 1001 to 1004, so chair 2 is user 1003. Any
                    // other a is passed as the user id itself.
                    const long long user = a >= 0 && a < 4 ? 1001 + a : s.a;
                    switch (static_cast<unsigned long long>(s.b) % 6) {
                        case 0: pkg->on_game_user_enter(user, a, 0); break;
                        case 1: pkg->on_game_user_status(user, a, 0, b & 1); break;
                        case 2: pkg->on_game_user_data(user, a, 0); break;
                        case 3: pkg->on_game_user_score(user, a, 0); break;
                        case 4: pkg->on_game_user_left(user, a, 0); break;
                        default: pkg->on_game_user_chat(user, a, text); break;
                    }
                    // Called while the step's records are still in place, so that work done after
                    // the entry point reads them too; the call at the end of play comes after they
                    // are restored.
                    host().afterEntry();
                });
                break;
            case Kind::system: pkg->on_system_message(a, text); break;
            case Kind::http: {
                // An answer needs a request. If none is pending the package is made to send one,
                // and if there is still none after that the step does nothing.
                if (host().pendingHttp().empty()) ask_web_service(s.a);
                host().afterEntry();
                if (host().pendingHttp().empty()) break;
                static const char* const kResults[] = {"1", "0", ""};
                // b of 0 answers "1", which is success, 1 answers "0" and 2 an empty result. Other
                // values answer with the text, or "x" when there is none.
                const std::string result = s.b >= 0 && s.b < 3 ? kResults[s.b] : (s.text ? *s.text : "x");
                host().answerHttp(host().pendingHttp().front().url, result, a, s.text ? *s.text : "");
                break;
            }
            case Kind::tap: director.tap({coordinate(s.a, screen.width), coordinate(s.b, screen.height)}); break;
            case Kind::drag: {
                // A missing or unreadable text is no array, so the end point equals the start and
                // the drag becomes a press without movement. With one number in the list only x
                // changes.
                json to = s.text ? json::parse(*s.text, nullptr, false) : json();
                eng::Vec2 from{coordinate(s.a, screen.width), coordinate(s.b, screen.height)};
                eng::Vec2 end{to.is_array() && to.size() > 0 ? coordinate(number(to[0]), screen.width) : from.x,
                              to.is_array() && to.size() > 1 ? coordinate(number(to[1]), screen.height) : from.y};
                director.injectTouch(eng::TouchPhase::Began, from);
                for (int i = 1; i <= 4; ++i) {
                    // A frame passes before each of the four moves, so the package sees the drag
                    // as it would arrive over time and not all at once.
                    director.mainLoop(1.f / 64);
                    director.injectTouch(eng::TouchPhase::Moved, from + (end - from) * (i / 4.f));
                }
                // One value of b in five, 0 among them, cancels the touch instead of ending it.
                director.injectTouch(s.b % 5 == 0 ? eng::TouchPhase::Cancelled : eng::TouchPhase::Ended, end);
                break;
            }
            case Kind::wait: {
                // Up to 20 s in at most 16 frames: count-downs run out, and a program stays quick.
                const long long ms = std::llabs(s.a % 20000);
                // 1000 ms gives 4 frames of 0.25 s, and 19999 ms gives 16 frames of about 1.25 s.
                // The lower limit of one frame keeps the division below valid for a wait of 0.
                const int frames = static_cast<int>(std::clamp(ms / 250, 1LL, 16LL));
                for (int i = 0; i < frames; ++i) director.mainLoop(static_cast<float>(ms) / 1000.f / frames);
                break;
            }
            case Kind::key: s.a == 0 ? pkg->on_click_back() : pkg->on_click_menu(); break;
            case Kind::tip: pkg->on_tip_data(a, b != 0); break;
            case Kind::absent: {
                const auto& names = host::SimHost::functionNames();
                // The function stays away for the rest of the program, or until something sets or
                // restores it, so the later steps run without it.
                host().remove(names[static_cast<unsigned long long>(s.a) % names.size()]);
                break;
            }
        }
        host().afterEntry();
    }

    visit::Visit _visit;
    unsigned _runs = 0;
};

}  // namespace

void run(const Program& program) {
    static Room* room = new Room();  // lives for the process: its end is the process's end
    room->play(program);
}

}  // namespace room_fuzz
