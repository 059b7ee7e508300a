/*
 * Parsing runs in two passes over one table. The first looks up each argument in kOptions, lets
 * that row's function read the value straight into the options and records the name in given. The
 * second compares the recorded names with each other: one tool at most, no running-game option
 * beside it, then kConflicts and kNeeds. Since those checks wait for the whole line, the order of
 * the options does not matter. The first problem found ends the parse with the options half
 * filled, so a caller must look at error before using them.
 */
#include "app/command_line.h"

#include "engine/core/compat.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace {

// Plain whole decimal numbers only: no sign, no blanks, no hex, no exponent.
bool WholeNumber(std::string_view s, uint64_t lo, uint64_t hi, uint64_t& out) {
    // all_of holds for an empty string, so that case is refused by itself.
    if (s.empty() || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
    // A number too big for 64 bits, such as 18446744073709551616, comes back as an error instead
    // of wrapping round. One that fits but lies outside lo to hi has already been written to out,
    // so the callers pass a local and copy it only on success.
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && out >= lo && out <= hi;
}

// Digits with an optional decimal point and fraction ("3", "2.5", "4.000000"); nothing else.
bool DecimalNumber(std::string_view s, double lo, double hi, double& out) {
    // Without a point, find gives npos and the whole string is the whole part. With two points, as
    // in "1.2.3", the fraction is "2.3" and fails the digit test.
    const size_t point = s.find('.');
    const std::string_view whole = s.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : s.substr(point + 1);
    auto digits = [](std::string_view p) { return std::all_of(p.begin(), p.end(), [](char c) { return c >= '0' && c <= '9'; }); };
    // A whole part is required, so ".5" is refused. An empty fraction passes here, which lets "3"
    // through; the next test catches "3.".
    if (whole.empty() || whole.size() > 12 || !digits(whole) || !digits(fraction)) return false;
    if (point != std::string_view::npos && fraction.empty()) return false;
    // This writes to out before the range is tested, and the rows below pass the option's own
    // field: a refused number can stay in it beside the error.
    const auto r = engine::stdx::FromChars(s.data(), s.data() + s.size(), out, std::chars_format::fixed);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && out >= lo && out <= hi;
}

constexpr double kMaxSeconds = 10'000'000;  // about 115 days: frame counts stay far inside 64 bits
constexpr double kMaxShotAt = 86'400;
constexpr uint64_t kMinWidth = 90, kMinHeight = 160, kMaxSide = 8192;

// What an option is for. A tool does one job on the save and exits; at most one tool per line,
// and options that only matter while the game runs are refused beside one.
enum class Group { Any, Run, Tool };

// The parser looks rows up by name and takes a following argument only when value is not empty; a
// flag's apply gets an empty string. apply is a plain function pointer, so its lambda can capture
// nothing and reaches the options through o.
struct Option {
    std::string_view name;
    std::string_view value;  // the value's name in the usage ("DIR"); empty for a flag
    Group group;
    std::string_view help;
    // Reads the value into the options; returns what is wrong with it, or nothing.
    std::string (*apply)(CommandLine& o, const std::string& v);
};

// The refusal for a value that was given but does not fit, quoting it back to the user.
std::string Wants(std::string_view name, std::string_view what, const std::string& v) {
    return "daycare: " + std::string(name) + " wants " + std::string(what) + ", not \"" + v + "\"";
}

// The rows' order is the order of the help text. What apply returns becomes the whole error
// message, so it has to carry the "daycare: " prefix itself.
const Option kOptions[] = {
    {"--headless", "", Group::Any, "no window, a simulated clock at 60 frames per second",
     [](CommandLine& o, const std::string&) { o.headless = true; return std::string(); }},
    {"--data-dir", "DIR", Group::Any, "the folder of the save",
     [](CommandLine& o, const std::string& v) {
         // An empty argument can arrive from a quoted shell variable that is not set. Let through,
         // it would look like no option at all and pick the default folder.
         if (v.empty()) return std::string("daycare: --data-dir needs a folder");
         o.dataDir = v;
         return std::string();
     }},
    {"--seed", "N", Group::Run, "seed of the random source, a whole number 0 to 18446744073709551615",
     [](CommandLine& o, const std::string& v) {
         // The seed stays unset unless a good number was read, because main.cpp tells "no seed"
         // from a seed of 0 and takes one from the clock for the former.
         uint64_t s = 0;
         if (!WholeNumber(v, 0, UINT64_MAX, s)) return Wants("--seed", "a whole number from 0 to 18446744073709551615", v);
         o.seed = s;
         return std::string();
     }},
    {"--seconds", "S", Group::Run, "stop after S seconds (above 0, up to 10000000, decimals allowed), as quitting would",
     [](CommandLine& o, const std::string& v) {
         // Without the option the game runs until quit; a limit of 0 would be that in disguise.
         if (!DecimalNumber(v, 0, kMaxSeconds, o.seconds) || o.seconds <= 0)
             return Wants("--seconds", "a number of seconds above 0, up to 10000000 (leave it out to play until quit)", v);
         return std::string();
     }},
    {"--narrate", "", Group::Run, "print what the screen says",
     [](CommandLine& o, const std::string&) { o.narrate = true; return std::string(); }},
    {"--window", "WxH", Group::Run, "window size, 90x160 to 8192x8192",
     [](CommandLine& o, const std::string& v) {
         // The split is at the first x: "540x960" gives 540 and 960, while "540x960x2" leaves
         // "960x2" as the height, which is refused.
         const size_t x = v.find('x');
         uint64_t w = 0, h = 0;
         // Without an x the test ends here, before x + 1 could wrap to 0 and read the whole string
         // as a height.
         if (x == std::string::npos || !WholeNumber(std::string_view(v).substr(0, x), kMinWidth, kMaxSide, w) ||
             !WholeNumber(std::string_view(v).substr(x + 1), kMinHeight, kMaxSide, h))
             return Wants("--window", "WIDTHxHEIGHT from 90x160 to 8192x8192 (e.g. 540x960)", v);
         // Both sides are at most 8192, so they fit an int, and neither is stored unless both are
         // good.
         o.width = int(w);
         o.height = int(h);
         return std::string();
     }},
    {"--screenshot", "FILE", Group::Run, "run until --at, write the frame as PNG, exit",
     [](CommandLine& o, const std::string& v) {
         if (v.empty()) return std::string("daycare: --screenshot needs a file name");
         o.screenshot = v;
         return std::string();
     }},
    {"--at", "S", Group::Run, "when --screenshot takes its picture (0 to 86400 seconds; default 3)",
     [](CommandLine& o, const std::string& v) {
         // Unlike --seconds, 0 is a valid time here.
         if (!DecimalNumber(v, 0, kMaxShotAt, o.screenshotAt)) return Wants("--at", "a number of seconds from 0 to 86400", v);
         return std::string();
     }},
    {"--first-frame", "", Group::Run, "present the game's first frame and exit (start-up timing)",
     [](CommandLine& o, const std::string&) { o.firstFrame = true; return std::string(); }},
    {"--deployment", "FILE", Group::Run, "lay the JSON settings of FILE over assets/deployment.json",
     [](CommandLine& o, const std::string& v) {
         if (v.empty()) return std::string("daycare: --deployment needs a file name");
         o.deployment = v;
         return std::string();
     }},
    {"--autoplay", "", Group::Run, "the built-in player plays whole days by touch",
     [](CommandLine& o, const std::string&) { o.autoplay = true; return std::string(); }},
    {"--days", "N", Group::Run, "with --autoplay: stop after N completed days (1 to 1000000; default 1)",
     [](CommandLine& o, const std::string& v) {
         uint64_t n = 0;
         if (!WholeNumber(v, 1, 1'000'000, n)) return Wants("--days", "a whole number of days from 1 to 1000000", v);
         o.days = int(n);
         return std::string();
     }},
    {"--skill", "S", Group::Run, "with --autoplay: perfect, average, poor or random (default perfect)",
     [](CommandLine& o, const std::string& v) {
         // main.cpp turns a word it does not know into perfect play, so a wrong word has to be
         // stopped here and a new one added in both places.
         if (v != "perfect" && v != "average" && v != "poor" && v != "random")
             return Wants("--skill", "perfect, average, poor or random", v);
         o.skill = v;
         return std::string();
     }},
    {"--take", "T", Group::Run, "with --autoplay: 1x, 3x or random for level-up and welcome-back pay (default 1x)",
     [](CommandLine& o, const std::string& v) {
         // Here too main.cpp falls back silently, to 1x.
         if (v != "1x" && v != "3x" && v != "random") return Wants("--take", "1x, 3x or random", v);
         o.take = v;
         return std::string();
     }},
    {"--buy", "", Group::Run, "with --autoplay: buy every upgrade the day's pay affords, idle first",
     [](CommandLine& o, const std::string&) { o.buy = true; return std::string(); }},
    {"--monkey", "N", Group::Run, "throw N random touches, drags, pinches and keys at the game, then quit (1 to 100000000)",
     [](CommandLine& o, const std::string& v) {
         uint64_t n = 0;
         if (!WholeNumber(v, 1, 100'000'000, n)) return Wants("--monkey", "a whole number of events from 1 to 100000000", v);
         // main.cpp adds the monkey only for a count above 0; the lower bound of 1 makes sure the
         // option has an effect when given.
         o.monkey = (long long)n;
         return std::string();
     }},
    {"--dump-save", "", Group::Tool, "print every saved key and exit",
     [](CommandLine& o, const std::string&) { o.dumpSave = true; return std::string(); }},
    {"--import-save", "FILE", Group::Tool, "replace the whole save with FILE (the --dump-save form)",
     [](CommandLine& o, const std::string& v) {
         // main.cpp runs this tool when the string is not empty, so an empty name let through
         // would start the game instead. The same goes for --restore-backup.
         if (v.empty()) return std::string("daycare: --import-save needs a file name");
         o.importSave = v;
         return std::string();
     }},
    {"--backups", "", Group::Tool, "list the save's backups, oldest first",
     [](CommandLine& o, const std::string&) { o.backups = true; return std::string(); }},
    {"--restore-backup", "NAME", Group::Tool, "make the backup NAME the save (the current save is backed up first)",
     [](CommandLine& o, const std::string& v) {
         if (v.empty()) return std::string("daycare: --restore-backup needs a backup name (see --backups)");
         o.restoreBackup = v;
         return std::string();
     }},
    {"--version", "", Group::Tool, "print the version and exit",
     [](CommandLine& o, const std::string&) { o.version = true; return std::string(); }},
    {"--help", "", Group::Tool, "print this help and exit",
     [](CommandLine& o, const std::string&) { o.help = true; return std::string(); }},
};

// Pairs that contradict each other, beyond "one tool at a time", with the reason.
struct Conflict {
    // The test works the same with a and b swapped; only the message follows their order. why ends
    // up in brackets after it.
    std::string_view a, b, why;
};
// Tools need no rows here, since their group already keeps them apart from each other and from the
// Run options.
const Conflict kConflicts[] = {
    {"--headless", "--screenshot", "a screenshot needs the window"},
    {"--headless", "--first-frame", "the first frame is the window's"},
    {"--screenshot", "--first-frame", "each stops at its own frame; give one"},
    {"--monkey", "--autoplay", "one of them plays at a time"},
};

// Options that mean nothing without another one.
struct Needs {
    // The test asks whether the options were given, not what they hold: "--days 1" without
    // --autoplay is refused even though 1 is the default.
    std::string_view option, needed;
};
const Needs kNeeds[] = {
    {"--at", "--screenshot"},
    {"--days", "--autoplay"},
    {"--skill", "--autoplay"},
    {"--take", "--autoplay"},
    {"--buy", "--autoplay"},
};

// The short form becomes the table's name here, so "-h --help" counts as the same option given
// twice. The pointer leads into kOptions and stays valid; null means an unknown name.
const Option* Find(std::string_view name) {
    if (name == "-h") name = "--help";
    for (const Option& o : kOptions)
        if (o.name == name) return &o;
    return nullptr;
}

} // namespace

