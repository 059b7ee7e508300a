#include "app/command_line.h"

#include <charconv>
#include <cmath>

namespace {
bool ParseDouble(const std::string& s, double& out) {
    if (s.empty()) return false;
    try {
        size_t used = 0;
        out = std::stod(s, &used);
        return used == s.size() && std::isfinite(out) && out >= 0;
    } catch (...) {
        return false;
    }
}

bool ParseU64(const std::string& s, uint64_t& out) {
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool ParseSize(const std::string& s, int& w, int& h) {
    const size_t x = s.find('x');
    if (x == std::string::npos) return false;
    uint64_t a = 0, b = 0;
    if (!ParseU64(s.substr(0, x), a) || !ParseU64(s.substr(x + 1), b)) return false;
    if (a < 90 || b < 160 || a > 8192 || b > 8192) return false;
    w = int(a);
    h = int(b);
    return true;
}
} // namespace

std::string UsageText() {
    return "usage: daycare [--headless] [--data-dir DIR] [--seed N] [--seconds S] [--dump-save]\n"
           "               [--import-save FILE] [--narrate] [--window WxH] [--screenshot FILE --at S]\n"
           "               [--version]\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    CommandLine& o = r.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                r.error = "daycare: " + a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") o.headless = true;
        else if (a == "--dump-save") o.dumpSave = true;
        else if (a == "--version") o.version = true;
        else if (a == "--narrate") o.narrate = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--data-dir") {
            if (!value(o.dataDir)) return r;
            if (o.dataDir.empty()) { r.error = "daycare: --data-dir needs a folder"; return r; }
        } else if (a == "--seed") {
            if (!value(v)) return r;
            uint64_t s = 0;
            if (!ParseU64(v, s)) { r.error = "daycare: --seed wants a whole number, not \"" + v + "\""; return r; }
            o.seed = s;
        } else if (a == "--seconds") {
            if (!value(v)) return r;
            if (!ParseDouble(v, o.seconds)) { r.error = "daycare: --seconds wants a number of seconds, not \"" + v + "\""; return r; }
        } else if (a == "--import-save") {
            if (!value(o.importSave)) return r;
        } else if (a == "--window") {
            if (!value(v)) return r;
            if (!ParseSize(v, o.width, o.height)) { r.error = "daycare: --window wants WIDTHxHEIGHT (e.g. 540x960), not \"" + v + "\""; return r; }
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return r;
        } else if (a == "--at") {
            if (!value(v)) return r;
            if (!ParseDouble(v, o.screenshotAt)) { r.error = "daycare: --at wants a number of seconds, not \"" + v + "\""; return r; }
        } else {
            r.error = "daycare: unknown argument \"" + a + "\"";
            return r;
        }
    }
    return r;
}
