// Files, size manifests, textures, sprite sheets, bitmap fonts and frame animations.
#include "eng/resources.h"

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <unordered_map>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "eng/armature.h"
#include "eng/audio.h"

namespace fs = std::filesystem;

namespace eng {

bool stampOf(const std::string& fullPath, FileStamp& stamp) {
    struct stat st;
    if (fullPath.empty() || ::stat(fullPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    auto ns = [](const struct timespec& t) { return int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec; };
    stamp = {uint64_t(st.st_dev), uint64_t(st.st_ino), uint64_t(st.st_size), ns(st.st_mtim), ns(st.st_ctim)};
    return true;
}

int64_t realTimeNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

bool stampVouches(const FileStamp& s, int64_t takenNs) {
    const int64_t quiet = takenNs - FileUtils::instance().quietTime().count();
    return s.modifiedNs < quiet && s.changedNs < quiet;
}

namespace {
// Files larger than this are treated as unreadable rather than pulled into memory.
constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

bool isRegularFile(const std::string& p, FileStamp* stamp = nullptr) {
    FileStamp s;
    if (!stampOf(p, s)) return false;
    if (stamp) *stamp = s;
    return true;
}

std::string joinPath(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    return (fs::path(dir) / name).lexically_normal().string();
}

// A relative name made of plain parts only ("img/a.png": no empty, "." or ".." part).
bool plainName(std::string_view n) {
    if (n.empty() || n[0] == '/') return false;
    for (size_t start = 0;;) {
        size_t end = std::min(n.find('/', start), n.size());
        std::string_view part = n.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (end == n.size()) return true;
        start = end + 1;
    }
}

// What joinPath gives for a normal folder and a plain name, without taking the path apart.
std::string joinPlain(const std::string& normalDir, const std::string& name) {
    if (normalDir.empty() || normalDir == ".") return name;
    std::string s;
    s.reserve(normalDir.size() + 1 + name.size());
    s += normalDir;
    if (s.back() != '/') s += '/';
    s += name;
    return s;
}

// A path taken as it is: its normal form when it is a file, else "".
std::string existingFile(const std::string& p, FileStamp* stamp = nullptr) {
    if (!isRegularFile(p, stamp)) return {};
    const bool normal = p[0] != '/' || plainName(std::string_view(p).substr(1));
    return normal ? p : fs::path(p).lexically_normal().string();
}

// Whole text of a regular file; "" otherwise (opened without waiting, should it be a pipe by now).
std::string readWhole(const std::string& path) {
    if (path.empty()) return {};
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return {};
    std::string text;
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<std::uintmax_t>(st.st_size) <= kMaxFileBytes) {
        // Read at the size the file has; should it have grown since, the rest follows up to the bound.
        text.resize(static_cast<size_t>(st.st_size));
        size_t got = 0;
        for (;;) {
            if (got == text.size()) {
                if (text.size() >= kMaxFileBytes) break;
                // Full at the size the file had: its end is looked for in a small buffer first, so that a text
                // kept for long holds no room it was never to need.
                char more[4096];
                const ssize_t n = ::read(fd, more, std::min(sizeof more, size_t(kMaxFileBytes - text.size())));
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) break;
                text.resize(std::min<size_t>(kMaxFileBytes, std::max({text.size() * 2, got + size_t(n), size_t(4096)})));
                std::memcpy(text.data() + got, more, static_cast<size_t>(n));
                got += static_cast<size_t>(n);
                continue;
            }
            const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
        text.resize(got);
    }
    ::close(fd);
    return text;
}

// What a file's text parses to, kept a process, so that a room entered again does not parse its sheets and
// fonts again: a file whose bytes are those parsed before gives the same result, and a file whose stamp
// vouches that it is the one read before is not even read. The text itself is kept only while the stamp
// does not vouch: once it does, a changed stamp has the file parsed again, which gives what comparing the
// texts would have.
template <class T>
class ParsedFiles {
public:
    // `stamp` was taken after `takenNs` by the look-up that found `path`.
    template <class Parse>
    std::shared_ptr<const T> get(const std::string& path, const FileStamp& stamp, int64_t takenNs, Parse&& parse) {
        Slot& slot = _files[path];
        if (slot.value && slot.vouched && slot.stamp == stamp) return slot.value;
        std::string text = readWhole(path);
        if (!slot.value || !slot.textKept || slot.text != text) {
            slot.value = std::make_shared<const T>(parse(text));
            slot.text = std::move(text);
        }
        slot.stamp = stamp;
        slot.vouched = stampVouches(stamp, takenNs);
        slot.textKept = !slot.vouched;
        if (!slot.textKept) std::string().swap(slot.text);
        return slot.value;
    }
private:
    struct Slot {
        std::string text;  // the text parsed, while textKept
        std::shared_ptr<const T> value;
        FileStamp stamp;
        bool vouched = false, textKept = false;
    };
    std::unordered_map<std::string, Slot> _files;
};

// Sheets whose file was missing; frames asked for by name come from the manifest while any is loaded.
std::set<std::string>& missingSheetFiles() {
    static std::set<std::string> s;
    return s;
}
}  // namespace

// ---------------------------------------------------------------- FileUtils

FileUtils& FileUtils::instance() {
    static FileUtils f;
    return f;
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    placesChanged();
    if (auto it = std::find(_paths.begin(), _paths.end(), path); it != _paths.end()) {
        // Already known: only its place in the order can change.
        if (front) {
            _paths.erase(it);
            _paths.insert(_paths.begin(), path);
        }
        return;
    }
    if (front) _paths.insert(_paths.begin(), path);
    else _paths.push_back(path);
    loadManifest(path);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    placesChanged();
    _paths.clear();
    _manifest.clear();
    for (auto& p : paths) addSearchPath(p);
}

namespace {
// Manifest entries by absolute location; the leading NUL keeps them apart from names as asked.
std::string manifestKey(const std::string& path) {
    std::error_code ec;
    auto abs = fs::absolute(path, ec);
    return std::string(1, '\0') + (ec ? path : abs.lexically_normal().string());
}

std::string resolveDir(const std::string& root, const std::string& dir) {
    if (!dir.empty() && dir[0] == '/') return dir;
    return joinPath(root, dir);
}

// The absolute normal folder the manifest keys of a folder start with; "" when it has to be worked out
// for each name.
std::string manifestDirOf(const std::string& dir) {
    if (dir.empty()) return {};
    std::error_code ec;
    auto abs = fs::absolute(dir, ec);
    std::string d = ec ? std::string() : abs.lexically_normal().string();
    return d.find("//") == std::string::npos ? d : std::string();
}

// manifestKey(joinPath(dir, name)), put together as text when the name is plain.
std::string locationKey(const std::string& dir, const std::string& manifestDir, const std::string& name) {
    if (manifestDir.empty() || !plainName(name)) return manifestKey(joinPath(dir, name));
    return std::string(1, '\0') + joinPlain(manifestDir, name);
}
}  // namespace

void FileUtils::placesChanged() {
    _placesKnown = false;
    _sizes.clear();
    resourcesChanged();
}

const std::vector<FileUtils::Place>& FileUtils::places() const {
    if (_placesKnown) return _places;
    auto place = [](const std::string& raw) {
        Place p;
        p.raw = raw;
        if (raw.empty()) return p;
        p.dir = fs::path(raw).lexically_normal().string();
        p.plainJoins = p.dir.find("//") == std::string::npos;
        p.manifestDir = manifestDirOf(raw);
        return p;
    };
    _places.clear();
    for (auto& p : _paths) _places.push_back(place(resolveDir(_root, p)));
    _rootPlace = place(_root);
    _rootIsAPlace = std::any_of(_places.begin(), _places.end(), [&](const Place& p) { return p.dir == _rootPlace.dir; });
    _placesKnown = true;
    return _places;
}

void FileUtils::loadManifest(const std::string& path) {
    placesChanged();
    const std::string dir = resolveDir(_root, path), manifestDir = manifestDirOf(dir);
    std::vector<std::string> files;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string n = it->path().filename().string();
        bool named = n == "sizes.json" ||
                     (n.size() > 11 && n.rfind("sizes-", 0) == 0 && n.substr(n.size() - 5) == ".json");
        if (named && isRegularFile(it->path().string())) files.push_back(it->path().string());
    }
    // "sizes.json" first, then the others by name.
    std::sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) {
        bool pa = fs::path(a).filename() == "sizes.json", pb = fs::path(b).filename() == "sizes.json";
        return pa != pb ? pa : a < b;
    });
    for (auto& f : files) {
        auto j = nlohmann::json::parse(readWhole(f), nullptr, false);
        if (!j.is_object()) continue;
        for (auto& [key, v] : j.items()) {
            if (!v.is_array() || v.size() < 2 || !v[0].is_number() || !v[1].is_number()) continue;
            float w = v[0].get<float>(), h = v[1].get<float>();
            if (!std::isfinite(w) || !std::isfinite(h) || w < 0 || h < 0) continue;
            _manifest.emplace(key, Size(w, h));  // the first search path wins
            // Also by where the file would be, so "../5000/x.png" asked from a sibling path finds it.
            _manifest.emplace(locationKey(dir, manifestDir, key), Size(w, h));
        }
    }
}

