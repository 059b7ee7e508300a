// engine/net/http.h — HTTP GETs over libcurl's multi interface, driven on the main thread:
// Http::Poll (a frame system) moves every transfer on without blocking, and a routine waits for
// its request frame by frame. No thread moves a transfer; curl is told never to wait at a
// release, so a request dropped mid-way (its routine stopped, the game quitting) is let go at
// once, whatever the server does.
//
//   HttpRequest r = Http::Get({.url = base + id});
//   while (!r.IsDone()) co_await NextFrame{};
//   if (r.Failed()) Log(r.Error()); else Use(r.Body());
//
// libcurl itself is opened on first use (engine/net/curl_api.h), not when the process starts.
//
// The safe form: http and https only (https is what deployments use; certificates and host
// names are verified), connect and total time-outs, a cap on the reply's size, redirects
// followed only to the same scheme, host and port.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

struct HttpRequestDesc {
    std::string url;
    size_t maxBytes = size_t(1) << 20;  // a longer reply fails
    float connectTimeout = 5.0f;        // seconds
    float totalTimeout = 15.0f;         // seconds from the start, redirects included
    int maxRedirects = 5;
};

// One request; move-only. Destroying it releases the transfer at once, finished or not.
class HttpRequest {
public:
    HttpRequest() = default;
    ~HttpRequest();
    HttpRequest(HttpRequest&& o) noexcept : id_(o.id_) { o.id_ = 0; }
    HttpRequest& operator=(HttpRequest&& o) noexcept;
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    bool IsDone() const;             // finished, well or not (an empty request counts as done)
    bool Failed() const;             // a connection error, a refusal or an HTTP error status
    long Status() const;             // the HTTP status, 0 when none arrived
    const std::string& Body() const; // the reply's body (also kept with an error status)
    const std::string& Error() const;

private:
    friend class Http;
    explicit HttpRequest(uint64_t id) : id_(id) {}
    uint64_t id_ = 0;
};

class Http {
public:
    // Starts a GET (nothing is sent before the next Poll). A refused address gives a request
    // that is already done and failed.
    static HttpRequest Get(HttpRequestDesc desc);
    // Loads the HTTP library (libcurl, opened on first use) on a second thread now, so that the
    // first request does not wait for it. Optional: without it the first request loads it.
    static void Preload();
    // Waits for what Preload started; a process calls it before it exits (a load still under way
    // while exit() runs the libraries' clean-up crashes in it).
    static void FinishPreload();
    static void Poll();
    // Every transfer let go at once (quit; a new process in tests). Requests still held turn
    // into finished failures.
    static void ReleaseAll();
    static int InFlight();           // transfers not finished yet
};

} // namespace engine
