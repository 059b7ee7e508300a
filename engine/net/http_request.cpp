// The request handle of engine/net/http.h over either client, through engine/net/http_outcome.h.
#include "engine/net/http.h"
#include "engine/net/http_outcome.h"

namespace engine {

namespace {

using http_outcome::Outcome;

// What a request let go of (or never started) reads as.
const Outcome& Released() {
    static const Outcome released = [] {
        Outcome o;
        o.done = o.failed = true;
        o.error = "the request was released";
        return o;
    }();
    return released;
}

const Outcome& Lookup(uint64_t id) {
    const Outcome* o = http_outcome::Find(id);
    return o ? *o : Released();
}

} // namespace

HttpRequest::~HttpRequest() {
    if (id_) http_outcome::Release(id_);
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

} // namespace engine