// Names are compared in the table's spelling: ask for "--help", even if the user typed -h.
bool CommandLine::Given(const std::string& name) const { return std::find(given.begin(), given.end(), name) != given.end(); }

std::string UsageText() {
    std::string text = "usage: daycare [options]\n";
    for (const Option& o : kOptions) {
        std::string left("  ");
        left += o.name;
        if (!o.value.empty()) (left += ' ') += o.value;
        // The help starts at column 26, or two blanks after a left part longer than 24 characters.
        // "  --headless" has 12 and gets 14 blanks.
        left.resize(std::max<size_t>(left.size() + 2, 26), ' ');
        text += left + std::string(o.help) + "\n";
    }
    return text;
}

// args must not hold the program's name. An empty list is good and gives the defaults.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    CommandLine& o = r.options;
    for (size_t i = 0; i < args.size(); ++i) {
        // The whole argument is compared, so a form like "--seed=5" is unknown; a value has to be
        // an argument of its own.
        const Option* option = Find(args[i]);
        if (!option) {
            r.error = "daycare: unknown argument \"" + args[i] + "\"";
            return r;
        }
        const std::string name(option->name);
        if (o.Given(name)) {
            r.error = "daycare: " + name + " is given twice";
            return r;
        }
        std::string value;
        if (!option->value.empty()) {
            if (i + 1 >= args.size()) {
                r.error = "daycare: " + name + " needs a value (" + std::string(option->value) + ")";
                return r;
            }
            // The next argument is the value whatever it looks like, even with leading dashes.
            // Stepping i past it keeps the loop from reading it as an option.
            value = args[++i];
        }
        if (std::string what = option->apply(o, value); !what.empty()) {
            r.error = std::move(what);
            return r;
        }
        // The name is recorded only once its value was accepted; the checks below rely on this
        // list alone.
        o.given.push_back(name);
    }

    const Option* tool = nullptr;
    for (const std::string& name : o.given) {
        // Find cannot fail here, as the recorded names come from the table.
        const Option* option = Find(name);
        if (option->group != Group::Tool) continue;
        if (tool) {
            r.error = "daycare: " + std::string(tool->name) + " and " + name + " cannot be used together; give one";
            return r;
        }
        tool = option;
    }
    if (tool) {
        // Options of Group::Any, such as --data-dir, may stand beside a tool. This runs before
        // kNeeds, so "--backups --days 3" is told that --days has no effect with --backups, not
        // that --autoplay is lacking.
        for (const std::string& name : o.given) {
            if (Find(name)->group == Group::Run) {
                r.error = "daycare: " + name + " has no effect with " + std::string(tool->name) + ", which only works on the save";
                return r;
            }
        }
    }
    // Conflicts come before needs: a line with both --monkey and --autoplay is refused for that
    // pair first.
    for (const Conflict& c : kConflicts) {
        if (o.Given(std::string(c.a)) && o.Given(std::string(c.b))) {
            r.error = "daycare: " + std::string(c.a) + " and " + std::string(c.b) + " cannot be used together (" +
                      std::string(c.why) + ")";
            return r;
        }
    }
    for (const Needs& n : kNeeds) {
        if (o.Given(std::string(n.option)) && !o.Given(std::string(n.needed))) {
            r.error = "daycare: " + std::string(n.option) + " only works with " + std::string(n.needed);
            return r;
        }
    }
    return r;
}
