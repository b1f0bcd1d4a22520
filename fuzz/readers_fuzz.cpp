// Every reader of a resource file: the first byte picks the reader (m manifest, s sheet, f font, a animation,
// l seat layout, g gift, p image; any other byte by its value), the rest is the file, written where that reader
// looks for it.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "cards_3d_config.h"
#include "eng/armature.h"
#include "eng/director.h"
#include "eng/resources.h"
#include "eng/widgets.h"
#include "g_tools/gift_play.h"

namespace {

// Makes one folder per process on first use, under a unique name so that parallel runs do not
// overwrite each other's files. The string is never deleted, because the exit handler that removes
// the folder calls this function again.
const std::string& folder() {
    static const std::string* dir = new std::string([] {
        char tmpl[] = "/dev/shm/mj_readers_XXXXXX";
        const char* made = mkdtemp(tmpl);
        if (!made) std::abort();
        std::string d = made;
        std::filesystem::create_directories(d + "/gift/1");
        std::atexit([] { std::filesystem::remove_all(folder()); });
        return d;
    }());
    return *dir;
}

std::string put(const std::string& name, const uint8_t* data, size_t size) {
    std::string path = folder() + "/" + name;
    // The stream is a temporary, closed at the end of this statement, so the file is complete when
    // the path is returned. Truncating keeps the tail of a longer earlier input out of a shorter
    // one.
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                   static_cast<std::streamsize>(size));
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const char kReaders[] = "msfalgp";
    // strchr also matches the ending zero for a zero byte, hence the test of *letter. The letters
    // stand in the order of the cases below: 'f' gives 2, while 'x', which is 120, gives 120 % 7 =
    // 1, the sprite sheet.
    const char* letter = std::strchr(kReaders, data[0]);
    const int reader = letter && *letter ? static_cast<int>(letter - kReaders) : data[0] % 7;
    ++data;
    --size;
    // One running scene serves all inputs, so a case that adds a node to it must take the node out
    // again.
    static eng::Ref<eng::Scene> scene = [] {
        auto s = eng::Scene::create();
        eng::Director::instance().runWithScene(s.get());
        return s;
    }();
    auto& files = eng::FileUtils::instance();
    files.reset();
    files.addSearchPath(folder());
    switch (reader) {
        case 0: {  // size manifest
            put("sizes.json", data, size);
            // Reset again now that the new manifest is on disk, so that the size lookups start
            // from this input's file.
            files.reset();
            files.addSearchPath(folder());
            (void)files.manifestSize("a.png");
            (void)files.manifestSize("frame_a.png");
            // The folder is on the search path for every input, so a manifest left behind would
            // also be there for the other readers.
            std::remove((folder() + "/sizes.json").c_str());
            break;
        }
        case 1: {  // sprite sheet
            std::string path = put("sheet.plist", data, size);
            auto& sheets = eng::SpriteFrameCache::instance();
            sheets.addSpriteFramesWithFile(path);
            auto sprite = eng::Sprite::createWithSpriteFrameName("a.png");
            // The next sheet is written under the same path. Frames left in the cache could answer
            // for it and make a result depend on earlier inputs; the other cases empty their
            // caches for the same reason.
            sheets.removeSpriteFramesFromFile(path);
            sheets.removeSpriteFrames();
            break;
        }
        case 2: {  // bitmap font
            std::string path = put("font.fnt", data, size);
            (void)eng::FontCache::instance().lineHeight(path);
            // The label mixes one-byte digits with a multi-byte character, so both kinds are
            // looked up in the font.
            auto label = eng::TextBMFont::create("12万", path);
            eng::FontCache::instance().purgeCachedData();
            break;
        }
        case 3: {  // skeletal animation descriptor
            put("anim.json", data, size);
            std::string file = folder() + "/anim.ExportJson";
            auto& anims = eng::ArmatureDataManager::instance();
            anims.addArmatureFileInfo(file);
            // A descriptor that defines no usable "anim" gives null and skips playback. Otherwise
            // an animation is started by index and then by name, and advanced by a short and a
            // long step.
            if (auto arm = eng::Armature::create("anim")) {
                arm->getAnimation()->playWithIndex(0);
                arm->getAnimation()->play("play");
                arm->getAnimation()->update(0.5f);
                arm->getAnimation()->update(2.f);
            }
            anims.removeArmatureFileInfo(file);
            break;
        }
        case 4: {  // seat layout file
            std::string path = put("layout.json", data, size);
            layout3d::LayoutFiles layout;
            // The file's first byte also picks the layout index, from 1 to count. After the reader
            // byte is taken off the file may be empty, and then the index is 1.
            const int index = 1 + (size ? data[0] : 0) % LayoutIndex::count;
            layout.readLayoutFromFile(path, index);
            layout.configLayoutOffset({1334, 750}, -400, 400);
            for (int view = 1; view <= 4; ++view)
                for (const char* list : {"items", "hand_cards", "x"})
                    for (int slot : {0, 1, 14, 200}) (void)layout.getLayoutInfo(view, "heap", list, slot);
            break;
        }
        case 5: {  // gift configuration
            put("gift/1/config.json", data, size);
            auto gift = gift_play::create({1334, 750});
            scene->addChild(gift);
            gift->play_gift_times({100, 100}, {600, 400}, 1, 2);
            // Twelve frames of a quarter second play 3 seconds of the gift before it is taken out.
            for (int i = 0; i < 12; ++i) eng::Director::instance().mainLoop(0.25f);
            gift->removeFromParent();
            break;
        }
        default: {  // image header
            std::string path = put("image.png", data, size);
            (void)eng::TextureCache::instance().addImage(path);
            eng::TextureCache::instance().removeAllTextures();
            break;
        }
    }
    // Cleared after each input so that entries do not pile up over a long run.
    eng::ResourceLog::instance().clear();
    return 0;
}
