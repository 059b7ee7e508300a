#include "engine/net/curl_api.h"

#include <dlfcn.h>

#include <mutex>
#include <thread>
#include <type_traits>

namespace engine {

namespace {

CurlApi Load() {
    CurlApi api;
    // The library stays loaded for the process: transfers and curl's own exit handlers use it.
    void* lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        const char* why = dlerror();
        api.error = std::string("cannot load libcurl: ") + (why ? why : "not found");
        return api;
    }
    bool complete = true;
    auto find = [&](auto& fn, const char* name) {
        fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
        if (!fn) complete = false;
    };
    find(api.easy_init, "curl_easy_init");
    find(api.easy_setopt, "curl_easy_setopt");
    find(api.easy_getinfo, "curl_easy_getinfo");
    find(api.easy_cleanup, "curl_easy_cleanup");
    find(api.easy_strerror, "curl_easy_strerror");
    find(api.free, "curl_free");
    find(api.multi_init, "curl_multi_init");
    find(api.multi_add_handle, "curl_multi_add_handle");
    find(api.multi_remove_handle, "curl_multi_remove_handle");
    find(api.multi_perform, "curl_multi_perform");
    find(api.multi_info_read, "curl_multi_info_read");
    find(api.multi_cleanup, "curl_multi_cleanup");
    find(api.url, "curl_url");
    find(api.url_set, "curl_url_set");
    find(api.url_get, "curl_url_get");
    find(api.url_cleanup, "curl_url_cleanup");
    decltype(&::curl_global_init) globalInit = nullptr;
    find(globalInit, "curl_global_init");
    if (!complete) {
        api.error = "the libcurl found lacks functions this game uses";
        return api;
    }
    // Not thread-safe against other curl calls: none can run before this table exists.
    if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) api.error = "libcurl did not start";
    return api;
}

} // namespace

const CurlApi& Curl() {
    static const CurlApi api = Load();
    return api;
}

namespace {
std::mutex g_loaderMutex;
std::thread g_loader;
} // namespace

void PreloadCurl() {
    // A request before the load is done waits in Curl() for the same load.
    const std::lock_guard lock(g_loaderMutex);
    if (!g_loader.joinable()) g_loader = std::thread([] { Curl(); });
}

void FinishCurlPreload() {
    const std::lock_guard lock(g_loaderMutex);
    if (g_loader.joinable()) g_loader.join();
}

} // namespace engine
