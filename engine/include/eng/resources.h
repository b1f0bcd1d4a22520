// Files, sprite sheets, textures, fonts and frame animations. Nothing here crashes on a missing file or
// frame: it yields an empty or placeholder result of a known default size and records the miss.
#pragma once
#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "eng/ref.h"
#include "eng/shared_string.h"
#include "eng/types.h"

namespace eng {

// Size of a texture or frame that could not be found.
inline constexpr Size kMissingSize{64, 64};

// Counts every change of the root, the search paths, the manifests, the texture and sheet caches and the
// record of misses: a widget may keep what a texture look-up gave it while the count stays the same.
unsigned resourceGeneration();
void resourcesChanged();

// A file's status as far as it tells of the bytes: where the file lies, its size and its last changes.
struct FileStamp {
    uint64_t device = 0, inode = 0, size = 0;
    int64_t modifiedNs = 0, changedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

// The whole text of the regular file at a full path, read as it is (no search, nothing logged); "" for a
// missing file, anything but a regular file, or one beyond the size files are read to.
std::string readRegularFile(const std::string& fullPath);

class FileUtils {
public:
    static FileUtils& instance();
    // Search paths are tried in order; a relative path is relative to the root.
    void setRoot(const std::string& dir) {
        _root = dir;
        placesChanged();
    }
    const std::string& root() const { return _root; }
    void addSearchPath(const std::string& path, bool front = false);
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return _paths; }
    // "" when not found (the miss is recorded).
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    // The full path, or "" when not found; unlike fullPathForFilename, a miss is not recorded.
    std::string findFullPath(const std::string& name) const;
    // The same, with the status of the file found, taken by the look-up itself.
    std::string findFullPath(const std::string& name, FileStamp& stamp) const;
    // "" when missing or unreadable.
    std::string getStringFromFile(const std::string& name) const;
    bool writeStringToFile(const std::string& data, const std::string& fullPath) const;
    // Writable folder for package data (the room tool points it at its out dir).
    void setWritablePath(const std::string& p) { _writable = p; }
    const std::string& getWritablePath() const { return _writable; }
    // Sizes from the size manifests ("sizes.json" and every "sizes-*.json" at the top of each search path,
    // read when the path is added): file paths relative to that search path, and sheet frame names, each
    // mapped to [w, h]. Several files let each part of a package ship its own.
    std::optional<Size> manifestSize(const std::string& nameOrFrame) const;
    // What was made of a file's bytes in an earlier room visit is reused without reading them again only
    // when the file's stamp is the same and the file had been left alone this long when it was taken: a
    // change within the file system's clock tick can keep every field of the stamp. Tests shorten it.
    void setQuietTime(std::chrono::nanoseconds t) { _quietTime = t; }
    std::chrono::nanoseconds quietTime() const { return _quietTime; }
    void reset();
private:
    // A search path as given against the root, as a normal folder, and as the absolute folder its manifest
    // keys start with; a plain name is joined to those as text unless the folder is an odd one ("//").
    struct Place {
        std::string raw, dir, manifestDir;
        bool plainJoins = false;
    };
    void loadManifest(const std::string& dir);
    void placesChanged();
    const std::vector<Place>& places() const;
    std::optional<Size> lookUpManifest(const std::string& nameOrFrame) const;
    std::string _root = ".";
    std::vector<std::string> _paths;
    std::string _writable = "/tmp";
    static constexpr std::chrono::nanoseconds kQuietTime = std::chrono::seconds(3);
    std::chrono::nanoseconds _quietTime = kQuietTime;
    std::unordered_map<std::string, Size> _manifest;
    // Worked out from the root, the search paths and the manifests, and dropped whenever one changes.
    mutable std::vector<Place> _places;
    mutable Place _rootPlace;
    mutable bool _placesKnown = false, _rootIsAPlace = false;
    mutable std::unordered_map<std::string, std::optional<Size>> _sizes;
};

// The stamp of the regular file at a full path, taken now; false when it is no regular file.
bool stampOf(const std::string& fullPath, FileStamp& stamp);
// The real time in nanoseconds since the epoch, which file stamps are told by (never the engine's clock).
int64_t realTimeNs();
// Whether a stamp taken after `takenNs` (real time) vouches for the bytes read after it: the file had been
// left alone for the quiet time, so no later change can keep every field of its stamp.
bool stampVouches(const FileStamp& s, int64_t takenNs);

// Every resource asked for and not found, for tests to inspect.
class ResourceLog {
public:
    static ResourceLog& instance();
    void missingFile(const std::string& name) { _files.insert(name); }
    void missingFrame(const std::string& name) { _frames.insert(name); }
    const std::set<std::string>& missingFiles() const { return _files; }
    const std::set<std::string>& missingFrames() const { return _frames; }
    bool wasMissing(const std::string& name) const { return _files.count(name) || _frames.count(name); }
    void clear() {
        _files.clear();
        _frames.clear();
        resourcesChanged();
    }
private:
    std::set<std::string> _files, _frames;
};

// Image sizes: read from the PNG header when the file exists, else the manifest, else kMissingSize.
struct Texture {
    SharedString name;
    SharedString fullPath;
    Size size;
    bool missing = false;
};
class TextureCache {
public:
    static TextureCache& instance();
    const Texture& addImage(const std::string& name);
    bool has(const std::string& name) const { return _textures.count(name) != 0; }
    void removeTextureForKey(const std::string& name) {
        _textures.erase(name);
        resourcesChanged();
    }
    void removeAllTextures() {
        _textures.clear();
        ++_purges;
        resourcesChanged();
    }
    size_t count() const { return _textures.size(); }
    int purgeCount() const { return _purges; }
private:
    std::unordered_map<std::string, Texture> _textures;
    int _purges = 0;
};

struct SpriteFrame {
    SharedString name;
    SharedString textureFile;  // the sheet's image (full path when found)
    Rect rect;                // in the sheet image
    Vec2 offset;
    bool rotated = false;
    Size originalSize;        // source size: the sprite's content size
    std::string sheet;        // the sheet file it came from ("" for the manifest)
    // Whether textureFile is on disk: see SpriteFrameCache::hasTexture.
    mutable signed char textureFound = -1;
};

// Sprite sheets in the XML property-list layout: a `frames` dictionary of frames (rectangle, offset,
// rotation and source size, in the `frame`/`offset`/`rotated`/`sourceSize` keys or the older
// `x`/`y`/`width`/`height`/`offsetX`/`offsetY`/`originalWidth`/`originalHeight` keys) and the texture's
// file name in `metadata` (`textureFileName` or `realTextureFileName`).
class SpriteFrameCache {
public:
    static SpriteFrameCache& instance();
    SpriteFrameCache() = default;
    SpriteFrameCache(const SpriteFrameCache&) = delete;  // it keeps pointers into its own frames
    SpriteFrameCache& operator=(const SpriteFrameCache&) = delete;
    // Loads a sheet. When the sheet file is missing, its frames are taken from the size manifest by name as
    // they are asked for (the miss of the file is recorded).
    void addSpriteFramesWithFile(const std::string& plist);
    void removeSpriteFramesFromFile(const std::string& plist);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const { return _sheets.count(plist) != 0; }
    // nullptr when unknown (recorded as a missing frame), unless the manifest knows the name and a sheet
    // whose file was missing is loaded.
    const SpriteFrame* getSpriteFrameByName(const std::string& name);
    bool hasFrame(const std::string& name) const { return _frames.count(name) != 0; }
    // The frame of that name the cache holds, looked up without a trace; nullptr when it holds none.
    const SpriteFrame* heldFrame(const std::string& name) const {
        auto it = _frames.find(name);
        return it == _frames.end() ? nullptr : &it->second;
    }
    // Whether the frame's image is on disk: asked of the file system at the first look-up of a frame of that
    // image, and asked again once a sheet of that image is loaded or any sheet is dropped.
    bool hasTexture(const SpriteFrame& f);
    void removeSpriteFrames();
    const std::set<std::string>& loadedSheets() const { return _loadedNames; }
    size_t frameCount() const { return _frames.size(); }
private:
    const SpriteFrame* remember(const SpriteFrame* f);
    std::unordered_map<std::string, SpriteFrame> _frames;  // asked by name for every tile part; never walked in order
    // The frames found last: tile parts ask for the same few names again and again. Emptied whenever a frame
    // is dropped.
    std::array<const SpriteFrame*, 4> _recent{};
    size_t _nextRecent = 0;
    std::map<std::string, std::vector<std::string>> _sheets;  // sheet -> frame names
    std::unordered_map<std::string, bool> _imagesFound;       // sheet image -> on disk
    std::set<std::string> _loadedNames;
    int _missingSheets = 0;
};

// A text ".fnt": its line height, its page image and the glyph rectangles on the page.
// A glyph of a bitmap font: its region of the page, where it is drawn from the pen (x right, y down from the
// line's top) and how far the pen then moves (its width when the file gives no advance).
struct BitmapGlyph {
    Rect rect;
    float xoffset = 0, yoffset = 0, xadvance = 0;
};
struct BitmapFont {
    float lineHeight = 24;          // `common lineHeight=`, 24 when missing
    std::string page;               // full path of the first page, "" when none
    std::map<char32_t, BitmapGlyph> glyphs;
};

class FontCache {
public:
    static FontCache& instance();
    // The font read once; a missing or damaged file reads as no page and no glyphs.
    const BitmapFont& font(const std::string& fnt);
    float lineHeight(const std::string& fnt) { return font(fnt).lineHeight; }
    void purgeCachedData() { _fonts.clear(); ++_purges; }
    int purgeCount() const { return _purges; }
private:
    std::map<std::string, std::shared_ptr<const BitmapFont>> _fonts;
    int _purges = 0;
};

// A frame animation: frames from sheet frame names, or from image files with rects; per-frame delay;
// loops; restore the original frame at the end.
class Animation : public RefCounted {
public:
    struct Frame {
        std::string name;          // frame name or file
        bool isFile = false;
        Rect rect;                 // for files: the region (0 size = whole image)
        float delayUnits = 1;
    };
    static Ref<Animation> create() { return Ref<Animation>(new Animation()); }
    static Ref<Animation> createWithSpriteFrameNames(const std::vector<std::string>& names, float delay,
                                                     unsigned loops = 1);
    void addSpriteFrameWithName(const std::string& name) { _frames.push_back({name, false, {}, 1}); }
    void addSpriteFrameWithFile(const std::string& file, Rect rect = {}) { _frames.push_back({file, true, rect, 1}); }
    void setDelayPerUnit(float d) { _delay = d; }
    float getDelayPerUnit() const { return _delay; }
    void setLoops(unsigned l) { _loops = l; }
    unsigned getLoops() const { return _loops; }
    void setRestoreOriginalFrame(bool r) { _restore = r; }
    bool getRestoreOriginalFrame() const { return _restore; }
    const std::vector<Frame>& getFrames() const { return _frames; }
    float getDuration() const;
    Ref<Animation> clone() const;
private:
    std::vector<Frame> _frames;
    float _delay = 0.1f;
    unsigned _loops = 1;
    bool _restore = false;
};

class AnimationCache {
public:
    static AnimationCache& instance();
    void addAnimation(Animation* a, const std::string& name) { _anims[name] = a; }
    Animation* getAnimation(const std::string& name) const;
    void removeAnimation(const std::string& name) { _anims.erase(name); }
    void clear() { _anims.clear(); }
private:
    std::map<std::string, Ref<Animation>> _anims;
};

// Drops every cache and record (Director::reset calls this).
void resetResources();

}  // namespace eng
