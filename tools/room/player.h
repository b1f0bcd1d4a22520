// Plays a scenario (JSON Lines; see docs/scenarios.md) against the simulated host with a package loaded
// from its shared library, at 60 frames a second of stepped time. Writes the call log, the engine log,
// PNG frames and node-tree dumps into the out folder.
#pragma once
#include <fstream>
#include <functional>
#include <memory>
#include <set>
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
    std::string out;           // "" : out/<scenario name>
    std::string package;       // "" : <build>/packages/<name>.so
    std::string sourceDir;     // "" : the source tree the tool was built from
    std::string binaryDir;     // "" : the build tree the tool was built from
    // Receives a line of progress now and then during the play ("" clears it); none when empty.
    std::function<void(const std::string&)> progress;
    // Receives each message as it arises; they are kept in messages() as well.
    std::function<void(const struct Message&)> onMessage;
};

// What a play came to, for the summary line.
struct Tally {
    size_t checksHeld = 0, checksFailed = 0;
    size_t damagedLines = 0;  // lines not played as written: damaged, or a step that could not be carried out
    size_t scriptErrors = 0;
    bool scriptErrorsAllowed = false;  // the set-up line says the scenario feeds damaged input on purpose
    size_t snapshots = 0;              // PNG files written, final.png included
    int placeholders = 0;              // placeholder boxes in them
    // Whether `room check` passes.
    bool passed() const {
        return checksFailed == 0 && damagedLines == 0 && (scriptErrorsAllowed || scriptErrors == 0);
    }
};

// A line of the report: a problem (failed check, damaged line, script error) or a note of a file written.
struct Message {
    bool problem;
    std::string text;
};

// Whether a log line opens a script error, and its text: the game package writes "script error: <text>",
// the activity package the text and then a line "stack traceback:" (previous is the line before).
bool script_error_in_log(const std::string& line, const std::string& previous, std::string& text);

class Player {
public:
    explicit Player(Options opt);
    ~Player();
    // Plays the whole scenario. False when it could not start (file, set-up line or package); the reasons
    // are among the messages.
    bool play();
    const std::vector<Message>& messages() const { return _messages; }
    const Tally& tally() const { return _tally; }
    const std::string& outDir() const { return _opt.out; }
    host::SimHost* sim() { return _sim.get(); }

    // The folder name of a scenario's out folder: the file's name without its extension.
    static std::string scenarioName(const std::string& path);

private:
    using json = nlohmann::json;
    bool readLines(std::vector<std::pair<int, std::string>>& lines);
    bool setUp(const json& setup);
    // The package folder of `name`, then its drawn art in the build tree.
    void setSearchPaths(const std::string& name);
    void step(const json& s);
    void advanceTo(double at);
    void frame(float dt);
    void afterEntry();
    void leaveRoom();
    bool loaded() const { return _loader.loaded(); }
    template <class F> void entry(const char* name, F&& f);
    void problem(const std::string& what);   // a step that could not be carried out (its line is damaged)
    void report(bool isProblem, const std::string& what);
    void onLogLine(const std::string& line);
    void expect(const json& e);
    bool pointOf(const json& v, float& x, float& y);
    void writeSnapshot(const std::string& name);
    void writeDump(const std::string& name);
    void showProgress(bool force);

    Options _opt;
    std::unique_ptr<host::SimHost> _sim;
    host::PackageLoader _loader;
    eng::Ref<eng::Node> _root;
    host::CallCursor _cursor;
    std::ofstream _calls, _log;
    std::vector<Message> _messages;
    Tally _tally;
    std::set<int> _damaged;  // line numbers
    std::string _lastLog;
    int _line = 0;
    size_t _stepsDone = 0, _stepsTotal = 0;
    long long _framesSinceProgress = 0;
    bool _leaving = false, _finalWritten = false;
};

}  // namespace room
