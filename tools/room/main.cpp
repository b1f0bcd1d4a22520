// room run [SCENARIO] [--out DIR] [--package PATH]   plays a scenario, reports what went wrong, exits 0
// room check SCENARIO [--out DIR] [--package PATH]   the same, exits 1 unless everything held
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "player.h"

namespace {

const char* const kUsage =
    "usage: room run [SCENARIO] [--out DIR] [--package PATH]\n"
    "       room check SCENARIO [--out DIR] [--package PATH]\n"
    "       room --help\n";

const char* const kHelp =
    "Plays a scenario (JSON Lines: a set-up line, then one step a line) against a game package loaded from\n"
    "its shared library, with a simulated host, at 60 frames a second of stepped time.\n"
    "\n"
    "  room run [SCENARIO]   plays and reports failed checks, damaged lines and script errors; exits 0\n"
    "                        (2 when it cannot start). Without a scenario it plays scenarios/hand.jsonl.\n"
    "  room check SCENARIO   the same, but exits 1 when a check failed, a line was damaged or the package\n"
    "                        hit a script error (unless the set-up line says \"script_errors\": true).\n"
    "\n"
    "options:\n"
    "  --out DIR       the out folder (default out/<scenario name>): calls.jsonl, log.txt, the PNG\n"
    "                  frames of snapshot steps and final.png, the node trees of dump steps\n"
    "  --package PATH  the package's shared library (default <build>/packages/<package>.so)\n"
    "  --help          this text\n"
    "\n"
    "Both end with one summary line. The format of scenarios, their checks and the call log are in\n"
    "docs/scenarios.md; the game package's messages and node names in docs/game.md.\n";

// Returns 2, the code main() also gives when play() cannot start, so a caller can write "return
// argument_error(...)"; 1 is left for a check that did not hold.
int argument_error(const std::string& what) {
    std::fprintf(stderr, "room: %s\n%s(room --help explains them)\n", what.c_str(), kUsage);
    return 2;
}

// Each name is looked for in the working folder and then in the source tree before the next name
// gets its turn, so scenarios/hand.jsonl in the source tree wins over scenarios/room.jsonl in the
// working folder. When none exists the first name is returned all the same, and the player then
// reports it as a scenario it cannot read.
std::string default_scenario() {
    namespace fs = std::filesystem;
    std::string src = MJ_SOURCE_DIR;
    for (const char* name : {"scenarios/hand.jsonl", "scenarios/room.jsonl", "scenarios/fixture.jsonl"}) {
        if (fs::exists(name)) return name;
        if (fs::exists(src + "/" + name)) return src + "/" + name;
    }
    return "scenarios/hand.jsonl";
}

// Only 1 takes the singular: 1 gives "1 snapshot", 0 gives "0 snapshots".
std::string count(size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// One line that says how the play went; its first word agrees with the exit code.
std::string summary(const std::string& mode, const std::string& scenario, const room::Player& p, bool started) {
    // The reason has already gone out through onMessage, and there are no counts worth showing.
    if (!started) return scenario + ": not started";
    const room::Tally& t = p.tally();
    // In run mode the word stays "played" whatever failed, as the exit code stays 0; in check mode
    // both follow passed().
    std::string verdict = mode == "run" ? "played" : t.passed() ? "passed" : "FAILED";
    std::string errors = count(t.scriptErrors, "script error", "script errors");
    if (t.scriptErrorsAllowed && t.scriptErrors > 0) errors += " (expected)";
    return scenario + ": " + verdict + ": " + std::to_string(t.checksHeld) + " checks held, " +
           std::to_string(t.checksFailed) + " failed, " + count(t.damagedLines, "damaged line", "damaged lines") +
           ", " + errors + ", " + count(t.snapshots, "snapshot", "snapshots") + " (" +
           count(static_cast<size_t>(t.placeholders), "placeholder box", "placeholder boxes") + ") in " +
           p.outDir() + "/";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return argument_error("say run or check");
    std::string mode = argv[1];
    if (mode == "--help" || mode == "-h") {
        std::printf("%s\n%s", kUsage, kHelp);
        return 0;
    }
    if (mode != "run" && mode != "check") return argument_error("unknown mode \"" + mode + "\"; say run or check");
    room::Options opt;
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::printf("%s\n%s", kUsage, kHelp);
            return 0;
        }
        if (a == "--out" || a == "--package") {
            // An empty value is refused because the player takes an empty out or package to mean
            // "use the default".
            if (i + 1 >= argc || argv[i + 1][0] == '\0') return argument_error(a + " needs a value");
            (a == "--out" ? opt.out : opt.package) = argv[++i];
        } else if (!a.empty() && a[0] == '-') {
            // A scenario whose name starts with "-" has to be written with a folder in front, such
            // as ./-x.jsonl.
            return argument_error("unknown option \"" + a + "\"");
        } else if (opt.scenario.empty() && !a.empty()) {
            opt.scenario = a;
        } else {
            return argument_error("one scenario at a time; \"" + a + "\" is one too many");
        }
    }
    if (opt.scenario.empty()) {
        if (mode == "check") return argument_error("check needs a scenario");
        opt.scenario = default_scenario();
    }
    // The rewritten line needs a terminal's control sequences, so when stderr goes to a file or a
    // pipe the callback stays unset; the player tests it before each use.
    const bool terminal = isatty(STDERR_FILENO);
    if (terminal)
        opt.progress = [](const std::string& line) {
            // One line, rewritten in place; "" clears it before other output.
            std::fprintf(stderr, "\r\033[K%s", line.c_str());
            std::fflush(stderr);
        };
    // Flushing after each message keeps the two streams in order when both end up in the same
    // place.
    opt.onMessage = [](const room::Message& m) {
        std::fprintf(m.problem ? stderr : stdout, "%s\n", m.text.c_str());
        std::fflush(m.problem ? stderr : stdout);
    };

    // The player takes its options by value, so opt.scenario is still intact for the summary
    // below.
    room::Player player(opt);
    bool started = player.play();
    std::printf("%s\n", summary(mode, opt.scenario, player, started).c_str());
    // "Not started" gives 2 in both modes; only check turns a failed tally into 1.
    if (!started) return 2;
    if (mode == "check" && !player.tally().passed()) return 1;
    return 0;
}
