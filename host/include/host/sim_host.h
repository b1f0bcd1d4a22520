// A complete simulated host lobby application, for tests and the room tool.
//
// `api()` is the function table a package binds. Every member is filled with the simulated host's own
// implementation, wrapped so that each call is recorded (time, name, arguments) before it runs. A member can be
// made absent (`remove`), present again (`restore`) or replaced (`set`) at any time; the package sees the
// change at its next call because it holds a pointer to the one table.
//
// Defaults, as a current host on a phone gives them (a scenario's set-up line overrides them):
//   version 630, zqversion 115, module masks and pay mask 0 (no gated lobby module is on), ingot 0,
//   battery 100, wifi 1 (Wi-Fi; 0 means mobile data), music and effects volume 1.0, area id 0, kind,
//   channel and package ids 0, global z-order 0, not checking version, not a visitor, newest version,
//   udid "SIM-UDID-0001", device name "SimPhone", no phone number, products [], game lists [],
//   URL templates for ids 20, 21 and 31 on http://sim.host/ (others the empty text),
//   user and system props [], no prop records, the game record {game_id 225}.
//   An empty chair's record is the empty text; an unknown prop id's record is the empty text.
//   switch_to_view_id / switch_to_chair_id map four seats with the own chair at view 2 and give -1 for a
//   chair or view outside 0..3. get_prop_status is true while the prop's status time is later than the clock
//   or its count is above 0. make_url fills {USERID}, {UDID}, {VERSION} and {AREAID}; other keys stay.
//   Shares return 1 and keep their callbacks for `finishShare`. set_prop_count_by_id returns 1.
//   User records are handed out with the nickname in GBK, as a real host does. So that the record stays a
//   valid JSON text for any reader, each GBK byte travels as one code point U+0080..U+00FF (a JSON reader
//   gives back a text of such code points); gbk_to_utf8 takes that form as well as raw GBK bytes.
//   System-message texts are raw GBK (systemText).
#pragma once
#include <any>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/api.h"

namespace eng {
class Director;
}

namespace host {

// GBK <-> UTF-8 with iconv. An invalid or cut byte sequence never fails: it becomes U+FFFD (to UTF-8) or
// '?' (to GBK).
std::string gbk_to_utf8(const std::string& gbk);
std::string utf8_to_gbk(const std::string& utf8);
// MD5 digest as lower-case hex (libcrypto).
std::string md5_hex(const std::string& data);
// Four seats, own chair at host view 2: view = (chair - self + 2) mod 4. -1 outside 0..3.
int chair_to_view(int chair, int self_chair);
int view_to_chair(int view, int self_chair);

class SimHost {
public:
    using json = nlohmann::json;

    struct Call {
        double t = 0;
        std::string fn;
        json args;  // array
        // As a line of the call log: t rounded to 1/10000 s.
        nlohmann::ordered_json toJson() const;
    };
    struct Box {
        std::string fn;  // "show_sysmessage_box" or "show_message_box"
        std::string content, title;
        int type = 0;
        std::string ok, cancel;
        BoxCallback on_ok, on_cancel;
        int param = 0;
        std::string text_param;
        bool open = true;
    };
    struct HttpRequest {
        int tag = 0;
        std::string url, body;
        bool post = false;
        HttpCallback cb;
        double t = 0;
    };
    struct Share {
        std::string fn;
        ShareCallback cb;
    };

    SimHost();
    explicit SimHost(const json& setup);
    ~SimHost();
    SimHost(const SimHost&) = delete;
    SimHost& operator=(const SimHost&) = delete;

    // The table a package binds; it stays at one address for the host's life.
    Api& api() { return _api; }

    // -- set-up: the scenario's set-up line (keys self_chair, room, self, host); absent keys keep defaults --
    void configure(const json& setup);
    // The host settings (version, zqversion, module_mask, module_mask2, pay_mask, ingot, props, status_times,
    // config, products, battery, wifi, user_props, sys_props, absent, and prop_records {id: record},
    // game {record}, urls {id: template}); only the given keys change, and the entries of the id- and
    // key-maps (props, status_times, config, prop_records, urls) merge into those held. A setting given as
    // null goes back to its default; an entry given as null is removed. `absent` names every function
    // missing from then on: a later list that leaves a name out brings that function back.
    void applyHostSettings(const json& host);

    // -- presence of functions, by the host's name --
    static const std::vector<std::string>& functionNames();
    bool has(const std::string& name) const;
    // False for an unknown name.
    bool remove(const std::string& name);
    bool restore(const std::string& name);  // back to the simulated implementation
    // Replaces the implementation behind the recorder; `fn` must hold the member's exact std::function type
    // (false otherwise, or for an unknown name). restore() brings the simulated one back.
    bool set(const std::string& name, std::any fn);
    template <class Sig>
    bool set(const std::string& name, std::function<Sig> fn) { return set(name, std::any(std::move(fn))); }

