/*
 * Simulates the host a game package talks to: a table of functions, the records and settings
 * behind their answers, and a log of the calls. buildImpl makes the functions and addEntries puts
 * wrappers before them, which log a call (except for log itself) and then run the implementation
 * in force. Callbacks for boxes, HTTP requests and shares wait until pressBox, answerHttp or
 * finishShare runs them; these end in afterEntry, where a requested close takes effect. Text
 * helpers carry nicknames as GBK bytes inside JSON. The matchers and CallCursor compare expected
 * calls with logged ones.
 */
#include "host/sim_host.h"

#include <dlfcn.h>
#include <iconv.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <optional>
#include <set>
#include <sstream>

#include "eng/director.h"
#include "eng/resources.h"

namespace host {

using json = nlohmann::json;

namespace detail {
// What a recorder needs of its member: the host, the member's name and what it calls. One lives in each
// entry of the table, so the wrapper holds a single pointer and needs no storage of its own.
template <class F>
struct Site {
    SimHost* host;
    const std::string* name;
    const F* impl;  // a member of the host's _impl, which stays at one address
};
}  // namespace detail

// ---------------------------------------------------------------- text

namespace {

// Length of the UTF-8 sequence at s[i], or 0 when it is not a valid one.
size_t utf8_seq(const std::string& s, size_t i) {
    auto c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the length: 0xE4 >> 4 is 14, so three bytes. A continuation byte such as
    // 0x80 fits no case and gives 0, as does a sequence cut off by the end of the text.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
    return n;
}

// Decodes UTF-8 into code points; false when the text is not valid UTF-8.
bool decode_utf8(const std::string& s, std::vector<char32_t>& out) {
    // Code points are appended as they are found, so on false out still holds those before the bad
    // byte. get_string_count relies on this and ignores the result.
    for (size_t i = 0; i < s.size();) {
        size_t n = utf8_seq(s, i);
        if (!n) return false;
        auto c = static_cast<unsigned char>(s[i]);
        char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
        // Each continuation byte adds six bits: E4 B8 AD starts as 0x4, becomes 0x138 with 0x38,
        // and then 0x4E2D with 0x2D.
        for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += n;
    }
    return true;
}

// Writes the shortest form for the code point. U+00D6 takes the second case: 0xC0 | 3 gives C3 and
// 0x80 | 0x16 gives 96.
void append_utf8(std::string& out, char32_t cp) {
    if (cp < 0x80) out += char(cp);
    else if (cp < 0x800) { out += char(0xC0 | (cp >> 6)); out += char(0x80 | (cp & 0x3F)); }
    else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12)); out += char(0x80 | ((cp >> 6) & 0x3F)); out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18)); out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F)); out += char(0x80 | (cp & 0x3F));
    }
}

// GBK bytes inside a JSON text travel one byte per code point (U+0080..U+00FF), so that the text stays valid
// JSON for any reader while the nickname's bytes are the host's GBK bytes.
std::string bytes_to_code_points(const std::string& bytes) {
    std::string out;
    for (unsigned char c : bytes) append_utf8(out, c);
    return out;
}

// The inverse, when the text is exactly that form (valid UTF-8, every code point below U+0100, at least one
// above U+007F); otherwise the text is returned as it is.
std::string code_points_to_bytes(const std::string& s) {
    std::vector<char32_t> cps;
    // Raw GBK mostly fails here and comes back untouched: D6 D0 starts like a two-byte sequence,
    // but D0 is no continuation byte. The carried form C3 96 C3 90 decodes to U+00D6 U+00D0 and so
    // gives the bytes D6 D0.
    if (!decode_utf8(s, cps)) return s;
    bool high = false;
    for (char32_t cp : cps) {
        if (cp > 0xFF) return s;
        if (cp >= 0x80) high = true;
    }
    // Plain ASCII has the same bytes in both forms, so there is nothing to undo.
    if (!high) return s;
    std::string out;
    for (char32_t cp : cps) out += char(cp);
    return out;
}

// One converter for each direction, opened once a thread: opening one costs more than most conversions.
struct Converter {
    iconv_t cd;
    Converter(const char* to, const char* from) : cd(iconv_open(to, from)) {}
    ~Converter() {
        if (ok()) iconv_close(cd);
    }
    // iconv_open reports failure as -1 cast to iconv_t, not as null, so a null check would not do.
    bool ok() const { return cd != reinterpret_cast<iconv_t>(-1); }
};

