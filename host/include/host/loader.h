// Loads a package shared library as the host does when the player enters a room: dlopen, find the entry
// table, check its ABI version, bind the host's function table. Unloads (dlclose) on unload() or destruction.
// Every failure is reported through error(); nothing here throws or crashes on a bad file.
#pragma once
#include <string>

#include "host/package.h"

namespace host {

struct Api;

class PackageLoader {
public:
    PackageLoader() = default;
    ~PackageLoader() { unload(); }
    PackageLoader(const PackageLoader&) = delete;
    PackageLoader& operator=(const PackageLoader&) = delete;

    // Loads the library at `path` and binds `api` (which must outlive the package; null binds nothing).
    // Unloads a package loaded before. False, with error() set, when the file, the symbol, the table or its
    // version is wrong; nothing stays loaded then.
    bool load(const std::string& path, Api* api);
    void unload();

    bool loaded() const { return _table != nullptr; }
    const mj_package_entry_table* table() const { return _table; }
    const mj_package_entry_table* operator->() const { return _table; }
    const std::string& error() const { return _error; }
    const std::string& path() const { return _path; }

private:
    void* _handle = nullptr;
    const mj_package_entry_table* _table = nullptr;
    std::string _error, _path;
};

}  // namespace host
