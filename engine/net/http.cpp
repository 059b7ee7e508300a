/*
 * Runs GET requests as curl easy handles on one shared multi handle. Get files a Transfer under an
 * id and starts it; Poll moves the transfers on and passes ended ones to Finished, which settles
 * the outcome or starts again for a redirect. Failures, even at the start, are recorded in the
 * Transfer and read through the request handle. curl holds raw pointers into a Transfer, so Detach
 * must run before one is freed. The client's state has no lock, so calls must not overlap between
 * threads.
 */
#include "engine/net/http.h"
#include "engine/net/http_outcome.h"

#include "engine/net/curl_api.h"

#include <chrono>
#include <memory>

namespace engine {

namespace {

using SteadyClock = std::chrono::steady_clock;

struct Origin {
    std::string scheme, host, port;
    bool operator==(const Origin&) const = default;
};

// The scheme, host and port of an http or https address; false for anything else.
bool OriginOf(const std::string& url, Origin& out) {
    CURLU* u = Curl().url();
    if (!u) return false;
    // With no flags set curl guesses no scheme, so "example.com/x" fails to parse.
    bool ok = Curl().url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK;
    auto part = [&](CURLUPart which, std::string& into, unsigned flags) {
        char* text = nullptr;
        if (Curl().url_get(u, which, &text, flags) != CURLUE_OK || !text) return false;
        into = text;
        Curl().free(text);
        return true;
    };
    ok = ok && part(CURLUPART_SCHEME, out.scheme, 0) && part(CURLUPART_HOST, out.host, 0) &&
         part(CURLUPART_PORT, out.port, CURLU_DEFAULT_PORT);
    Curl().url_cleanup(u);
    return ok && (out.scheme == "http" || out.scheme == "https") && !out.host.empty();
}

// Must keep its address while a handle is attached: curl writes to errorBuffer and gets the
// Transfer itself as callback data. The map holds it by unique_ptr, so a rehash does not move it.
struct Transfer : http_outcome::Outcome {
    HttpRequestDesc desc;
    Origin origin;
    CURL* easy = nullptr;
    SteadyClock::time_point start;
    int redirects = 0;
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

struct Client {
    CURLM* multi = nullptr;
    http_outcome::Transfers<Transfer> transfers;
    // Counts live easy handles: raised in Start, lowered in Detach.
    int inFlight = 0;
};

Client& TheClient() {
    static Client client;
    return client;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // A reply of exactly maxBytes passes: with a cap of 100 and 90 held, 10 more are taken and 11
    // refused. The flag tells Finished why curl reports a write error.
    if (t->body.size() + n > t->desc.maxBytes) {
        t->tooLarge = true;
        return 0;  // curl stops the transfer with a write error
    }
    t->body.append(data, n);
    return n;
}

// Removes the easy handle from the multi stack and frees it; curl is told not to wait for
// anything (a name lookup, a closing handshake) on the way.
void Detach(Transfer& t) {
    // Makes a second call harmless, so inFlight drops once per handle.
    if (!t.easy) return;
    Client& c = TheClient();
    if (c.multi) Curl().multi_remove_handle(c.multi, t.easy);
    Curl().easy_cleanup(t.easy);
    t.easy = nullptr;
    --c.inFlight;
}

void Fail(Transfer& t, std::string error) {
    Detach(t);
    t.done = t.failed = true;
    t.error = std::move(error);
}

long RemainingMs(const Transfer& t) {
    const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - t.start).count();
    // The clock runs from Get and is not reset by redirects: with a 15 s limit, a redirect after 4
    // s leaves 11000 ms. Can go negative.
    return long(t.desc.totalTimeout * 1000.0f) - long(spent);
}

// Starts (or restarts, for a redirect) the transfer at `url`.
bool Start(Transfer& t, const std::string& url) {
    Client& c = TheClient();
    if (!c.multi) c.multi = Curl().multi_init();
    const long remaining = RemainingMs(t);
    // Zero must not reach CURLOPT_TIMEOUT_MS, where it means no limit.
    if (!c.multi || remaining <= 0) return false;
    t.easy = Curl().easy_init();
    if (!t.easy) return false;
    // Counted before anything else can fail, so that the Detach below balances it.
    ++c.inFlight;
    CURL* e = t.easy;
    Curl().easy_setopt(e, CURLOPT_URL, url.c_str());
    Curl().easy_setopt(e, CURLOPT_HTTPGET, 1L);
    Curl().easy_setopt(e, CURLOPT_PROTOCOLS_STR, t.origin.scheme.c_str());
    Curl().easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);  // redirects are checked here, one by one
    Curl().easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    Curl().easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    Curl().easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, long(t.desc.connectTimeout * 1000.0f));
    Curl().easy_setopt(e, CURLOPT_TIMEOUT_MS, remaining);
    // Refuses a reply whose declared length is too large; OnBody counts the bytes that actually
    // arrive.
    Curl().easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(t.desc.maxBytes));
    Curl().easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");  // the loopback never goes through a proxy
    Curl().easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    Curl().easy_setopt(e, CURLOPT_QUICK_EXIT, 1L);
    Curl().easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
    Curl().easy_setopt(e, CURLOPT_WRITEDATA, &t);
    Curl().easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
    // Poll gets from a finished easy handle back to its Transfer through this pointer.
    Curl().easy_setopt(e, CURLOPT_PRIVATE, &t);
    t.errorBuffer[0] = 0;
    if (Curl().multi_add_handle(c.multi, e) != CURLM_OK) {
        Detach(t);
        return false;
    }
    return true;
}

