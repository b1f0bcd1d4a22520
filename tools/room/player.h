// Plays a scenario (JSON Lines; see docs/scenarios.md) against the simulated host with a package loaded
// from its shared library, at 60 frames a second of stepped time. Writes the call log, the engine log and
// PNG frames into the out folder.
#pragma once
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "eng/ref.h"
#include "host/loader.h"
#include "host/sim_host.h"

namespace eng { class Node; }

namespace room {

struct Options {
    std::string scenario;
    std::string out = "out";
    std::string package;       // "" : <build>/packages/<name>.so
    std::string sourceDir;     // "" : the source tree the tool was built from
    std::string binaryDir;     // "" : the build tree the tool was built from
};

// Epoch seconds and the offset east of UTC of an ISO 8601 time ("2026-12-31T20:00:00+08:00"); false when
// the text is not one.
bool parse_iso8601(const std::string& text, double& epoch, int& offset);

class Player {
public:
    explicit Player(Options opt);
    ~Player();
    // Plays the whole scenario. False when it could not start (set-up line or package); the reasons are in
    // problems().
    bool play();
    // Failed checks, damaged lines and steps that could not be carried out, each with its line number.
    const std::vector<std::string>& problems() const { return _problems; }
    size_t failedChecks() const { return _failedChecks; }
    host::SimHost* sim() { return _sim.get(); }

private:
    using json = nlohmann::json;
    bool setUp(const json& setup);
    void step(const json& s);
    void advanceTo(double at);
    void frame(float dt);
    void afterEntry();
    void leaveRoom();
    bool loaded() const { return _loader.loaded(); }
    template <class F> void entry(const char* name, F&& f);
    void problem(const std::string& what);
    void failCheck(const std::string& what);
    void expect(const json& e);
    bool pointOf(const json& v, float& x, float& y);
    void writeFinal();

    Options _opt;
    std::unique_ptr<host::SimHost> _sim;
    host::PackageLoader _loader;
    eng::Ref<eng::Node> _root;
    host::CallCursor _cursor;
    std::ofstream _calls, _log;
    std::vector<std::string> _problems;
    size_t _failedChecks = 0;
    int _line = 0;
    bool _leaving = false, _finalWritten = false;
};

}  // namespace room
