// engine/net/http_outcome.h — what an HTTP client keeps of each request, and the two calls the
// request handle (http_request.cpp) makes on it. The desktop's client (http.cpp, libcurl) and
// the page's (http_fetch.cpp, the browser's fetch) each keep their transfers by id and answer
// these; the handle's methods are the same for both.
#pragma once
#include "engine/net/http.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

namespace engine::http_outcome {

// A request's outcome so far; a client's transfer extends it.
struct Outcome {
    std::string body;
    std::string error;
    long status = 0;
    bool done = false;
    bool failed = false;
};

// A client's transfers by request id.
template <class Transfer>
struct Transfers : std::unordered_map<uint64_t, std::unique_ptr<Transfer>> {
    Transfer* Get(uint64_t id) const {
        auto it = this->find(id);
        return it == this->end() ? nullptr : it->second.get();
    }
    // A new transfer for `desc`, under the next id (given in `id`).
    Transfer& Add(HttpRequestDesc&& desc, uint64_t& id) {
        id = nextId++;
        auto t = std::make_unique<Transfer>();
        t->desc = std::move(desc);
        Transfer& added = *t;
        this->emplace(id, std::move(t));
        return added;
    }
    // Takes the transfer under `id` out (null when there is none), for the client to let go of;
    // a callback it sets off meanwhile no longer finds it.
    std::unique_ptr<Transfer> Take(uint64_t id) {
        auto it = this->find(id);
        if (it == this->end()) return nullptr;
        std::unique_ptr<Transfer> t = std::move(it->second);
        this->erase(it);
        return t;
    }

    uint64_t nextId = 1;
};

// The transfer under `id`, or null when there is none (released, or never started).
const Outcome* Find(uint64_t id);
// Lets go of the transfer under `id` at once, finished or not; nothing for an unknown id.
void Release(uint64_t id);

} // namespace engine::http_outcome