iconv_t converter(const char* to, const char* from) {
    thread_local std::map<std::pair<std::string, std::string>, Converter> open;
    // try_emplace builds the Converter inside the map and only when the pair is new. A copy would
    // close the same descriptor twice. A failed open is kept too, so it is not tried again on this
    // thread.
    Converter& c = open.try_emplace({to, from}, to, from).first->second;
    if (c.ok()) iconv(c.cd, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
    return c.cd;
}

std::string iconv_convert(const std::string& in, const char* to, const char* from, const std::string& repl,
                          bool utf8_input) {
    iconv_t cd = converter(to, from);
    // Without a converter for this pair the text is passed on unconverted.
    if (cd == reinterpret_cast<iconv_t>(-1)) return in;
    std::string out;
    char buf[1024];
    char* ip = const_cast<char*>(in.data());
    size_t il = in.size();
    // iconv moves ip and il forward itself, so each turn goes on where the last one stopped. A
    // full buffer (E2BIG) only means another turn with buf emptied.
    while (il > 0) {
        char* op = buf;
        size_t ol = sizeof buf;
        size_t r = iconv(cd, &ip, &il, &op, &ol);
        out.append(buf, op - buf);
        if (r != static_cast<size_t>(-1)) continue;
        if (errno == E2BIG) continue;
        // EILSEQ or EINVAL: replace the bad sequence and go on after it.
        out += repl;
        // A bad GBK byte is skipped alone. In UTF-8 input a well-formed character that GBK lacks
        // is skipped whole, so a four-byte emoji gives one "?" and not four.
        size_t skip = 1;
        if (utf8_input) {
            size_t n = utf8_seq(std::string(ip, il), 0);
            if (n) skip = n;
        }
        // EINVAL means that the input ends inside a sequence. Nothing can complete it, so the rest
        // is dropped and the one replacement stands for all of it.
        if (errno == EINVAL) skip = il;
        ip += skip;
        il -= skip;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    char* op = buf;
    size_t ol = sizeof buf;
    // A call without input writes whatever the target encoding needs to return to its initial
    // state, and it has to come after the last character.
    iconv(cd, nullptr, nullptr, &op, &ol);
    out.append(buf, op - buf);
    return out;
}

// Safe field readers for records and settings given from outside.
long long jint(const json& obj, const char* key, long long def = 0) {
    if (!obj.is_object()) return def;
    auto it = obj.find(key);
    if (it == obj.end()) return def;
    // is_number_integer is also true for unsigned numbers, so they are kept out here. Above
    // LLONG_MAX they would turn negative in the cast and are handled on their own below.
    if (it->is_number_integer() && !it->is_number_unsigned()) return it->get<long long>();
    if (it->is_number_unsigned()) {
        const auto u = it->get<unsigned long long>();
        return u > static_cast<unsigned long long>(LLONG_MAX) ? def : static_cast<long long>(u);
    }
    if (it->is_number_float()) {
        // Only a value that fits may be cast; anything else (1e300, NaN) gives the default.
        const double d = it->get<double>();
        if (!std::isfinite(d) || d > 9.2e18 || d < -9.2e18) return def;
        return static_cast<long long>(d);
    }
    if (it->is_boolean()) return it->get<bool>() ? 1 : 0;
    if (it->is_string()) {
        const std::string& t = it->get_ref<const std::string&>();
        try {
            size_t used = 0;
            // The whole text must be the number: "12x" stops at used == 2 and gives def. stoll
            // throws on empty, non-numeric or overflowing text, and the catch gives def as well.
            const long long v = std::stoll(t, &used);
            return used == t.size() ? v : def;
        } catch (...) { return def; }
    }
    return def;
}

// True only when the entire key is an int. For "7a" id is already 7 when false is returned, so
// callers may use id only after true.
bool parse_id(const std::string& key, int& id) {
    try {
        size_t used = 0;
        id = std::stoi(key, &used);
        return used == key.size();
    } catch (...) { return false; }
}

// A string is given without quotes and any other value as its JSON text, so 5 becomes "5" and "5"
// stays "5".
std::string as_text(const json& v) {
    if (v.is_string()) return v.get<std::string>();
    return v.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string replace_all(const std::string& text, const std::string& key, const std::string& value) {
    // An empty key is found at every position without moving pos forward, so the loop below would
    // never end.
    if (key.empty()) return text;
    std::string out;
    size_t pos = 0;
    for (;;) {
        size_t hit = text.find(key, pos);
        if (hit == std::string::npos) break;
        out.append(text, pos, hit - pos);
        out += value;
        // The search goes on in the original text after the hit, so an inserted value is not
        // searched again. Replacing "a" by "aa" in "aba" gives "aabaa" and stops.
        pos = hit + key.size();
    }
    out.append(text, pos, std::string::npos);
    return out;
}

// With the replace handler, invalid UTF-8 in a string becomes a replacement character. The default
// handler would throw in the middle of a call from the package.
std::string dump(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

// Arguments as the call log shows them.
json arg_json(const std::string& s) { return s; }
json arg_json(bool b) { return b; }
json arg_json(int v) { return v; }
json arg_json(long long v) { return v; }
json arg_json(float v) { return v; }
json arg_json(double v) { return v; }
json arg_json(eng::Size s) { return json::array({s.width, s.height}); }
json arg_json(eng::Color3B c) { return json::array({c.r, c.g, c.b}); }
// Callbacks have no JSON form. The fixed text keeps their place, so that the arguments after them
// stay at their positions for match_args.
template <class S> json arg_json(const std::function<S>&) { return "<fn>"; }

json args_json(const auto&... a) {
    json args(json::value_t::array);
    // Working on the underlying array allows one reserve for the exact number of arguments, before
    // the fold appends them in order.
    auto& list = args.get_ref<json::array_t&>();
    list.reserve(sizeof...(a));
    (list.push_back(arg_json(a)), ...);
    return args;
}

// The common argument lists, kept packed until the log is read (see SimHost::Packed).
template <class... A> struct Packs : std::false_type {};
// Each listed signature has an args function that rebuilds the JSON list from one number and one
// text. A signature without a specialization falls to the false case, and make_wrapper then builds
// its JSON at the time of the call.
template <> struct Packs<> : std::true_type {
    static json args(long long, const std::string&) { return args_json(); }
};
template <> struct Packs<int> : std::true_type {
    static json args(long long n, const std::string&) { return args_json(static_cast<int>(n)); }
};
template <> struct Packs<long long> : std::true_type {
    static json args(long long n, const std::string&) { return args_json(n); }
};
// A bool travels as 0 or 1 in the number and is turned back here, so that the log shows true or
// false and match_value can compare it with a JSON boolean.
template <> struct Packs<bool> : std::true_type {
    static json args(long long n, const std::string&) { return args_json(n != 0); }
};
template <> struct Packs<const std::string&> : std::true_type {
    static json args(long long, const std::string& s) { return args_json(s); }
};
template <> struct Packs<int, const std::string&> : std::true_type {  // send_data
    static json args(long long n, const std::string& s) { return args_json(static_cast<int>(n), s); }
};

template <class R, class... A>
std::function<R(A...)> make_wrapper(const detail::Site<std::function<R(A...)>>* site, bool recorded) {
    // The implementation is looked up through site at each call, not copied. A wrapper the package
    // has already taken therefore follows a later set() or restore().
    if (!recorded)
        return [site](A... a) -> R { return (*site->impl)(std::forward<A>(a)...); };
    return [site](A... a) -> R {
        if constexpr (Packs<A...>::value) {
            long long n = 0;
            const std::string* s = nullptr;
            // Sorts the arguments into the two slots: a string goes to s, anything else to n. For
            // send_data(5, "x") n is 5 and s points to "x". The pointer is good only during this
            // call, so recordPacked copies the text.
            auto keep = [&](const auto& v) {
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) s = &v;
                else n = static_cast<long long>(v);
            };
            (keep(a), ...);
            // Recording comes before the call. The forward below may move the arguments away, and
            // this way a call stands in the log ahead of any calls its implementation leads to.
            site->host->recordPacked(site->name, &Packs<A...>::args, n, s);
        } else {
            site->host->record(*site->name, args_json(a...));
        }
        // An implementation removed by set() to an empty function reads as a missing function.
        return (*site->impl)(std::forward<A>(a)...);
    };
}

}  // namespace

std::string gbk_to_utf8(const std::string& gbk) {
    // The same few nicknames are converted again and again: the last conversions are kept.
    constexpr size_t kKept = 8;
    thread_local std::vector<std::pair<std::string, std::string>> kept;
    for (const auto& [in, out] : kept)
        if (in == gbk) return out;
    // The input may be raw GBK or the code point form found in user records, and
    // code_points_to_bytes brings both to raw bytes first. Each byte that cannot be converted
    // gives U+FFFD.
    std::string out = iconv_convert(code_points_to_bytes(gbk), "UTF-8", "GBK", "\xEF\xBF\xBD", false);
    // The oldest conversion makes way, even if it was used a moment ago. The list belongs to one
    // thread and needs no lock.
    if (kept.size() >= kKept) kept.erase(kept.begin());
    kept.emplace_back(gbk, out);
    return out;
}

std::string utf8_to_gbk(const std::string& utf8) { return iconv_convert(utf8, "GBK", "UTF-8", "?", true); }

// libcrypto is opened at the first digest: most visits ask for none, and mapped at start the library holds
// over a megabyte of resident memory for nothing.
struct Crypto {
    decltype(&EVP_Digest) digest = nullptr;
    decltype(&EVP_md5) md5 = nullptr;
    Crypto() {
        // The handle is not closed, because the two function pointers point into the library and
        // are used until the process ends.
        void* lib = dlopen(MJ_LIBCRYPTO, RTLD_NOW | RTLD_LOCAL);
        if (!lib) return;
        digest = reinterpret_cast<decltype(digest)>(dlsym(lib, "EVP_Digest"));
        md5 = reinterpret_cast<decltype(md5)>(dlsym(lib, "EVP_md5"));
    }
};

std::string md5_hex(const std::string& data) {
    // The static is built once, at the first call. If the library or a symbol was not found then,
    // every later digest is "" as well.
    static const Crypto crypto;
    if (!crypto.digest || !crypto.md5) return "";
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (!crypto.digest(data.data(), data.size(), md, &len, crypto.md5(), nullptr)) return "";
    static const char* hex = "0123456789abcdef";
    std::string out;
    // Each byte gives two lowercase digits, high half first: 0xAF becomes "af". An MD5 digest has
    // 16 bytes and so gives 32 characters.
    for (unsigned i = 0; i < len; ++i) { out += hex[md[i] >> 4]; out += hex[md[i] & 15]; }
    return out;
}

// Turns seats so that the own chair is always view 2. With self_chair 1, chair 1 gives 2 and chair
// 0 gives 1. With self_chair 3, chair 0 gives -1 % 4, which is -1 in C++, and the added 4 makes it
// 3. A chair outside 0 to 3 gives -1.
int chair_to_view(int chair, int self_chair) {
    if (chair < 0 || chair > 3) return -1;
    int self = ((self_chair % 4) + 4) % 4;
    return ((chair - self + 2) % 4 + 4) % 4;
}

// The inverse of chair_to_view for the same self_chair: view 3 with self_chair 3 gives (3 + 3 - 2)
// % 4 = 0, the chair that chair_to_view maps to 3. self_chair itself may be any int, as it is
// first brought into 0 to 3.
int view_to_chair(int view, int self_chair) {
    if (view < 0 || view > 3) return -1;
    int self = ((self_chair % 4) + 4) % 4;
    return ((view + self - 2) % 4 + 4) % 4;
}

// ---------------------------------------------------------------- the table of names

struct SimHost::Entry {
    // The functions have many signatures, yet one map has to hold them all. Each entry hides its
    // signature behind these closures, which entry() fills in.
    virtual ~Entry() = default;
    std::function<void()> clear, restore;
    std::function<bool()> present;
    // False when the any does not hold exactly the member's std::function type.
    std::function<bool(std::any&)> assign;
};

template <class M>
struct SimHost::EntryOf : SimHost::Entry {
    // The wrappers keep a pointer to this, so an entry must stay at its address. It is allocated
    // on its own, and the map holds only the owning pointer.
    detail::Site<M> site;
};

template <class M>
void SimHost::entry(const char* name, M Api::*member) {
    auto e = std::make_unique<EntryOf<M>>();
    // Only the visible member is emptied. _impl and the wrapper in _full stay, so a wrapper copied
    // by the package earlier still works.
    e->clear = [this, member] { _api.*member = nullptr; };
    // Brings back both halves: the simulated function, which drops one installed by set(), and the
    // visible wrapper, which undoes a removal.
    e->restore = [this, member] { _impl.*member = _sim.*member; _api.*member = _full.*member; };
    e->present = [this, member] { return static_cast<bool>(_api.*member); };
    e->assign = [this, member](std::any& a) {
        // any_cast needs the exact type. A bare lambda stored in the any gives null here, so
        // callers must wrap it in the member's std::function type first.
        auto* fn = std::any_cast<M>(&a);
        if (!fn) return false;
        _impl.*member = *fn;
        // An empty function also empties the visible member, so has() then says false, just as
        // after remove().
        _api.*member = *fn ? _full.*member : M();
        return true;
    };
    // The wrappers name their calls by the table's key, which lives as long as the host.
    auto* site = &e->site;
    // Moving e moves only the owning pointer, so site stays valid. A name may be registered only
    // once: a second emplace would insert nothing, and site would point into a destroyed entry.
    auto it = _entries.emplace(name, std::move(e)).first;
    *site = {this, &it->first, &(_impl.*member)};
    // Calls to log are not recorded as calls, since their lines go to a list of their own.
    _full.*member = make_wrapper(site, it->first != "log");
    _api.*member = _full.*member;
}

// The one list of function names, from which both functionNames and addEntries are made. Each name
// must be a member of Api, and a new one also needs a function in buildImpl: without it the
// wrapper is visible but calls an empty std::function, which throws.
#define MJ_HOST_FUNCTIONS(X)                                                                                    \
    X(send_data) X(send_ready_data) X(re_sit_down) X(sit_down) X(stand_up) X(re_enter_game) X(leave_game)        \
    X(close_game) X(pause_message) X(restore_message) X(switch_to_view_id) X(switch_to_chair_id)                \
    X(get_game_status) X(set_game_status) X(is_look_mode) X(is_allow_look) X(get_user_data)                      \
    X(get_user_data_by_user_id) X(get_self_user_data) X(get_room_data) X(get_prop_data_by_id) X(get_game_data)   \
    X(get_level_data) X(gbk_to_utf8) X(utf8_to_gbk) X(string_md5) X(file_md5) X(make_url) X(get_url_data)       \
    X(http_request_get) X(http_request_post) X(G_request_user_data) X(get_self_chair_id) X(get_self_user_id)     \
    X(get_self_ingot) X(get_self_gold) X(get_self_charm) X(set_self_gold) X(set_self_ingot) X(set_self_charm)    \
    X(get_status_time_by_id) X(set_status_time_by_id) X(get_prop_status) X(get_prop_count_by_id)                 \
    X(set_prop_count_by_id) X(get_self_table_id) X(on_do_task) X(show_simple_shop) X(show_shop) X(show_hinting) \
    X(show_sysmessage_box) X(show_message_box) X(show_award) X(show_game_grade) X(set_bugle_custom)              \
    X(show_bugle_send) X(show_setting) X(show_loading) X(show_real_name) X(set_activity_btn_show)                \
    X(send_redpacket_request) X(get_products) X(get_game_list) X(get_game_list_data) X(share_wechat)             \
    X(share_wechat_program) X(share_wechat_image) X(share_private_wechat) X(get_curr_battery)                    \
    X(get_wifi_status) X(get_area_id) X(get_kind_id) X(get_channel_id) X(get_package_id) X(get_global_zorder)   \
    X(get_version) X(zqversion) X(get_module_mask) X(get_module_mask2) X(get_pay_mask) X(is_checking_version)   \
    X(is_visitor_account) X(is_newest_version) X(get_udid) X(get_cache_path) X(get_document_path)               \
    X(get_device_name) X(get_phone_number) X(get_install_status) X(open_url) X(get_current_time) X(get_keyword) \
    X(get_update_address) X(get_assess_address) X(get_share_address) X(get_webpay_address)                       \
    X(get_manualpay_address) X(get_feedback_address) X(get_config_value) X(set_config_value)                     \
    X(get_music_volume) X(get_effects_volume) X(set_music_volume) X(set_effects_volume) X(string_replace_key)   \
    X(string_replace_key_with_integer) X(get_string_count) X(execute_sql) X(write_online_logs) X(log)           \
    X(get_user_prop_data) X(get_sys_prop_data) X(call_back_server_back) X(SendMail) X(UICustomImage)            \
    X(UIButtonExSmall) X(UIEditBox) X(UILabelEx) X(UIRichText)

const std::vector<std::string>& SimHost::functionNames() {
#define MJ_NAME(n) #n,
    // The # operator turns each name into text, so this order is the order of the list above. The
    // vector is made once and shared by all hosts.
    static const std::vector<std::string> names = {MJ_HOST_FUNCTIONS(MJ_NAME)};
#undef MJ_NAME
    return names;
}

void SimHost::addEntries() {
#define MJ_ENTRY(n) entry(#n, &Api::n);
    MJ_HOST_FUNCTIONS(MJ_ENTRY)
#undef MJ_ENTRY
}

// ---------------------------------------------------------------- life

SimHost::SimHost() : _alive(std::make_shared<SimHost*>(this)), _director(&eng::Director::instance()) {
    _calls.reserve(kCallsAtHand);
    _packed.reserve(kCallsAtHand);
    // The order counts: buildImpl fills _sim, _impl starts as a copy of it, and addEntries then
    // puts the wrappers over _impl. _sim keeps the untouched functions for restore().
    buildImpl();
    _impl = _sim;
    addEntries();
}

// The delegated constructor has finished the table before configure runs, which the "absent"
// setting needs, as it looks names up there.
SimHost::SimHost(const json& setup) : SimHost() { configure(setup); }

// Widgets may outlive the host. Their recorders share this cell and do nothing once it holds null.
SimHost::~SimHost() { *_alive = nullptr; }

double SimHost::now() const { return _director->getTotalTime(); }

void SimHost::record(std::string fn, json args) {
    if (onCall) {  // the listener hears of each call as it is made
        // Calls still packed are older than this one and must enter _calls first, or the log would
        // be out of order.
        flush();
        _calls.push_back(Call{now(), std::move(fn), std::move(args)});
        bound(_calls);
        onCall(_calls.back());
        return;
    }
    makeRoom();
    // A null fn marks a call whose JSON is already made. Its name then travels in the text slot
    // and its arguments in the last one, and flush tells the two kinds apart by that null.
    _packed.emplace_back(now(), nullptr, nullptr, 0, std::move(fn), std::move(args));
}

void SimHost::recordPacked(const std::string* fn, json (*args)(long long, const std::string&), long long n,
                           const std::string* s) {
    if (onCall) {
        // A listener needs the finished JSON at once, so packing would save nothing and the call
        // goes through record().
        record(*fn, args(n, s ? *s : std::string()));
        return;
    }
    makeRoom();
    // fn is kept as a pointer, which is good because it points to a key of the table. The text is
    // copied, since the caller's argument ends with the call.
    _packed.emplace_back(now(), fn, args, n, s ? *s : std::string(), json());
}

void SimHost::makeRoom() {
    // A kept log of bounded length is read into its bounds before the packed calls outgrow them.
    if (_limit && _packed.size() >= 2 * _limit) flush();
}

void SimHost::flush() const {
    for (auto& p : _packed) {
        // Rebuilds the arguments with the function chosen by signature. The time is the one stored
        // at the call, not the time of this flush.
        if (p.fn) _calls.push_back(Call{p.t, *p.fn, p.args(p.n, p.s)});
        else _calls.push_back(Call{p.t, std::move(p.s), std::move(p.made)});
        bound(_calls);
    }
    _packed.clear();
}

bool SimHost::has(const std::string& name) const {
    auto it = _entries.find(name);
    return it != _entries.end() && it->second->present();
}

// True means that the name is known, not that the function was still present. Removing one twice
// is harmless.
bool SimHost::remove(const std::string& name) {
    auto it = _entries.find(name);
    if (it == _entries.end()) return false;
    it->second->clear();
    return true;
}

bool SimHost::restore(const std::string& name) {
    auto it = _entries.find(name);
    if (it == _entries.end()) return false;
    it->second->restore();
    return true;
}

// False for an unknown name as well as for a function of another type, and in both cases nothing
// changes.
bool SimHost::set(const std::string& name, std::any fn) {
    auto it = _entries.find(name);
    return it != _entries.end() && it->second->assign(fn);
}

std::vector<SimHost::Call> SimHost::callsOf(const std::string& fn) const {
    std::vector<Call> out;
    for (const auto& c : calls())
        if (c.fn == fn) out.push_back(c);
    return out;
}

size_t SimHost::count(const std::string& fn) const {
    size_t n = 0;
    for (const auto& c : calls()) n += c.fn == fn;
    return n;
}

// ---------------------------------------------------------------- records and settings

void SimHost::configure(const json& setup) {
    if (!setup.is_object()) return;
    // The chair comes first, because setSelf writes the current chair into the record and stores
    // the record under it.
    if (setup.contains("self_chair")) setSelfChair(static_cast<int>(jint(setup, "self_chair", 0)));
    if (auto it = setup.find("room"); it != setup.end() && it->is_object()) setRoom(*it);
    if (auto it = setup.find("self"); it != setup.end() && it->is_object()) setSelf(*it);
    if (auto it = setup.find("host"); it != setup.end() && it->is_object()) applyHostSettings(*it);
}

void SimHost::applyHostSettings(const json& h) {
    if (!h.is_object()) return;
    auto given = [&](const char* key) -> const json* {
        auto it = h.find(key);
        return it == h.end() ? nullptr : &*it;
    };
    // A number that does not fit the setting leaves it as it was.
    auto num = [&](const char* key, auto& field, auto def) {
        using T = std::remove_reference_t<decltype(field)>;
        const json* v = given(key);
        if (!v) return;
        // null brings back the default, while an absent key returned above and leaves the field
        // alone.
        if (v->is_null()) { field = def; return; }
        // The present value serves as jint's default, so text that is no number changes nothing.
        // The range check then guards the narrowing: 3000000000 does not fit an int field and is
        // ignored.
        const long long n = jint(h, key, field);
        if (n >= std::numeric_limits<T>::min() && n <= std::numeric_limits<T>::max()) field = static_cast<T>(n);
    };
    num("version", _version, kVersion);
    num("zqversion", _zqversion, kZqversion);
    num("module_mask", _moduleMask, 0LL);
    num("module_mask2", _moduleMask2, 0LL);
    num("pay_mask", _payMask, 0LL);
    num("ingot", _ingot, 0LL);
    num("battery", _battery, kBattery);
    num("wifi", _wifi, kWifi);
    // Entries merge into the map held; null removes one, and the map given as null goes back to its default.
    auto merge = [&](const char* key, auto& field, auto def, auto&& key_of, auto&& value_of) {
        const json* v = given(key);
        if (!v) return;
        if (v->is_null()) { field = def; return; }
        if (!v->is_object()) return;
        for (auto e = v->begin(); e != v->end(); ++e) {
            auto k = key_of(e.key());
            // A key that is no valid id, such as "7a", is skipped and the other entries still
            // count.
            if (!k) continue;
            // An entry of the wrong kind gives no value and leaves the one held in place. Only
            // null removes.
            if (e->is_null()) field.erase(*k);
            else if (auto value = value_of(*e)) field[*k] = *value;
        }
    };
    auto id_of = [](const std::string& key) {
        int id = 0;
        return parse_id(key, id) ? std::optional<int>(id) : std::nullopt;
    };
    auto name_of = [](const std::string& key) { return std::optional<std::string>(key); };
    // The value is wrapped in a small object so that jint's conversions apply: "7" counts as 7,
    // and a value that cannot be read as a number counts as 0.
    auto count_of = [](const json& v) { return std::optional<long long>(jint(json{{"v", v}}, "v", 0)); };
    auto text_of = [](const json& v) { return std::optional<std::string>(as_text(v)); };
    auto record_of = [](const json& v) { return v.is_object() ? std::optional<json>(v) : std::nullopt; };
    merge("props", _props, std::map<int, long long>{}, id_of, count_of);
    merge("status_times", _statusTimes, std::map<int, long long>{}, id_of, count_of);
    merge("config", _config, std::map<std::string, std::string>{}, name_of, text_of);
    merge("prop_records", _propRecords, std::map<int, json>{}, id_of, record_of);
    merge("urls", _urls, defaultUrls(), id_of, text_of);
    // The lists and the game record are replaced whole; null brings the default back.
    if (const json* v = given("products")) _products = v->is_null() ? json::array() : *v;
    if (const json* v = given("user_props"); v && (v->is_array() || v->is_null()))
        _userProps = v->is_null() ? json::array() : *v;
    if (const json* v = given("sys_props"); v && (v->is_array() || v->is_null()))
        _sysProps = v->is_null() ? json::array() : *v;
    if (const json* v = given("game"); v && (v->is_object() || v->is_null())) _game = v->is_null() ? defaultGame() : *v;
    if (const json* v = given("absent"); v && (v->is_array() || v->is_null())) {
        // The list says which functions are missing from now on: the ones it no longer names come back.
        std::set<std::string> now;
        if (v->is_array())
            for (const auto& n : *v)
                if (n.is_string() && _entries.count(n.get<std::string>())) now.insert(n.get<std::string>());
        for (const auto& n : _absent)
            if (!now.count(n)) restore(n);
        for (const auto& n : now) remove(n);
        _absent = std::move(now);
    }
}

void SimHost::setSelfChair(int chair) {
    changed(_self);
    _selfChair = chair;
    if (_self.is_object()) _self["chair_id"] = chair;
}

void SimHost::setSelf(const json& self) {
    // Anything but an object counts as an empty record. The chair is written over whatever the
    // given record says.
    _self = self.is_object() ? self : json::object();
    _self["chair_id"] = _selfChair;
    _users[_selfChair] = _self;
    // The record is held twice, as _self and under its chair, and each copy has its own cached
    // text, so both texts must go.
    changed(_self);
    changed(_users[_selfChair]);
}

void SimHost::setUser(int chair, const json& user) {
    json u = user.is_object() ? user : json::object();
    u["chair_id"] = chair;
    _users[chair] = u;
    changed(_users[chair]);
    if (chair == _selfChair) {
        _self = u;
        changed(_self);
    }
}

void SimHost::updateUser(int chair, const json& fields) {
    // An unknown chair gets a new entry here, which starts as null and becomes an object below.
    json& u = _users[chair];
    changed(u);
    if (!u.is_object()) u = json::object();
    // Fields are merged over the old ones and the others stay. A null is stored as null and does
    // not remove the field.
    if (fields.is_object())
        for (auto it = fields.begin(); it != fields.end(); ++it) u[it.key()] = *it;
    // Written last, so that a chair_id among the given fields cannot contradict the key the record
    // is stored under.
    u["chair_id"] = chair;
    if (chair == _selfChair) {
        _self = u;
        changed(_self);
    }
}

void SimHost::removeUser(int chair) {
    if (auto it = _users.find(chair); it != _users.end()) {
        // The cached text is found by the record's address, so it must go before the erase: a
        // later record could get the same address and would be answered with the old text.
        changed(it->second);
        _users.erase(it);
    }
}

const json* SimHost::user(int chair) const {
    auto it = _users.find(chair);
    return it == _users.end() ? nullptr : &it->second;
}

long long SimHost::propCount(int id) const {
    auto it = _props.find(id);
    return it == _props.end() ? 0 : it->second;
}

long long SimHost::statusTime(int id) const {
    auto it = _statusTimes.find(id);
    return it == _statusTimes.end() ? 0 : it->second;
}

// Records are asked for far more often than they change: each stored record's text is kept until that record
// changes. A changed record often comes back to an earlier state (a status goes and comes back), so the last
// texts made are kept with their records as well.
const std::string& SimHost::storedUserText(const json& stored) const {
    // The first lookup compares only addresses and so costs no look into the record. That holds as
    // long as every writer calls changed() on the record it edits.
    for (const auto& [record, text] : _userTexts)
        if (record == &stored) return text;
    // The second lookup compares contents. If a status goes 1, 2, 1, the third text is found here
    // and the nickname is not converted again.
    auto made = std::find_if(_madeTexts.begin(), _madeTexts.end(), [&](const auto& m) { return m.first == stored; });
    if (made == _madeTexts.end()) {
        if (_madeTexts.size() >= kMadeTexts) _madeTexts.erase(_madeTexts.begin());
        made = _madeTexts.emplace(_madeTexts.end(), stored, userText(stored));
    }
    // The reference points into a vector and is good only until the next text is added or dropped.
    // The simulated functions copy it at once into the string they return.
    return _userTexts.emplace_back(&stored, made->second).second;
}

// Drops only the text tied to the address. Those in _madeTexts are tied to contents and stay right
// whatever happens to the record.
void SimHost::changed(const json& stored) {
    std::erase_if(_userTexts, [&](const auto& t) { return t.first == &stored; });
}

std::string SimHost::userText(const json& user) const {
    json u = user;
    if (u.is_object()) {
        auto it = u.find("nickname");
        // The stored nickname is UTF-8 and leaves in the host's form: U+4E2D becomes the GBK bytes
        // D6 D0, these the code points U+00D6 U+00D0, and in the JSON text C3 96 C3 90.
        // gbk_to_utf8 accepts that form again.
        if (it != u.end() && it->is_string()) *it = bytes_to_code_points(utf8_to_gbk(it->get<std::string>()));
    }
    return dump(u);
}

// ---------------------------------------------------------------- messages, close, boxes, HTTP, shares

nlohmann::ordered_json SimHost::Call::toJson() const {
    nlohmann::ordered_json j;
    // Times are rounded to four decimals, so 1.23456 is written as 1.2346.
    j["t"] = std::round(t * 10000) / 10000;
    j["fn"] = fn;
    // The two JSON types differ, so the arguments pass through text. Invalid UTF-8 is replaced on
    // the way, as it would make dump throw.
    j["args"] = nlohmann::ordered_json::parse(args.dump(-1, ' ', false, json::error_handler_t::replace));
    return j;
}

void SimHost::clearRecords() {
    clearCalls();
    _log.clear();
    _toasts.clear();
    _orders.clear();
    _awards.clear();
    _grades.clear();
    _serverBacks.clear();
    _mails.clear();
    // Open boxes stay, since pressBox can still answer them. Removing closed ones shifts the
    // indexes, so an index noted before this call may name another box afterwards. Waiting HTTP
    // requests and shares stay too.
    std::erase_if(_boxes, [](const Box& b) { return !b.open; });
}

void SimHost::dropPackageCallbacks() {
    // Destroying a std::function can run code from the module that made it, so this has to happen
    // while the package is still loaded.
    _http.clear();
    _shares.clear();
    for (auto& b : _boxes) {
        b.on_ok = nullptr;
        b.on_cancel = nullptr;
        // The boxes stay in the list for inspection, but pressBox will no longer accept them.
        b.open = false;
    }
}

void SimHost::deliverGameMessage(int id, const std::string& text) {
    if (_paused) {
        // While paused, messages wait in order of arrival until restore_message lets them go.
        _held.emplace_back(id, text);
        return;
    }
    if (onGameMessage) onGameMessage(id, text);
}

void SimHost::releaseHeld() {
    if (_releasing) return;  // a release already runs further up the stack; it goes on
    _releasing = true;
    // The pause is checked before each message, because a handler may pause again. The remaining
    // messages then stay held for the next release.
    while (!_paused && !_held.empty()) {
        // The message leaves the queue before the handler runs, since the handler may add to the
        // queue or call restore_message itself.
        auto m = std::move(_held.front());
        _held.pop_front();
        if (onGameMessage) onGameMessage(m.first, m.second);
    }
    _releasing = false;
}

void SimHost::afterEntry() {
    // close_game only sets this flag, because it is called from within package code. The close
    // itself waits until that code has returned.
    if (!_closePending) return;
    // Cleared before onClose, so that one request closes once even if the listener comes back
    // here.
    _closePending = false;
    ++_closes;
    if (onClose) onClose();
}

bool SimHost::pressBox(bool ok, int index) {
    // A negative index means the newest box still open: with boxes 0 and 1 open and 2 closed, box
    // 1 is pressed.
    if (index < 0) {
        for (int i = static_cast<int>(_boxes.size()) - 1; i >= 0; --i)
            if (_boxes[i].open) { index = i; break; }
    }
    if (index < 0 || index >= static_cast<int>(_boxes.size()) || !_boxes[index].open) return false;
    // Closed before the callback runs, so a callback that presses again cannot answer the same box
    // twice.
    _boxes[index].open = false;
    {
        // A copy: the callback may open another box. It is gone before afterEntry may unload the package.
        BoxCallback cb = ok ? _boxes[index].on_ok : _boxes[index].on_cancel;
        // Copied for the same reason as the callback: a new box can make the list grow and move
        // its elements.
        int param = _boxes[index].param;
        std::string text = _boxes[index].text_param;
        if (cb) cb(param, text);
    }
    afterEntry();
    return true;
}

// Answers the oldest waiting request whose URL contains match; an empty match takes the oldest of
// all. The callback gets the tag given here. False means that nothing matched and nothing ran.
bool SimHost::answerHttp(const std::string& match, const std::string& result, int tag, const std::string& body) {
    auto it = _http.begin();
    while (it != _http.end() && it->url.find(match) == std::string::npos) ++it;
    if (it == _http.end()) return false;
    {
        // The callback is taken out and the request removed first, because the callback may send
        // new requests, which changes _http and would leave the iterator invalid.
        HttpCallback cb = std::move(it->cb);
        _http.erase(it);
        if (cb) cb(result, tag, body);
    }
    afterEntry();
    return true;
}

// Shares are answered in the order they were made. As with requests, the entry leaves the queue
// before its callback runs, and the callback is destroyed before afterEntry.
bool SimHost::finishShare(int result) {
    if (_shares.empty()) return false;
    {
        ShareCallback cb = std::move(_shares.front().cb);
        _shares.pop_front();
        if (cb) cb(result);
    }
    afterEntry();
    return true;
}

// ---------------------------------------------------------------- the simulated functions

void SimHost::buildImpl() {
    // Everything here goes into _sim, which is copied to _impl once and then serves as the source
    // for restore().
    Api& a = _sim;
    auto self_int = [this](const char* key) { return jint(_self, key, 0); };
    // Writes to both copies of the own record and drops both cached texts, so that
    // get_self_user_data and get_user_data agree on the new value.
    auto set_self = [this](const char* key, long long v) {
        _self[key] = v;
        _users[_selfChair][key] = v;
        changed(_self);
        changed(_users[_selfChair]);
    };

    a.send_data = [](int, const std::string&) {};
    a.send_ready_data = [] {};
    a.re_sit_down = [](int, int) {};
    a.sit_down = [](int, int) {};
    a.stand_up = [] {};
    a.re_enter_game = [] {};
    a.leave_game = [] {};
    a.close_game = [this] { _closePending = true; };
    a.pause_message = [this] { _paused = true; };
    a.restore_message = [this] {
        // The flag must fall before releaseHeld, whose loop would otherwise stop at once.
        _paused = false;
        releaseHeld();
    };
    a.switch_to_view_id = [this](int chair) { return chair_to_view(chair, _selfChair); };
    a.switch_to_chair_id = [this](int view) { return view_to_chair(view, _selfChair); };
    a.get_game_status = [this] { return _gameStatus; };
    a.set_game_status = [this](int s) { _gameStatus = s; };
    a.is_look_mode = [] { return false; };
    a.is_allow_look = [] { return false; };

    a.get_user_data = [this](int chair) -> std::string {
        auto it = _users.find(chair);
        return it == _users.end() ? std::string() : storedUserText(it->second);
    };
    a.get_user_data_by_user_id = [this](long long id) -> std::string {
        // An id of 0 never matches, because jint also gives 0 for a record that has no user_id.
        for (const auto& [chair, u] : _users)
            if (jint(u, "user_id", 0) == id && id != 0) return storedUserText(u);
        // The own record is tried last, for the case that it is not found under any chair.
        if (id != 0 && jint(_self, "user_id", 0) == id) return storedUserText(_self);
        return "";
    };
    a.get_self_user_data = [this] { return storedUserText(_self); };
    a.get_room_data = [this] { return dump(_room); };
    a.get_prop_data_by_id = [this](int id) -> std::string {
        auto it = _propRecords.find(id);
        return it == _propRecords.end() ? "" : dump(it->second);
    };
    a.get_game_data = [this] { return dump(_game); };
    a.get_level_data = [](long long) { return std::string("{}"); };

    a.gbk_to_utf8 = [](const std::string& s) { return gbk_to_utf8(s); };
    a.utf8_to_gbk = [](const std::string& s) { return utf8_to_gbk(s); };
    a.string_md5 = [](const std::string& s) { return md5_hex(s); };
    a.file_md5 = [](const std::string& path) -> std::string {
        std::string full = eng::FileUtils::instance().fullPathForFilename(path);
        // The resource search comes first. If it finds nothing, the path is opened as given; a
        // file that cannot be opened gives "".
        std::ifstream f(full.empty() ? path : full, std::ios::binary);
        if (!f) return "";
        std::stringstream ss;
        ss << f.rdbuf();
        return md5_hex(ss.str());
    };

    a.make_url = [this](const std::string& t) {
        std::string s = replace_all(t, "{USERID}", std::to_string(jint(_self, "user_id", 0)));
        s = replace_all(s, "{UDID}", _udid);
        s = replace_all(s, "{VERSION}", std::to_string(_version));
        return replace_all(s, "{AREAID}", "0");
    };
    a.get_url_data = [this](int id) -> std::string {
        auto it = _urls.find(id);
        return it == _urls.end() ? "" : it->second;
    };
    a.http_request_get = [this](int tag, const std::string& url, HttpCallback cb) {
        // Nothing is sent: the request waits in _http until answerHttp picks it. GET and POST
        // differ only in the body and the flag after it.
        _http.push_back({tag, url, "", false, std::move(cb), now()});
        bound(_http);
    };
    a.http_request_post = [this](int tag, const std::string& url, const std::string& body, HttpCallback cb) {
        _http.push_back({tag, url, body, true, std::move(cb), now()});
        bound(_http);
    };
    a.G_request_user_data = [] {};

    a.get_self_chair_id = [this] { return _selfChair; };
    a.get_self_user_id = [self_int] { return self_int("user_id"); };
    a.get_self_ingot = [this] { return _ingot; };
    a.get_self_gold = [self_int] { return self_int("gold"); };
    a.get_self_charm = [self_int] { return self_int("charm"); };
    a.set_self_gold = [set_self](long long v) { set_self("gold", v); };
    a.set_self_ingot = [this](long long v) { _ingot = v; };
    a.set_self_charm = [set_self](long long v) { set_self("charm", v); };
    a.get_status_time_by_id = [this](int id) { return statusTime(id); };
    a.set_status_time_by_id = [this](int id, long long t) { _statusTimes[id] = t; };
    a.get_prop_status = [this](int id) {
        // Either a status time still in the future or a positive count is enough. With no time
        // set, statusTime is 0 and the count alone decides.
        return statusTime(id) > eng::clock().nowSeconds() || propCount(id) > 0;
    };
    a.get_prop_count_by_id = [this](int id) { return propCount(id); };
    a.set_prop_count_by_id = [this](int id, long long n) {
        // The count is replaced, not added to, and is stored as given. A count of 0 stays in the
        // map, and propCount gives the same for it as for a missing id.
        _props[id] = n;
        return 1;
    };
    a.get_self_table_id = [self_int] { return static_cast<int>(self_int("table_id")); };

    a.on_do_task = [this](const std::string& order) {
        _orders.push_back(order);
        bound(_orders);
    };
    a.show_simple_shop = [](const std::string&, const std::string&) {};
    a.show_shop = [](int) {};
    a.show_hinting = [this](const std::string& t) {
        _toasts.push_back(t);
        bound(_toasts);
    };
    // Both box functions are made here and differ only in the name stored with the box. The box is
    // queued as open, and its callbacks wait for pressBox.
    auto box = [this](const char* fn) {
        return [this, fn](const std::string& content, const std::string& title, int type, const std::string& ok,
                          const std::string& cancel, BoxCallback on_ok, BoxCallback on_cancel, int param,
                          const std::string& text) {
            _boxes.push_back({fn, content, title, type, ok, cancel, std::move(on_ok), std::move(on_cancel), param,
                              text, true});
            bound(_boxes);
        };
    };
    a.show_sysmessage_box = box("show_sysmessage_box");
    a.show_message_box = box("show_message_box");
    // Text that is no JSON is kept as a plain string. With exceptions switched off, parse reports
    // failure as a discarded value.
    auto parsed = [](const std::string& t) {
        json j = json::parse(t, nullptr, false);
        return j.is_discarded() ? json(t) : j;
    };
    a.show_award = [this, parsed](const std::string& t) {
        _awards.push_back(parsed(t));
        bound(_awards);
    };
    a.show_game_grade = [this, parsed](const std::string& t) {
        _grades.push_back(parsed(t));
        bound(_grades);
    };
    a.set_bugle_custom = [](const std::string&) {};
    a.show_bugle_send = [] {};
    a.show_setting = [] {};
    a.show_loading = [](bool) {};
    a.show_real_name = [] {};
    a.set_activity_btn_show = [](bool) {};
    a.send_redpacket_request = [](int, int, int) {};
    a.get_products = [this] { return dump(_products); };
    a.get_game_list = [] { return std::string("[]"); };
    a.get_game_list_data = [] { return std::string("[]"); };

    // This one takes no callback, so it returns 1 and queues nothing. The next two also return 1
    // at once, but their result comes later through finishShare.
    a.share_wechat = [](const std::string&, const std::string&, const std::string&, const std::string&, int) {
        return 1;
    };
    a.share_wechat_program = [this](const std::string&, const std::string&, const std::string&, const std::string&,
                                    const std::string&, int, ShareCallback cb) {
        _shares.push_back({"share_wechat_program", std::move(cb)});
        bound(_shares);
        return 1;
    };
    a.share_wechat_image = [this](const std::string&, int, ShareCallback cb) {
        _shares.push_back({"share_wechat_image", std::move(cb)});
        bound(_shares);
        return 1;
    };
    a.share_private_wechat = [](const std::string&, const std::string&, const std::string&) { return 1; };

    a.get_curr_battery = [this] { return _battery; };
    a.get_wifi_status = [this] { return _wifi; };
    a.get_area_id = [] { return 0; };
    a.get_kind_id = [] { return 0; };
    a.get_channel_id = [] { return 0; };
    a.get_package_id = [] { return 0; };
    a.get_global_zorder = [] { return 0; };
    a.get_version = [this] { return _version; };
    a.zqversion = [this] { return _zqversion; };
    a.get_module_mask = [this] { return _moduleMask; };
    a.get_module_mask2 = [this] { return _moduleMask2; };
    a.get_pay_mask = [this] { return _payMask; };
    a.is_checking_version = [] { return false; };
    a.is_visitor_account = [] { return false; };
    a.is_newest_version = [] { return true; };
    a.get_udid = [this] { return _udid; };
    a.get_cache_path = [] { return eng::FileUtils::instance().getWritablePath(); };
    a.get_document_path = [] { return eng::FileUtils::instance().getWritablePath(); };
    a.get_device_name = [] { return std::string("SimPhone"); };
    a.get_phone_number = [] { return std::string(); };
    a.get_install_status = [](const std::string&) { return 0; };
    a.open_url = [](const std::string&) {};
    a.get_current_time = [] {
        eng::Calendar c = eng::clock().localNow();
        return dump({{"year", c.year}, {"month", c.month}, {"day", c.day}, {"week", c.wday}, {"hour", c.hour},
                     {"minute", c.minute}, {"second", c.second}});
    };
    // These members share one signature, so a list of member pointers can give them all the same
    // empty answer.
    for (auto m : {&Api::get_keyword, &Api::get_update_address, &Api::get_assess_address, &Api::get_share_address,
                   &Api::get_webpay_address, &Api::get_manualpay_address, &Api::get_feedback_address})
        a.*m = [] { return std::string(); };

    a.get_config_value = [this](const std::string& key, const std::string& def) {
        auto it = _config.find(key);
        // The caller's default is returned but not stored, so the next call may give another
        // default.
        return it == _config.end() ? def : it->second;
    };
    a.set_config_value = [this](const std::string& key, const std::string& value) { _config[key] = value; };
    a.get_music_volume = [this] { return _music; };
    a.get_effects_volume = [this] { return _effects; };
    a.set_music_volume = [this](double v) { _music = v; };
    a.set_effects_volume = [this](double v) { _effects = v; };

    a.string_replace_key = [](const std::string& t, const std::string& k, const std::string& v) {
        return replace_all(t, k, v);
    };
    a.string_replace_key_with_integer = [](const std::string& t, const std::string& k, long long v) {
        return replace_all(t, k, std::to_string(v));
    };
    a.get_string_count = [](const std::string& t) {
        std::vector<char32_t> cps;
        decode_utf8(t, cps);
        int n = 0;
        // Counts only code points in these ideograph ranges; letters, digits and punctuation add
        // nothing. U+0061 U+4E2D U+6587 gives 2.
        for (char32_t c : cps)
            n += (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x20000 && c <= 0x2FFFF);
        return n;
    };
    a.execute_sql = [](const std::string&) {};
    a.write_online_logs = [](const std::string&) {};
    a.log = [this](const std::string& line) {
        // The line is stored before the listener hears it, so a listener that reads the log finds
        // it there.
        _log.push_back(line);
        bound(_log);
        if (onLog) onLog(line);
    };

    a.get_user_prop_data = [this] { return dump(_userProps); };
    a.get_sys_prop_data = [this] { return dump(_sysProps); };
    a.call_back_server_back = [this](int code, const std::string& text) {
        _serverBacks.push_back({now(), "call_back_server_back", json::array({code, text})});
        bound(_serverBacks);
    };
    a.SendMail = [this](const std::string& title, const std::string& body, const std::string& awards,
                        const std::string& options) {
        _mails.push_back({now(), "SendMail", json::array({title, body, awards, options})});
        bound(_mails);
    };

    // Host widgets report their operations to the call log while this host lives.
    // The widgets share the cell that names this host (null once it is gone).
    a.UICustomImage = [alive = _alive] {
        auto w = UICustomImage::create();
        // The recorder holds the shared cell and not the host, so it can tell when the host is
        // gone. A direct pointer would dangle in a widget that lives longer.
        w->recorder = [alive](std::string fn, json args) {
            if (SimHost* h = *alive) h->record(std::move(fn), std::move(args));
        };
        return w;
    };
    a.UIButtonExSmall = [] { return UIButtonExSmall::create(); };
    a.UIEditBox = [](const std::string& hint, eng::Size size, const std::string& font, float fs) {
        return UIEditBox::create(hint, size, font, fs);
    };
    a.UILabelEx = [] { return UILabelEx::create(); };
    a.UIRichText = [](const std::string& font, float fs, eng::Color3B c) { return UIRichText::create(font, fs, c); };
}

// ---------------------------------------------------------------- checks on the call log

namespace {

// Lets an expected object or list be compared with an argument that was passed as JSON text. The
// result may point into holder, which must live as long as the result is used. Text that does not
// parse gives null.
const json* as_json_text(const json& actual, json& holder) {
    if (!actual.is_string()) return &actual;
    holder = json::parse(actual.get<std::string>(), nullptr, false);
    return holder.is_discarded() ? nullptr : &holder;
}

// Every given item to a distinct actual item (augmenting paths; lists here are short).
bool match_multiset(const json& given, const json& actual) {
    size_t g = given.size(), a = actual.size();
    // Every given item needs a partner of its own, so more given than actual items can never
    // match. Extra actual items are allowed.
    if (g > a) return false;
    std::vector<std::vector<char>> ok(g, std::vector<char>(a));
    // All pairs are compared once beforehand, since the search below may ask for the same pair
    // many times and match_value can go deep.
    for (size_t i = 0; i < g; ++i)
        for (size_t j = 0; j < a; ++j) ok[i][j] = match_value(given[i], actual[j]);
    std::vector<int> owner(a, -1);
    // Taking the first free partner is not enough. Given [{"a":1}, {"a":1,"b":2}] and actual
    // [{"a":1,"b":2}, {"a":1}], item 0 takes actual 0, the only one that fits item 1. So item 1
    // asks for it, item 0 moves to actual 1, and both match.
    std::function<bool(size_t, std::vector<char>&)> assign = [&](size_t i, std::vector<char>& seen) {
        for (size_t j = 0; j < a; ++j) {
            if (!ok[i][j] || seen[j]) continue;
            // Marked before the recursion, so that each actual item is tried at most once per
            // search and the search must end.
            seen[j] = 1;
            if (owner[j] < 0 || assign(static_cast<size_t>(owner[j]), seen)) {
                owner[j] = static_cast<int>(i);
                return true;
            }
        }
        return false;
    };
    for (size_t i = 0; i < g; ++i) {
        std::vector<char> seen(a);
        if (!assign(i, seen)) return false;
    }
    return true;
}

}  // namespace

bool match_value(const json& given, const json& actual) {
    if (given.is_number()) {
        if (!actual.is_number()) return false;
        // If either side is a float, both are compared as doubles, so 1 matches 1.0.
        if (given.is_number_float() || actual.is_number_float()) return given.get<double>() == actual.get<double>();
        if (given.is_number_unsigned() && actual.is_number_unsigned())
            return given.get<unsigned long long>() == actual.get<unsigned long long>();
        // JSON numbers may be stored signed or unsigned, so 5 can come in either kind. A negative
        // number matches no unsigned one, and that is tested before the cast, which would turn -1
        // into a huge value.
        if (given.is_number_unsigned() || actual.is_number_unsigned()) {
            const json& u = given.is_number_unsigned() ? given : actual;
            const json& s = given.is_number_unsigned() ? actual : given;
            return s.get<long long>() >= 0 && static_cast<unsigned long long>(s.get<long long>()) ==
                                                  u.get<unsigned long long>();
        }
        return given.get<long long>() == actual.get<long long>();
    }
    if (given.is_object() || given.is_array()) {
        json holder;
        // Only an expected object or list looks inside text. An expected string is compared with
        // the actual string as it is.
        const json* a = as_json_text(actual, holder);
        if (!a) return false;
        if (given.is_object()) {
            if (!a->is_object()) return false;
            // An empty expected object would fit any object under the rule below, so it is taken
            // to mean exactly an empty one. Lists follow the same rule.
            if (given.empty()) return a->empty();
            for (auto it = given.begin(); it != given.end(); ++it) {
                auto f = a->find(it.key());
                // Only the expected keys are checked and others in the actual object are ignored:
                // {"a":1} matches {"a":1,"b":2}.
                if (f == a->end() || !match_value(*it, *f)) return false;
            }
            return true;
        }
        if (!a->is_array()) return false;
        if (given.empty()) return a->empty();
        // The order inside a list does not matter: [1,2] matches [2,3,1], but [1,1] does not, as
        // each 1 needs its own partner.
        return match_multiset(given, *a);
    }
    return given == actual;  // texts, booleans, null: same type and value
}

bool match_args(const json& given, const json& actual) {
    // null places no condition on the arguments, so just the function's name counts.
    if (given.is_null()) return true;
    if (!actual.is_array()) return false;
    // A single value that is no list stands for the first argument: 5 is read as [5]. To expect a
    // first argument that is itself a list, it must be wrapped in another one.
    json list = given.is_array() ? given : json::array({given});
    // Unlike lists inside an argument, the arguments are compared by position. Those after the
    // last expected one are ignored, so [] accepts any call.
    if (list.size() > actual.size()) return false;
    for (size_t i = 0; i < list.size(); ++i)
        if (!match_value(list[i], actual[i])) return false;
    return true;
}

bool CallCursor::expectCall(const std::vector<SimHost::Call>& calls, const std::string& fn, const json& args) {
    for (size_t i = _pos; i < calls.size(); ++i)
        if (calls[i].fn == fn && match_args(args, calls[i].args)) {
            // The position moves just past the hit, so the next expectation must be met by a later
            // call, and other calls in between are skipped. Without a hit the position stays, and
            // another expectation can search the same calls.
            _pos = i + 1;
            return true;
        }
    return false;
}

bool CallCursor::expectNoCall(const std::vector<SimHost::Call>& calls, const std::string& fn, const json& args) {
    bool none = true;
    for (size_t i = _pos; i < calls.size() && none; ++i)
        if (calls[i].fn == fn && match_args(args, calls[i].args)) none = false;
    // The position goes to the end whatever the result is, so the next check covers only calls
    // made after this one. If expected calls are to be found in the same stretch, expectCall has
    // to come first.
    _pos = calls.size();
    return none;
}

}  // namespace host
