// engine/net/curl_api.h — libcurl's functions, looked up when the HTTP client first needs them
// (libcurl.so.4 opened at run time) instead of bound when the process starts: libcurl brings
// some thirty shared objects (TLS, Kerberos, LDAP, name lookup, compression) whose loading the
// start-up would otherwise wait for. Only engine/net uses it.
//
//   const CurlApi& curl = Curl();          // loads once; later calls return the same table
//   if (!curl) Fail(curl.error); else curl.easy_setopt(easy, CURLOPT_URL, url);
#pragma once
#include <curl/curl.h>

#include <string>

namespace engine {

struct CurlApi {
    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&::curl_easy_strerror) easy_strerror = nullptr;
    decltype(&::curl_free) free = nullptr;
    decltype(&::curl_multi_init) multi_init = nullptr;
    decltype(&::curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&::curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&::curl_multi_perform) multi_perform = nullptr;
    decltype(&::curl_multi_info_read) multi_info_read = nullptr;
    decltype(&::curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&::curl_url) url = nullptr;
    decltype(&::curl_url_set) url_set = nullptr;
    decltype(&::curl_url_get) url_get = nullptr;
    decltype(&::curl_url_cleanup) url_cleanup = nullptr;
    std::string error;  // why the library cannot be used; empty when it is loaded and started

    explicit operator bool() const { return error.empty(); }
};

// Opens libcurl and runs its global start-up, once per process (safe from any thread); a failure
// is kept and returned again.
const CurlApi& Curl();
// Starts that loading on a second thread, so that the first request finds it done.
void PreloadCurl();
// Waits for that thread. Called before the process exits: a load still under way while exit()
// runs the libraries' clean-up (OpenSSL's among them) crashes inside it.
void FinishCurlPreload();

} // namespace engine
