#include "eng/json_cache.h"

namespace eng {

JsonFileCache& JsonFileCache::instance() {
    static JsonFileCache c;
    return c;
}

std::shared_ptr<const nlohmann::json> JsonFileCache::find(const std::string& path, const std::string& text) const {
    auto it = _files.find(path);
    return it != _files.end() && it->second.first == text ? it->second.second : nullptr;
}

std::shared_ptr<const nlohmann::json> JsonFileCache::keep(const std::string& path, std::string text,
                                                          nlohmann::json value) {
    // Made here, so the kept value never needs code of a package that has been unloaded since.
    auto shared = std::make_shared<const nlohmann::json>(std::move(value));
    _files[path] = {std::move(text), shared};
    return shared;
}

}  // namespace eng