std::string OriginText(const Origin& o) { return o.scheme + "://" + o.host + ":" + o.port; }

void Finished(Transfer& t, CURLcode result) {
    if (result != CURLE_OK) {
        // Tested first, since a stop by OnBody arrives as a plain write error.
        if (t.tooLarge || result == CURLE_FILESIZE_EXCEEDED)
            return Fail(t, "the reply is larger than " + std::to_string(t.desc.maxBytes) + " bytes");
        if (result == CURLE_OPERATION_TIMEDOUT) return Fail(t, "timed out: " + std::string(t.errorBuffer));
        return Fail(t, t.errorBuffer[0] ? std::string(t.errorBuffer) : std::string(Curl().easy_strerror(result)));
    }
    Curl().easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &t.status);
    char* location = nullptr;
    // The redirect address comes back already made absolute. A 3xx without one, such as 304, falls
    // through and ends as a success.
    if (t.status >= 300 && t.status < 400 && Curl().easy_getinfo(t.easy, CURLINFO_REDIRECT_URL, &location) == CURLE_OK &&
        location) {
        // Copied because the text belongs to the easy handle that Detach frees.
        const std::string next = location;
        Origin to;
        if (!OriginOf(next, to) || !(to == t.origin))
            return Fail(t, "a redirect to another scheme or host was refused: " + (OriginOf(next, to) ? OriginText(to) : next));
        // With maxRedirects at 5, five redirects are followed and the sixth fails.
        if (++t.redirects > t.desc.maxRedirects) return Fail(t, "too many redirects");
        // Comes before Start, which overwrites t.easy. The redirect's own body is dropped so that
        // it neither mixes with the final reply nor counts towards maxBytes.
        Detach(t);
        t.body.clear();
        if (!Start(t, next)) Fail(t, "timed out");
        return;
    }
    Detach(t);
    t.done = true;
    if (t.status >= 400) {
        t.failed = true;
        t.error = "HTTP error " + std::to_string(t.status);
    }
}

} // namespace

const http_outcome::Outcome* http_outcome::Find(uint64_t id) { return TheClient().transfers.Get(id); }

void http_outcome::Release(uint64_t id) {
    // Out of the map first, then detached, and freed when t leaves scope.
    if (std::unique_ptr<Transfer> t = TheClient().transfers.Take(id)) Detach(*t);
}

HttpRequest Http::Get(HttpRequestDesc desc) {
    const CurlApi& curl = Curl();
    uint64_t id = 0;
    Transfer& ref = TheClient().transfers.Add(std::move(desc), id);
    ref.start = SteadyClock::now();
    // The table is checked first because OriginOf and Start call through it; Fail makes no curl
    // call while there is no easy handle.
    if (!curl) Fail(ref, "the HTTP client could not start: " + curl.error);
    else if (!OriginOf(ref.desc.url, ref.origin)) Fail(ref, "not an http or https address: " + ref.desc.url);
    else if (!Start(ref, ref.desc.url)) Fail(ref, "the request could not start");
    return HttpRequest(id);
}

void Http::Preload() { PreloadCurl(); }
void Http::FinishPreload() { FinishCurlPreload(); }

void Http::Poll() {
    Client& c = TheClient();
    // Also keeps an idle frame from loading libcurl through Curl().
    if (!c.multi || c.inFlight == 0) return;
    int running = 0;
    Curl().multi_perform(c.multi, &running);
    int left = 0;
    while (CURLMsg* msg = Curl().multi_info_read(c.multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        Curl().easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
        // The result is passed by value, as msg is no longer valid once Finished removes the
        // handle. A redirect started here moves on at the next Poll.
        if (t) Finished(*t, msg->data.result);
    }
}

void Http::ReleaseAll() {
    Client& c = TheClient();
    // Easy handles leave the multi handle before it is cleaned up. Clearing the map does not reset
    // nextId, so an old request's id cannot match a later transfer.
    for (auto& [id, t] : c.transfers) Detach(*t);
    c.transfers.clear();
    if (c.multi) Curl().multi_cleanup(c.multi);
    c.multi = nullptr;
    c.inFlight = 0;
}

int Http::InFlight() { return TheClient().inFlight; }

} // namespace engine