    // -- records --
    void setSelfChair(int chair);
    int selfChair() const { return _selfChair; }
    void setRoom(const json& room) { _room = room.is_object() ? room : json::object(); }
    const json& room() const { return _room; }
    // The record of a seated user (UTF-8 texts); the own chair's record is the own user record too.
    void setUser(int chair, const json& user);
    void removeUser(int chair);
    // Merges keys into the stored record (creating it when absent).
    void updateUser(int chair, const json& fields);
    const json* user(int chair) const;
    void setSelf(const json& self);
    const json& self() const { return _self; }
    void setPropRecord(int id, const json& record) { _propRecords[id] = record; }
    void setGameRecord(const json& record) { _game = record; }
    long long propCount(int id) const;
    long long statusTime(int id) const;

    // -- game messages: delivery into the package, held while paused --
    std::function<void(int id, const std::string& text)> onGameMessage;
    void deliverGameMessage(int id, const std::string& text);
    // restore_message releases the held messages at once, in order, stopping when the package pauses again.
    bool paused() const { return _paused; }
    size_t heldCount() const { return _held.size(); }

    // -- close_game runs the driver's handler after the entry point returns --
    std::function<void()> onClose;
    void afterEntry();
    bool closePending() const { return _closePending; }
    int closes() const { return _closes; }

    // -- message boxes --
    const std::vector<Box>& boxes() const { return _boxes; }
    // Presses OK or cancel of the box at `index` (-1: the last open one); false when there is none.
    bool pressBox(bool ok, int index = -1);

    // -- HTTP --
    const std::deque<HttpRequest>& pendingHttp() const { return _http; }
    // Answers the oldest pending request whose URL contains `match`; false when none.
    bool answerHttp(const std::string& match, const std::string& result, int tag, const std::string& body);

    // -- shares: calls the oldest kept callback with `result`; false when none --
    bool finishShare(int result);

    // -- what the package did --
    const std::vector<Call>& calls() const {
        flush();
        return _calls;
    }
    std::vector<Call> callsOf(const std::string& fn) const;
    size_t count(const std::string& fn) const;
    void clearCalls() {
        _packed.clear();
        _calls.clear();
    }
    // Called for every recorded call (the room tool streams the log with it).
    std::function<void(const Call&)> onCall;
    // The engine log ("log"): kept apart from the call log.
    const std::vector<std::string>& logLines() const { return _log; }
    std::function<void(const std::string&)> onLog;

    const std::vector<std::string>& toasts() const { return _toasts; }
    const std::vector<std::string>& orders() const { return _orders; }  // on_do_task
    const std::vector<json>& awards() const { return _awards; }
    const std::vector<json>& grades() const { return _grades; }
    const std::vector<Call>& serverBacks() const { return _serverBacks; }  // call_back_server_back
    const std::vector<Call>& mails() const { return _mails; }              // SendMail
    std::map<std::string, std::string>& configStore() { return _config; }

    // For long runs: each record below (the call log, log lines, toasts, orders, awards, grades, replies, mails,
    // message boxes) and the unanswered requests and shares keep about the newest `n` entries, the oldest
    // going first; 0 (the default) keeps everything.
    void setRecordLimit(size_t n) { _limit = n; }
    // Forgets those records and the closed message boxes.
    void clearRecords();

    // Forgets every package callback the host still holds (pending HTTP requests, open boxes, shares), so that
    // the package can be unloaded.
    void dropPackageCallbacks();

    // Records one call (the wrappers use it; widgets' recorders too).
    void record(std::string fn, json args);
    // The same for a call of at most one number and one text (`s`, null for none), named by `fn` (which
    // outlives the host's log): its argument list is made by `args` when the log is next read.
    void recordPacked(const std::string* fn, json (*args)(long long, const std::string&), long long n,
                      const std::string* s);
    // The text a host gives the package for a system message (GBK).
    std::string systemText(const std::string& utf8) const { return utf8_to_gbk(utf8); }
    // A user record as the host hands it out (nickname in GBK).
    std::string userText(const json& user) const;

private:
    struct Entry;
    template <class M> struct EntryOf;
    void buildImpl();
    void releaseHeld();
    void buildWrappers();
    void addEntries();
    template <class M> void entry(const char* name, M Api::*member);
    template <class C> void bound(C& list) const {
        if (_limit && list.size() > 2 * _limit) list.erase(list.begin(), list.begin() + (list.size() - _limit));
    }
    double now() const;

