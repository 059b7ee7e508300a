// The page's side of engine/net/http.h: the browser's fetch, with the same limits. The
// browser follows redirects itself (same-origin rules are its own), so only the final reply
// is checked; the total time-out covers the whole request.
#include "engine/net/http.h"

#include <emscripten/fetch.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <unordered_map>

namespace engine {

namespace {

struct Transfer {
    HttpRequestDesc desc;
    emscripten_fetch_t* fetch = nullptr;
    std::string body;
    std::string error;
    long status = 0;
    bool done = false;
    bool failed = false;
};

struct Client {
    std::unordered_map<uint64_t, std::unique_ptr<Transfer>> transfers;
    uint64_t nextId = 1;
    int inFlight = 0;
};

Client& TheClient() {
    static Client client;
    return client;
}

const Transfer& Released() {
    static const Transfer released = [] {
        Transfer t;
        t.done = t.failed = true;
        t.error = "the request was released";
        return t;
    }();
    return released;
}

const Transfer& Lookup(uint64_t id) {
    Client& c = TheClient();
    auto it = c.transfers.find(id);
    return it == c.transfers.end() ? Released() : *it->second;
}

// Closing a fetch still under way aborts it, and the abort calls back at once: the transfer
// lets go of the fetch first, so that call finds nobody waiting.
void Detach(Transfer& t) {
    emscripten_fetch_t* f = t.fetch;
    if (!f) return;
    t.fetch = nullptr;
    --TheClient().inFlight;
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
    auto it = c.transfers.find(uint64_t(uintptr_t(f->userData)));
    return it == c.transfers.end() || it->second->fetch != f ? nullptr : it->second.get();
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

HttpRequest::~HttpRequest() {
    if (!id_) return;
    Client& c = TheClient();
    if (auto it = c.transfers.find(id_); it != c.transfers.end()) {
        Detach(*it->second);
        c.transfers.erase(it);
    }
}

HttpRequest& HttpRequest::operator=(HttpRequest&& o) noexcept {
    if (this != &o) {
        HttpRequest dropped(id_);
        id_ = o.id_;
        o.id_ = 0;
    }
    return *this;
}

bool HttpRequest::IsDone() const { return !id_ || Lookup(id_).done; }
bool HttpRequest::Failed() const { return id_ && Lookup(id_).failed; }
long HttpRequest::Status() const { return id_ ? Lookup(id_).status : 0; }
const std::string& HttpRequest::Body() const { return Lookup(id_).body; }
const std::string& HttpRequest::Error() const { return Lookup(id_).error; }

HttpRequest Http::Get(HttpRequestDesc desc) {
    Client& c = TheClient();
    const uint64_t id = c.nextId++;
    auto t = std::make_unique<Transfer>();
    t->desc = std::move(desc);
    Transfer& ref = *t;
    c.transfers.emplace(id, std::move(t));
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
