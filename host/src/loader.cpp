/*
 * Opens a package as a shared library, asks its entry function for a table and keeps the table
 * only once its ABI version matches.
 */
#include "host/loader.h"

#include <dlfcn.h>

namespace host {

namespace {
std::string dl_error() {
    const char* e = dlerror();
    return e ? e : "unknown error";
}
}  // namespace

bool PackageLoader::load(const std::string& path, Api* api) {
    // The earlier package goes first, so a failed load leaves none loaded.
    unload();
    _error.clear();
    _path = path;
    dlerror();
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        _error = "cannot load package: " + dl_error();  // the loader's text names the file
        return false;
    }
    dlerror();
    void* sym = dlsym(handle, MJ_PACKAGE_ENTRY_SYMBOL);
    if (!sym) {
        // The message is built before dlclose, which could replace the text that dlerror holds.
        _error = "package " + path + " has no " MJ_PACKAGE_ENTRY_SYMBOL ": " + dl_error();
        dlclose(handle);
        return false;
    }
    auto entry = reinterpret_cast<mj_package_entry_fn>(sym);
    const mj_package_entry_table* table = entry();
    if (!table) {
        _error = "package " + path + " gave no entry table";
        dlclose(handle);
        return false;
    }
    // The version is checked before bind_host is touched, since a table of another version may be
    // laid out differently.
    if (table->abi_version != MJ_PACKAGE_ABI_VERSION) {
        _error = "package " + path + " has ABI version " + std::to_string(table->abi_version) +
                 ", the host expects " + std::to_string(MJ_PACKAGE_ABI_VERSION);
        dlclose(handle);
        return false;
    }
    _handle = handle;
    _table = table;
    if (api && _table->bind_host) _table->bind_host(api);
    return true;
}

void PackageLoader::unload() {
    _table = nullptr;
    if (_handle) {
        dlclose(_handle);
        _handle = nullptr;
    }
}

}  // namespace host