    Api _sim;    // the simulated implementations
    Api _impl;   // what the recorders call: _sim, or what set() gave
    Api _full;   // the recorder wrappers, always complete
    Api _api;    // what the package sees: _full minus the removed members
    std::map<std::string, std::unique_ptr<Entry>> _entries;
    std::set<std::string> _absent;  // named by the last "absent" setting

    std::shared_ptr<SimHost*> _alive;  // host widgets outlive the host; their recorders check this
    const eng::Director* _director;    // the clock of every call
    int _selfChair = 0;
    json _room = json::object();
    json _self = json::object();
    std::map<int, json> _users;
    // The texts of the stored records (in _users or _self); `changed` forgets one's text.
    const std::string& storedUserText(const json& stored) const;
    void changed(const json& stored);
    mutable std::vector<std::pair<const json*, std::string>> _userTexts;
    static constexpr size_t kMadeTexts = 8;
    mutable std::vector<std::pair<json, std::string>> _madeTexts;
    std::map<int, json> _propRecords;
    // Defaults of the host settings; a setting given as null goes back to its own.
    static constexpr int kVersion = 630, kZqversion = 115, kBattery = 100, kWifi = 1;
    static json defaultGame() { return {{"game_id", 225}}; }
    static std::map<int, std::string> defaultUrls() {
        return {{20, "http://sim.host/task/list?uid={USERID}&game={GAMEID}"},
                {21, "http://sim.host/task/award?uid={USERID}&task={TASKID}&model={MODULEID}"},
                {31, "http://sim.host/prop/use?uid={USERID}&prop={PROPID}&param={PARAM}"}};
    }
    json _game = defaultGame();
    std::map<int, long long> _props;
    std::map<int, long long> _statusTimes;
    std::map<std::string, std::string> _config;
    json _products = json::array();
    json _userProps = json::array(), _sysProps = json::array();
    int _version = kVersion, _zqversion = kZqversion;
    long long _moduleMask = 0, _moduleMask2 = 0, _payMask = 0, _ingot = 0;
    int _battery = kBattery, _wifi = kWifi;
    double _music = 1.0, _effects = 1.0;
    int _gameStatus = 0;
    std::string _udid = "SIM-UDID-0001";
    std::map<int, std::string> _urls = defaultUrls();

    bool _paused = false, _releasing = false;
    std::deque<std::pair<int, std::string>> _held;
    bool _closePending = false;
    int _closes = 0;
    std::vector<Box> _boxes;
    std::deque<HttpRequest> _http;
    std::deque<Share> _shares;
    // Room for a whole hand's calls, so that recording one does not move all those before it.
    static constexpr size_t kCallsAtHand = 2048;
    // Calls recorded but not yet read, oldest first: they follow those in _calls. A packed wrapper call keeps
    // its name as `fn` and its number and text in `n` and `s`, made into a list by `args`; any other call
    // keeps its name in `s` and its list in `made`.
    struct Packed {
        double t;
        const std::string* fn;
        json (*args)(long long, const std::string&);
        long long n;
        std::string s;
        json made;
    };
    void makeRoom();  // before a call is packed
    void flush() const;  // moves the packed calls into _calls
    mutable std::vector<Packed> _packed;
    mutable std::vector<Call> _calls;
    std::vector<std::string> _log;
    std::vector<std::string> _toasts, _orders;
    std::vector<json> _awards, _grades;
    std::vector<Call> _serverBacks, _mails;
    size_t _limit = 0;
};

// -- checks on the call log --
// A given value matches an actual one: numbers equal as numbers; texts, booleans and null equal; a given
// object matches an object holding every given key with a matching value (an empty one only an empty
// object); a given list matches a list in which every given item matches a distinct item, in any order (an
// empty one only an empty list); a text holding JSON is compared as that JSON when the given value is an
// object or a list.
bool match_value(const nlohmann::json& given, const nlohmann::json& actual);
// Arguments position by position; trailing arguments not given are not checked. A given value that is not a
// list stands for the first argument.
bool match_args(const nlohmann::json& given, const nlohmann::json& actual);

// The checks' cursor over a call log: it starts at the beginning.
class CallCursor {
public:
    // Holds when a matching call of `fn` stands after the cursor; the cursor moves just past the first one.
    // Without `args` (null) any call of `fn` matches. On failure the cursor stays.
    bool expectCall(const std::vector<SimHost::Call>& calls, const std::string& fn, const nlohmann::json& args);
    // Holds when no matching call stands after the cursor; the cursor moves to the end of the log.
    bool expectNoCall(const std::vector<SimHost::Call>& calls, const std::string& fn, const nlohmann::json& args);
    size_t position() const { return _pos; }
private:
    size_t _pos = 0;
};

}  // namespace host
