// The page's side of engine/net/http.h: the browser's fetch, with the same limits. The
// browser follows redirects itself (same-origin rules are its own), so only the final reply
// is checked; the total time-out covers the whole request.
#include "engine/net/http.h"
#include "engine/net/http_outcome.h"

#include <emscripten/em_js.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>

namespace engine {

namespace {

struct Transfer : http_outcome::Outcome {
    HttpRequestDesc desc;
    emscripten_fetch_t* fetch = nullptr;
};

struct Client {
    http_outcome::Transfers<Transfer> transfers;
    int inFlight = 0;
};

Client& TheClient() {
    static Client client;
    return client;
}

// Stops the browser's request behind fetch `id` and unhooks its handlers. Emscripten's close
// frees the fetch but leaves its request running, and the request's handlers would later write
// its reply into the freed memory.
EM_JS(void, daycare_abort_fetch, (unsigned id), {
    var xhr = Fetch.xhrs[id - 1];
    if (!xhr) return;
    xhr.onload = xhr.onerror = xhr.ontimeout = xhr.onprogress = xhr.onreadystatechange = null;
    xhr.abort();
});

// Lets go of the transfer's fetch. One still under way is aborted first; the close then calls
// back at once, and since the transfer let go of the fetch before, that call finds nobody waiting.
void Detach(Transfer& t) {
    emscripten_fetch_t* f = t.fetch;
    if (!f) return;
    t.fetch = nullptr;
    --TheClient().inFlight;
    constexpr unsigned short kDone = 4;  // the request's readyState once it has ended
    if (f->readyState != kDone) daycare_abort_fetch(f->id);
    emscripten_fetch_close(f);
}

void Fail(Transfer& t, std::string error) {
    Detach(t);
    t.done = t.failed = true;
    t.error = std::move(error);
}

bool HttpAddress(const std::string& url) {
    std::string head = url.substr(0, 8);
    std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    const size_t rest = head.rfind("https://", 0) == 0 ? 8 : head.rfind("http://", 0) == 0 ? 7 : 0;
    return rest && url.size() > rest && url[rest] != '/';
}

Transfer* Owner(emscripten_fetch_t* f) {
    Client& c = TheClient();
    Transfer* t = c.transfers.Get(uint64_t(uintptr_t(f->userData)));
    return t && t->fetch == f ? t : nullptr;
}

void OnDone(emscripten_fetch_t* f) {
    Transfer* t = Owner(f);
    if (!t) return;
    t->status = f->status;
    if (size_t(f->numBytes) > t->desc.maxBytes) return Fail(*t, "the reply is larger than " + std::to_string(t->desc.maxBytes) + " bytes");
    t->body.assign(f->data, size_t(f->numBytes));
    Detach(*t);
    t->done = true;
    if (t->status == 0) {
        t->failed = true;
        t->error = "no reply (refused, timed out or blocked by the browser)";
    } else if (t->status >= 300) {
        t->failed = true;
        t->error = "HTTP error " + std::to_string(t->status);
    }
}

// Reported sizes stop a long reply early, before all of it has arrived.
void OnProgress(emscripten_fetch_t* f) {
    Transfer* t = Owner(f);
    if (t && (size_t(f->totalBytes) > t->desc.maxBytes || size_t(f->dataOffset + f->numBytes) > t->desc.maxBytes))
        Fail(*t, "the reply is larger than " + std::to_string(t->desc.maxBytes) + " bytes");
}

} // namespace

const http_outcome::Outcome* http_outcome::Find(uint64_t id) { return TheClient().transfers.Get(id); }

void http_outcome::Release(uint64_t id) {
    if (std::unique_ptr<Transfer> t = TheClient().transfers.Take(id)) Detach(*t);
}

HttpRequest Http::Get(HttpRequestDesc desc) {
    Client& c = TheClient();
    uint64_t id = 0;
    Transfer& ref = c.transfers.Add(std::move(desc), id);
    if (!HttpAddress(ref.desc.url)) {
        Fail(ref, "not an http or https address: " + ref.desc.url);
        return HttpRequest(id);
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_REPLACE;  // never the fetch cache in IndexedDB
    attr.timeoutMSecs = unsigned(std::max(0.0f, ref.desc.totalTimeout) * 1000.0f);
    attr.userData = reinterpret_cast<void*>(uintptr_t(id));
    attr.onsuccess = OnDone;
    attr.onerror = OnDone;
    attr.onprogress = OnProgress;
    ref.fetch = emscripten_fetch(&attr, ref.desc.url.c_str());
    if (!ref.fetch) Fail(ref, "the request could not start");
    else ++c.inFlight;
    return HttpRequest(id);
}

// The browser's fetch is always there.
void Http::Preload() {}
void Http::FinishPreload() {}

// Replies arrive through the callbacks between frames.
void Http::Poll() {}

void Http::ReleaseAll() {
    Client& c = TheClient();
    for (auto& [id, t] : c.transfers) Detach(*t);
    c.transfers.clear();
    c.inFlight = 0;
}

int Http::InFlight() { return TheClient().inFlight; }

} // namespace engine
