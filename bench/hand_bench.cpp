// A whole table hand played through the built package and the simulated host, without drawing: each
// server message's handling time by id, the main loop's frame time, and the time of init; and the first
// visit of a process alone: its init and the first picture drawn after it.
#include <filesystem>
#include <fstream>
#include <map>

#include <cairo.h>
#include <nlohmann/json.hpp>

#include "bench.h"
#include "eng/director.h"
#include "eng/render.h"
#include "eng/resources.h"
#include "eng/widgets.h"
#include "host/loader.h"
#include "host/sim_host.h"

namespace bench {

namespace {

using nlohmann::json;
constexpr float kFrame = 1.f / 60;

// Filled by reference over all visits, so the medians are taken over the pooled samples. A message
// for the own seat's turn is counted in both `msg` and `own`.
struct Samples {
    std::map<int, std::vector<double>> msg;  // ns
    std::map<int, std::vector<double>> own;  // the messages that name the own seat's turn (show_id), ns
    std::vector<double> frame, init;
    // Log lines containing "error", in lower case, not distinct failures.
    size_t scriptErrors = 0;
};

// One room visit: set-up, every step, leave.
void visit(const std::vector<json>& lines, const std::string& package, Samples& s,
           const std::function<void()>* atFullTable, const std::function<void()>* afterInit = nullptr) {
    // The first line is the set-up and the others are steps, so `lines` must not be empty; both
    // callers check this.
    const json& setup = lines.front();
    auto& d = eng::Director::instance();
    eng::Director::reset();
    d.setWindowSize({1334, 750});
    d.setVisibleRect({0, 0}, {1334, 750});
    // The clock is set to a fixed moment and offset, so each visit starts at the same time
    // whatever the machine's clock says.
    d.clock().set(1798718400);
    d.clock().setTimeZoneOffset(8 * 3600);
    std::string pkgDir = std::string(MJ_SOURCE_DIR) + "/packages/" + setup.value("package", "225");
    auto& files = eng::FileUtils::instance();
    files.setRoot(pkgDir);
    // As the room tool plays it: the package folder, then the drawn art of the build tree.
    files.setSearchPaths({pkgDir, std::string(MJ_BINARY_DIR) + "/art/" + setup.value("package", "225")});
    files.setWritablePath((std::filesystem::temp_directory_path() / "mj_bench").string());

    host::SimHost sim;
    host::PackageLoader loader;
    sim.configure(setup);
    const int selfChair = setup.value("self_chair", 0);
    bool ownTurn = false;  // the message being delivered names the own seat
    // These callbacks capture locals by reference and are set before the package is loaded, so
    // that nothing it logs while loading is missed.
    sim.onLog = [&](const std::string& l) { s.scriptErrors += l.find("error") != std::string::npos; };
    sim.onGameMessage = [&](int id, const std::string& t) {
        // The host may have a message before the package is loaded, or the package may have no
        // handler; neither leaves a sample.
        if (!loader.loaded() || !loader->on_game_message) return;
        double t0 = nowNs();
        loader->on_game_message(id, t.c_str());
        // The time is read before the samples are stored, so growth of the vectors and map is not
        // charged to the handler.
        const double ns = nowNs() - t0;
        s.msg[id].push_back(ns);
        if (ownTurn) s.own[id].push_back(ns);
    };
    // A failed load adds no samples, and the visit ends before any scene is set up.
    if (!loader.load(package, &sim.api())) {
        std::fprintf(stderr, "bench: %s\n", loader.error().c_str());
        return;
    }
    d.runWithScene(eng::Scene::create().get());
    // This reference keeps the root alive through the package's destroy, whatever the scene does
    // with it.
    eng::Ref<eng::Node> root = eng::Layer::create();
    d.getRunningScene()->addChild(root.get());
    double t0 = nowNs();
    loader->init(root.get(), "");
    s.init.push_back(nowNs() - t0);
    sim.afterEntry();
    // Runs after init and before any step, outside the timed spans.
    if (afterInit && *afterInit) (*afterInit)();

    const auto& t = *loader.table();
    for (size_t i = 1; i < lines.size(); ++i) {
        const json& step = lines[i];
        if (auto at = step.find("at"); at != step.end() && at->is_number()) {
            // Runs frames until the step's time is reached. A step at 0.04 s from zero takes two
            // full frames and one of about 6.7 ms, and that short one is sampled too. The
            // tolerance keeps a rounding remainder from adding an almost empty frame. A step whose
            // time has passed, or that has none, runs at once.
            while (at->get<double>() - d.getTotalTime() > 1e-6) {
                double left = at->get<double>() - d.getTotalTime();
                double f0 = nowNs();
                d.mainLoop(left < kFrame ? float(left) : kFrame);
                s.frame.push_back(nowNs() - f0);
                sim.afterEntry();
            }
        }
        auto chairOf = [&](const json& v) { return v.value("chair", 0); };
        // Asks the host for the user on the chair; 0 when there is none.
        auto uid = [&](int chair) {
            const json* r = sim.user(chair);
            return r ? r->value("user_id", 0LL) : 0LL;
        };
        if (auto v = step.find("msg"); v != step.end()) {
            const json body = step.value("body", json::object());
            const auto show = body.find("show_id");
            // The flag is up just for this delivery, and onGameMessage reads it to file the time
            // under `own` as well. With self_chair 2, a body with show_id 2 counts; one without an
            // integer show_id does not.
            ownTurn = show != body.end() && show->is_number_integer() && show->get<int>() == selfChair;
            sim.deliverGameMessage(v->get<int>(), body.dump());
            ownTurn = false;
        } else if (auto e = step.find("enter"); e != step.end()) {
            // The host must have the user before the package is told, since uid() looks the id up
            // there.
            sim.setUser(chairOf(*e), (*e)["user"]);
            t.on_game_user_enter(uid(chairOf(*e)), chairOf(*e), 0);
        } else if (auto st = step.find("status"); st != step.end()) {
            sim.updateUser(chairOf(*st), {{"user_status", (*st)["user_status"]}});
            t.on_game_user_status(uid(chairOf(*st)), chairOf(*st), 0, 0);
        } else if (step.contains("snapshot") && atFullTable && *atFullTable) {
            (*atFullTable)();
            // Clears this visit's own copy of the pointer, so later snapshot steps do nothing.
            atFullTable = nullptr;
        } else if (step.contains("leave")) {
            // Leaves the loop over the steps and ignores later lines; the teardown below is the
            // same as when the lines run out.
            break;
        }
        sim.afterEntry();
    }
    // Order matters from here on: the package is told to finish, then the nodes are let go, then
    // the host drops its callbacks into the package. Unloading comes after these, because a
    // callback left behind would point into code that is gone.
    loader->destroy();
    sim.afterEntry();
    root = nullptr;
    d.runWithScene(eng::Scene::create().get());
    // A frame of no length, not sampled.
    d.mainLoop(0);
    sim.dropPackageCallbacks();
    loader.unload();
    eng::Director::reset();
}

// One JSON value a line, with empty lines skipped. A missing file and an empty one both give an
// empty vector and a message, while a malformed line makes json::parse throw.
std::vector<json> readScenario(const std::string& scenario) {
    std::vector<json> lines;
    std::ifstream in(scenario);
    for (std::string text; std::getline(in, text);)
        if (!text.empty()) lines.push_back(json::parse(text));
    if (lines.empty()) std::fprintf(stderr, "bench: cannot read %s\n", scenario.c_str());
    return lines;
}

}  // namespace

void handBench(Table& out, const std::string& scenario, const std::string& package, int visits,
               const std::function<void()>& atFullTable) {
    std::vector<json> lines = readScenario(scenario);
    if (lines.empty()) return;
    Samples s;
    // Only the first visit gets the callback. It runs outside the timed spans, so its length does
    // not show in the samples.
    for (int i = 0; i < visits; ++i) visit(lines, package, s, i == 0 ? &atFullTable : nullptr);
    if (s.scriptErrors) std::fprintf(stderr, "bench: %zu script errors in the hand\n", s.scriptErrors);
    for (auto& [id, v] : s.msg)
        out.add("msg %d median_us %.1f max_us %.1f n %zu", id, median(v) / 1e3, maximum(v) / 1e3, v.size());
    // The own draw (109) and the own claim (115) on their own: their bound is tighter than the others'.
    for (int id : {109, 115})
        if (auto it = s.own.find(id); it != s.own.end())
            out.add("own %d median_us %.1f max_us %.1f n %zu", id, median(it->second) / 1e3,
                    maximum(it->second) / 1e3, it->second.size());
    // Nearest rank over the frames of all visits: with 1000 samples, p99 is the one at index 989
    // in sorted order.
    out.add("frame p50_us %.1f p99_us %.1f", quantile(s.frame, 0.5) / 1e3, quantile(s.frame, 0.99) / 1e3);
    out.add("init_ms %.2f", median(s.init) / 1e6);
}

void firstVisit(const std::string& scenario, const std::string& package, double& initMs, double& frameMs) {
    // If the scenario cannot be read, the caller's two values stay as they were.
    std::vector<json> lines = readScenario(scenario);
    if (lines.empty()) return;
    lines.resize(1);  // the set-up alone: enter, init, draw, leave
    Samples s;
    double frameNs = 0;
    // Only the drawing is timed; the surface is freed after the clock is read.
    const std::function<void()> draw = [&] {
        eng::Node* root = eng::Director::instance().getRunningScene();
        const double t0 = nowNs();
        cairo_surface_t* img = eng::render::draw(root);
        frameNs = nowNs() - t0;
        if (img) cairo_surface_destroy(img);
    };
    visit(lines, package, s, nullptr, &draw);
    // If the package could not be loaded there is no init sample and the draw never ran, so both
    // results are 0.
    initMs = s.init.empty() ? 0 : s.init.front() / 1e6;
    frameMs = frameNs / 1e6;
}

}  // namespace bench