std::string FileUtils::findFullPath(const std::string& name) const {
    FileStamp unused;
    return findFullPath(name, unused);
}

std::string FileUtils::findFullPath(const std::string& name, FileStamp& stamp) const {
    if (name.empty()) return {};
    if (name[0] == '/') return existingFile(name, &stamp);
    const bool plain = plainName(name);
    auto at = [&](const Place& p) { return plain && p.plainJoins ? joinPlain(p.dir, name) : joinPath(p.raw, name); };
    for (auto& p : places()) {
        std::string full = at(p);
        if (isRegularFile(full, &stamp)) return full;
    }
    // The root is tried last, unless it was one of the search paths.
    if (_rootIsAPlace) return {};
    std::string full = at(_rootPlace);
    return isRegularFile(full, &stamp) ? full : std::string();
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    std::string full = findFullPath(name);
    if (full.empty() && !name.empty()) ResourceLog::instance().missingFile(name);
    return full;
}

bool FileUtils::isFileExist(const std::string& name) const { return !findFullPath(name).empty(); }

std::string readRegularFile(const std::string& fullPath) { return readWhole(fullPath); }

std::string FileUtils::getStringFromFile(const std::string& name) const {
    std::string full = fullPathForFilename(name);
    return full.empty() ? std::string() : readWhole(full);
}

bool FileUtils::writeStringToFile(const std::string& data, const std::string& fullPath) const {
    if (fullPath.empty()) return false;
    std::ofstream out(fullPath, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    return static_cast<bool>(out);
}

// Every answer is kept until the root, the paths or the manifests change: it depends on nothing else.
std::optional<Size> FileUtils::manifestSize(const std::string& nameOrFrame) const {
    if (auto it = _sizes.find(nameOrFrame); it != _sizes.end()) return it->second;
    auto size = lookUpManifest(nameOrFrame);
    _sizes.emplace(nameOrFrame, size);
    return size;
}

std::optional<Size> FileUtils::lookUpManifest(const std::string& nameOrFrame) const {
    auto it = _manifest.find(nameOrFrame);
    if (it == _manifest.end() && nameOrFrame.rfind("./", 0) == 0) it = _manifest.find(nameOrFrame.substr(2));
    for (size_t i = 0; it == _manifest.end() && !nameOrFrame.empty() && i < places().size(); ++i)
        it = _manifest.find(locationKey(_places[i].raw, _places[i].manifestDir, nameOrFrame));
    if (it == _manifest.end()) return std::nullopt;
    return it->second;
}

void FileUtils::reset() {
    placesChanged();
    _root = ".";
    _paths.clear();
    _writable = "/tmp";
    _quietTime = kQuietTime;
    _manifest.clear();
}

// ---------------------------------------------------------------- ResourceLog

ResourceLog& ResourceLog::instance() {
    static ResourceLog r;
    return r;
}

// ---------------------------------------------------------------- TextureCache

TextureCache& TextureCache::instance() {
    static TextureCache t;
    return t;
}

namespace {
// Width and height from a PNG's IHDR chunk; nullopt when the file is not a PNG.
std::optional<Size> readPngSize(const std::string& path) {
    unsigned char h[24];
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    size_t got = 0;
    while (got < sizeof h) {
        const ssize_t n = ::read(fd, h + got, sizeof h - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    if (got < sizeof h) return std::nullopt;
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!std::equal(sig, sig + 8, h) || std::string(reinterpret_cast<char*>(h + 12), 4) != "IHDR")
        return std::nullopt;
    auto be = [&](int o) {
        return (uint32_t(h[o]) << 24) | (uint32_t(h[o + 1]) << 16) | (uint32_t(h[o + 2]) << 8) | h[o + 3];
    };
    uint32_t w = be(16), hh = be(20);
    if (w == 0 || hh == 0 || w > 0x7FFFFFFF || hh > 0x7FFFFFFF) return std::nullopt;
    return Size(static_cast<float>(w), static_cast<float>(hh));
}

// PNG sizes kept a process, each with the stamp of the file it was read from (see ParsedFiles).
std::optional<Size> pngSize(const std::string& path, const FileStamp& stamp, int64_t takenNs) {
    struct Slot {
        std::optional<Size> size;
        FileStamp stamp;
        bool vouched = false;
    };
    static std::unordered_map<std::string, Slot> sizes;
    Slot& slot = sizes[path];
    if (!slot.vouched || !(slot.stamp == stamp)) slot = {readPngSize(path), stamp, stampVouches(stamp, takenNs)};
    return slot.size;
}
}  // namespace

const Texture& TextureCache::addImage(const std::string& name) {
    auto it = _textures.find(name);
    if (it != _textures.end()) return it->second;
    auto& fu = FileUtils::instance();
    Texture t;
    t.name = name;
    const int64_t now = realTimeNs();
    FileStamp stamp;
    t.fullPath = fu.findFullPath(name, stamp);
    std::optional<Size> sz;
    if (!t.fullPath.empty()) sz = pngSize(t.fullPath, stamp, now);
    if (!sz) sz = fu.manifestSize(name);
    if (sz) {
        t.size = *sz;
    } else {
        t.size = kMissingSize;
        t.missing = true;
        if (!name.empty()) ResourceLog::instance().missingFile(name);
    }
    return _textures.emplace(name, std::move(t)).first->second;
}

// ---------------------------------------------------------------- sprite sheets

namespace {
// A property-list dictionary read in place: its keys and value elements in order, a value taken by the key
// before it (of several keys in a row, the last), the first of a repeated key found. Values are read from
// their elements only where a sheet asks for them.
struct PDict {
    std::vector<std::pair<const char*, pugi::xml_node>> items;
    void read(const pugi::xml_node& n) {
        items.clear();
        const char* key = nullptr;
        for (auto c : n.children()) {
            if (c.type() != pugi::node_element) continue;
            if (std::strcmp(c.name(), "key") == 0) {
                key = c.text().get();
                continue;
            }
            if (key) items.emplace_back(key, c);
            key = nullptr;
        }
    }
    pugi::xml_node get(const char* k) const {
        for (const auto& [key, value] : items)
            if (std::strcmp(key, k) == 0) return value;
        return {};
    }
};

bool isTag(const pugi::xml_node& n, const char* tag) { return n && std::strcmp(n.name(), tag) == 0; }
bool isNumber(const pugi::xml_node& n) { return isTag(n, "integer") || isTag(n, "real"); }
double numberIn(const pugi::xml_node& n) {
    const double v = n.text().as_double(0);
    return std::isfinite(v) ? v : 0;
}

// What strtof of the C locale reads from the start of `s`. A plain decimal number is read by from_chars, which
// rounds as strtof does at a fraction of its cost; anything else (a sign, blanks, hexadecimal, a value out of
// range) is strtof's own.
float decimalOf(std::string_view s) {
    const char* end = s.data() + s.size();
    const char* d = s.data() + (!s.empty() && s[0] == '-');
    if (d != end && ((*d >= '0' && *d <= '9') || *d == '.')) {
        // Whole numbers of up to seven digits, the most of any sheet, are floats exactly as they stand.
        const char* e = d;
        int whole = 0;
        while (e != end && e - d < 8 && *e >= '0' && *e <= '9') whole = whole * 10 + (*e++ - '0');
        if (e != d && e - d < 8 && (e == end || !std::strchr(".eExX0123456789", *e)))
            return d == s.data() ? static_cast<float>(whole) : -static_cast<float>(whole);
        float f;
        const auto [stop, ec] = std::from_chars(s.data(), end, f);
        if (ec == std::errc() && (stop == end || (*stop != 'x' && *stop != 'X'))) return f;
    }
    char token[64];  // strtof reads from a copy ending in a NUL, on the stack unless it is long
    if (s.size() < sizeof token) {
        std::memcpy(token, s.data(), s.size());
        token[s.size()] = '\0';
        return std::strtof(token, nullptr);
    }
    return std::strtof(std::string(s).c_str(), nullptr);
}

// Up to eight numbers, kept in place: every frame of a sheet reads three such lists.
struct Numbers {
    std::array<float, 8> values{};
    size_t count = 0;
    size_t size() const { return count; }
    bool empty() const { return count == 0; }
    float operator[](size_t i) const { return values[i]; }
    void push_back(float v) { values[count++] = v; }
};

// Numbers out of "{{x,y},{w,h}}", "{x,y}" and the like.
Numbers numbersOf(std::string_view s) {
    Numbers out;
    size_t i = 0;
    while (i < s.size() && out.size() < 8) {
        char c = s[i];
        if ((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.') {
            size_t j = i;
            while (j < s.size() && ((s[j] >= '0' && s[j] <= '9') || s[j] == '-' || s[j] == '+' || s[j] == '.' ||
                                    s[j] == 'e' || s[j] == 'E'))
                ++j;
            const float f = decimalOf(s.substr(i, j - i));
            out.push_back(std::isfinite(f) ? f : 0.f);
            i = j;
        } else {
            ++i;
        }
    }
    return out;
}

float numOf(const pugi::xml_node& v, float def = 0) {
    if (isNumber(v)) return static_cast<float>(numberIn(v));
    if (isTag(v, "string")) {
        auto n = numbersOf(v.text().get());
        return n.empty() ? def : n[0];
    }
    return def;
}

bool boolOf(const pugi::xml_node& v) {
    if (isTag(v, "true")) return true;
    if (isNumber(v)) return numberIn(v) != 0;
    return false;
}

pugi::xml_node firstOf(const PDict& d, std::initializer_list<const char*> keys) {
    for (auto k : keys)
        if (auto v = d.get(k)) return v;
    return {};
}

Numbers numsOfStr(const pugi::xml_node& v) {
    return isTag(v, "string") ? numbersOf(v.text().get()) : Numbers{};
}

std::string folderOf(const std::string& path) {
    auto p = fs::path(path).parent_path().string();
    return p;
}
}  // namespace

SpriteFrameCache& SpriteFrameCache::instance() {
    static SpriteFrameCache c;
    return c;
}

namespace {
// A sheet's text as frames, without the parts that depend on where it was found.
struct ParsedSheet {
    bool loaded = false;  // the text held a property list
    std::string texName;  // from the metadata, "" when absent
    std::vector<SpriteFrame> frames;
};

ParsedSheet parseSheet(const std::string& text) {
    ParsedSheet out;
    pugi::xml_document doc;
    if (!doc.load_buffer(text.data(), text.size())) return out;
    pugi::xml_node top = doc.child("plist").child("dict");
    if (!top) top = doc.child("dict");
    if (!top) return out;
    PDict root;
    root.read(top);
    out.loaded = true;
    if (auto meta = root.get("metadata"); isTag(meta, "dict")) {
        PDict m;
        m.read(meta);
        for (auto k : {"realTextureFileName", "textureFileName"}) {
            auto v = m.get(k);
            if (isTag(v, "string") && *v.text().get()) { out.texName = v.text().get(); break; }
        }
    }
    auto frames = root.get("frames");
    if (!isTag(frames, "dict")) return out;
    PDict all, fd;
    all.read(frames);
    out.frames.reserve(all.items.size());
    for (const auto& [key, value] : all.items) {
        const std::string name = key;
        if (!isTag(value, "dict") || name.empty()) continue;
        fd.read(value);
        SpriteFrame f;
        f.name = name;
        auto rect = numsOfStr(firstOf(fd, {"frame", "textureRect"}));
        if (rect.size() >= 4) {
            f.rect = Rect(rect[0], rect[1], std::fabs(rect[2]), std::fabs(rect[3]));
            auto off = numsOfStr(firstOf(fd, {"offset", "spriteOffset"}));
            if (off.size() >= 2) f.offset = {off[0], off[1]};
            f.rotated = boolOf(firstOf(fd, {"rotated", "textureRotated"}));
            auto src = numsOfStr(firstOf(fd, {"sourceSize", "spriteSourceSize"}));
            f.originalSize = src.size() >= 2 ? Size(std::fabs(src[0]), std::fabs(src[1])) : f.rect.size;
        } else if (fd.get("width") || fd.get("x")) {
            // The oldest layout: plain numbers.
            f.rect = Rect(numOf(fd.get("x")), numOf(fd.get("y")), std::fabs(numOf(fd.get("width"))),
                          std::fabs(numOf(fd.get("height"))));
            f.offset = {numOf(fd.get("offsetX")), numOf(fd.get("offsetY"))};
            float ow = std::fabs(numOf(fd.get("originalWidth"), f.rect.size.width));
            float oh = std::fabs(numOf(fd.get("originalHeight"), f.rect.size.height));
            f.originalSize = Size(ow, oh);
        } else {
            continue;
        }
        if (f.originalSize.width == 0 && f.originalSize.height == 0) f.originalSize = f.rect.size;
        out.frames.push_back(std::move(f));
    }
    return out;
}
}  // namespace

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    if (plist.empty() || _sheets.count(plist)) return;  // nothing changes
    resourcesChanged();
    auto& fu = FileUtils::instance();
    _loadedNames.insert(plist);
    auto& names = _sheets[plist];
    const int64_t now = realTimeNs();
    FileStamp stamp;
    std::string full = fu.findFullPath(plist, stamp);
    if (full.empty()) {
        ResourceLog::instance().missingFile(plist);
        missingSheetFiles().insert(plist);
        _missingSheets = static_cast<int>(missingSheetFiles().size());
        return;
    }
    static ParsedFiles<ParsedSheet> parsed;
    const auto sheet = parsed.get(full, stamp, now, parseSheet);
    if (!sheet->loaded) return;  // damaged: a loaded sheet with no frames

    // The sheet's image, relative to the sheet's folder.
    std::string texName = sheet->texName;
    if (texName.empty()) texName = fs::path(plist).filename().replace_extension(".png").string();
    std::string texRel = joinPath(folderOf(plist), texName);
    std::string texFull = fu.findFullPath(texRel);
    if (texFull.empty()) texFull = existingFile(joinPath(folderOf(full), texName));
    const SharedString texFile(texFull.empty() ? texRel : texFull);  // one text all the sheet's frames share
    _imagesFound.erase(texFile);  // its frames look for it again

    for (const SpriteFrame& parsedFrame : sheet->frames) {
        SpriteFrame f = parsedFrame;
        f.textureFile = texFile;
        f.sheet = plist;
        _frames[f.name] = std::move(f);
        names.push_back(parsedFrame.name);
    }
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    resourcesChanged();
    auto it = _sheets.find(plist);
    if (it == _sheets.end()) return;
    _recent.fill(nullptr);
    for (auto& n : it->second) {
        auto f = _frames.find(n);
        if (f != _frames.end() && f->second.sheet == plist) _frames.erase(f);
    }
    _sheets.erase(it);
    _loadedNames.erase(plist);
    _imagesFound.clear();
    if (missingSheetFiles().erase(plist)) {
        _missingSheets = static_cast<int>(missingSheetFiles().size());
        if (_missingSheets == 0)
            std::erase_if(_frames, [](auto& kv) { return kv.second.sheet.empty(); });
    }
}

bool SpriteFrameCache::hasTexture(const SpriteFrame& f) {
    if (f.textureFound < 0) {
        auto [it, added] = _imagesFound.try_emplace(f.textureFile.str());
        if (added) it->second = isRegularFile(f.textureFile);
        f.textureFound = it->second;
    }
    return f.textureFound > 0;
}

const SpriteFrame* SpriteFrameCache::remember(const SpriteFrame* f) {
    _recent[_nextRecent] = f;
    _nextRecent = (_nextRecent + 1) % _recent.size();
    return f;
}

const SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) {
    for (const SpriteFrame* f : _recent)
        if (f && f->name == name) return f;  // a frame's name is its key
    auto it = _frames.find(name);
    if (it != _frames.end()) return remember(&it->second);
    if (_missingSheets > 0) {
        if (auto sz = FileUtils::instance().manifestSize(name)) {
            SpriteFrame f;
            f.name = name;
            f.rect = Rect(0, 0, sz->width, sz->height);
            f.originalSize = *sz;
            return remember(&_frames.emplace(name, std::move(f)).first->second);
        }
    }
    if (!name.empty()) ResourceLog::instance().missingFrame(name);
    return nullptr;
}

void SpriteFrameCache::removeSpriteFrames() {
    resourcesChanged();
    _recent.fill(nullptr);
    _frames.clear();
    _sheets.clear();
    _imagesFound.clear();
    _loadedNames.clear();
    missingSheetFiles().clear();
    _missingSheets = 0;
}

// ---------------------------------------------------------------- fonts

FontCache& FontCache::instance() {
    static FontCache f;
    return f;
}

namespace {
// A .fnt text found at `full`: the page lies beside it.
BitmapFont parseFont(const std::string& full, const std::string& text) {
    BitmapFont f;
    std::istringstream in(text);
    // A key's value on a line: quoted or up to the next space; "" when absent.
    auto field = [](const std::string& line, const char* key) -> std::string {
        auto p = line.find(std::string(" ") + key + "=");
        if (p == std::string::npos) return {};
        p += std::strlen(key) + 2;
        if (p < line.size() && line[p] == '"') {
            auto e = line.find('"', p + 1);
            return e == std::string::npos ? std::string() : line.substr(p + 1, e - p - 1);
        }
        return line.substr(p, line.find(' ', p) - p);
    };
    auto num = [&](const std::string& line, const char* key) { return decimalOf(field(line, key).c_str()); };
    bool common = false;
    for (std::string line; std::getline(in, line) && f.glyphs.size() < 65536;) {
        if (!common && line.rfind("common", 0) == 0) {
            common = true;
            auto p = line.find("lineHeight=");
            if (p != std::string::npos) {
                float v = std::strtof(line.c_str() + p + 11, nullptr);
                if (std::isfinite(v) && v > 0 && v < 4096) f.lineHeight = v;
            }
        } else if (line.rfind("page ", 0) == 0 && f.page.empty()) {
            std::string file = field(line, "file");
            if (!file.empty() && file.find("..") == std::string::npos)
                f.page = (std::filesystem::path(full).parent_path() / file).string();
        } else if (line.rfind("char ", 0) == 0) {
            float id = num(line, "id"), x = num(line, "x"), y = num(line, "y"), w = num(line, "width"),
                  h = num(line, "height");
            if (id >= 0 && id < 0x110000 && x >= 0 && y >= 0 && x < 16384 && y < 16384 && w > 0 && h > 0 &&
                w < 4096 && h < 4096) {
                // Offsets and advance beyond a glyph's own reach are damage: they keep their defaults.
                auto within = [](float v, float lo) { return std::isfinite(v) && v >= lo && v < 4096; };
                BitmapGlyph g{Rect(x, y, w, h), num(line, "xoffset"), num(line, "yoffset"), w};
                if (!within(g.xoffset, -4096)) g.xoffset = 0;
                if (!within(g.yoffset, -4096)) g.yoffset = 0;
                if (std::string a = field(line, "xadvance"); !a.empty()) {
                    float v = decimalOf(a.c_str());
                    if (within(v, 0)) g.xadvance = v;
                }
                f.glyphs[char32_t(id)] = g;
            }
        }
    }
    return f;
}
}  // namespace

const BitmapFont& FontCache::font(const std::string& fnt) {
    auto it = _fonts.find(fnt);
    if (it != _fonts.end()) return *it->second;
    const int64_t now = realTimeNs();
    FileStamp stamp;
    const std::string full = FileUtils::instance().findFullPath(fnt, stamp);
    if (full.empty() && !fnt.empty()) ResourceLog::instance().missingFile(fnt);
    static ParsedFiles<BitmapFont> parsed;
    auto f = full.empty() ? std::make_shared<const BitmapFont>()
                          : parsed.get(full, stamp, now, [&](const std::string& text) { return parseFont(full, text); });
    return *_fonts.emplace(fnt, std::move(f)).first->second;
}

// ---------------------------------------------------------------- animations

Ref<Animation> Animation::createWithSpriteFrameNames(const std::vector<std::string>& names, float delay,
                                                     unsigned loops) {
    auto a = create();
    for (auto& n : names) a->addSpriteFrameWithName(n);
    a->setDelayPerUnit(delay);
    a->setLoops(loops);
    return a;
}

// One pass over the frames; Animate multiplies by the loops.
float Animation::getDuration() const {
    float units = 0;
    for (auto& f : _frames) units += f.delayUnits;
    return units * _delay;
}

Ref<Animation> Animation::clone() const {
    auto a = create();
    a->_frames = _frames;
    a->_delay = _delay;
    a->_loops = _loops;
    a->_restore = _restore;
    return a;
}

AnimationCache& AnimationCache::instance() {
    static AnimationCache c;
    return c;
}

Animation* AnimationCache::getAnimation(const std::string& name) const {
    auto it = _anims.find(name);
    return it == _anims.end() ? nullptr : it->second.get();
}

namespace {
unsigned generation = 1;
}  // namespace

unsigned resourceGeneration() { return generation; }
void resourcesChanged() { ++generation; }

void resetResources() {
    resourcesChanged();
    FileUtils::instance().reset();
    ResourceLog::instance().clear();
    TextureCache::instance() = TextureCache();
    SpriteFrameCache::instance().removeSpriteFrames();
    FontCache::instance() = FontCache();
    AnimationCache::instance().clear();
    ArmatureDataManager::instance().clear();
    AudioEngine::instance().reset();
}

}  // namespace eng
