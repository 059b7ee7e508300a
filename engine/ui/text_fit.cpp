#include "engine/ui/text_fit.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

// No glyph of the UI font is narrower than this share of its size (the narrowest, "i" and the
// apostrophe, are about 0.27), so a line shows at most width / (0.2 x size) code points.
constexpr float kNarrowestGlyph = 0.2f;
// However large the rectangle, no label shows more than this.
constexpr size_t kMostCodePoints = 4096;

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

int Floor(int pixelSize) { return std::max(1, int(std::lround(float(pixelSize) * kTextShrinkFloor))); }

int LinesThatFit(const TextBox& box, TextMeasurer& m, int size) {
    if (!box.wrap) return 1;
    const float first = m.LineHeight(size);
    const float skip = std::max(1.0f, m.LineSkip(size));
    if (box.height <= first) return 1;
    return 1 + int((box.height - first) / skip);
}

std::string OneLine(std::string_view text) {
    std::string line(text);
    std::replace(line.begin(), line.end(), '\n', ' ');
    std::replace(line.begin(), line.end(), '\r', ' ');
    return line;
}

struct Laid {
    std::vector<std::string> lines;
    size_t stop = std::string_view::npos;  // where the text no longer fitted; npos: all placed
};

// Greedy word wrap into at most maxLines lines of `width`; runs of spaces are one break and a
// word is never split. Stops at the first word that fits on no line.
Laid LayOut(std::string_view text, float width, int size, int maxLines, TextMeasurer& m) {
    Laid laid;
    size_t pos = 0;
    while (true) {
        const size_t end = std::min(text.find('\n', pos), text.size());
        const std::string_view para = text.substr(pos, end - pos);
        std::string line;
        size_t i = 0;
        while (i < para.size()) {
            size_t j = i;
            while (j < para.size() && (para[j] == ' ' || para[j] == '\r')) ++j;
            if (j == para.size()) break;
            const size_t k = std::min(para.find(' ', j), para.size());
            const std::string_view word = para.substr(j, k - j);
            std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
            if (m.LineWidth(candidate, size) <= width) {
                line = std::move(candidate);
                i = k;
                continue;
            }
            if (line.empty() || int(laid.lines.size()) + 1 >= maxLines) {
                if (!line.empty()) laid.lines.push_back(std::move(line));
                laid.stop = pos + j;
                return laid;
            }
            laid.lines.push_back(std::move(line));
            line.clear();
            i = j;  // the word again, on a line of its own
        }
        laid.lines.push_back(std::move(line));
        if (end >= text.size() || end + 1 == text.size()) return laid;  // a last newline opens nothing
        if (int(laid.lines.size()) >= maxLines) {
            laid.stop = end + 1;
            return laid;
        }
        pos = end + 1;
    }
}

// The longest start of `line` that fits with the ellipsis after it (the ellipsis alone when
// nothing does). Bisects over code points: a few measurements, whatever the length.
std::string Ellipsize(std::string_view line, float width, int size, TextMeasurer& m) {
    std::vector<size_t> ends;  // byte length of each prefix of whole code points
    ends.reserve(line.size() + 1);
    for (size_t i = 0; i <= line.size(); ++i)
        if (i == line.size() || !IsContinuation(static_cast<unsigned char>(line[i]))) ends.push_back(i);
    auto with = [&](size_t count) {
        std::string_view start = line.substr(0, ends[count]);
        while (!start.empty() && start.back() == ' ') start.remove_suffix(1);
        return std::string(start) + std::string(kEllipsis);
    };
    size_t lo = 0, hi = ends.size() - 1;  // lo always fits (or is the bare ellipsis)
    while (lo < hi) {
        const size_t mid = (lo + hi + 1) / 2;
        if (m.LineWidth(with(mid), size) <= width) lo = mid;
        else hi = mid - 1;
    }
    return with(lo);
}

std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i) out += '\n';
        out += lines[i];
    }
    return out;
}

} // namespace

std::string_view Utf8Prefix(std::string_view text, size_t codePoints) {
    size_t i = 0, seen = 0;
    while (i < text.size()) {
        if (!IsContinuation(static_cast<unsigned char>(text[i]))) {
            if (seen == codePoints) break;
            ++seen;
        }
        ++i;
    }
    return text.substr(0, i);
}

FittedText FitText(std::string_view text, const TextBox& box, TextMeasurer& m) {
    FittedText out;
    const int full = std::max(1, box.pixelSize);
    const int floor = std::min(full, Floor(full));
    out.pixelSize = full;
    if (text.empty()) return out;

    // Only what the rectangle could show at the floor size is ever looked at.
    const int floorLines = LinesThatFit(box, m, floor);
    const size_t perLine = size_t(std::ceil(std::max(0.0f, box.width) / (kNarrowestGlyph * float(floor)))) + 1;
    const size_t cap = std::min(kMostCodePoints, size_t(floorLines) * (perLine + 1));
    const std::string_view shown = Utf8Prefix(text, cap);
    const bool truncated = shown.size() < text.size();
    const std::string single = box.wrap ? std::string() : OneLine(shown);

    auto fits = [&](int size, Laid* keep) {
        if (!box.wrap) return m.LineWidth(single, size) <= box.width && m.LineHeight(size) <= box.height;
        const int maxLines = LinesThatFit(box, m, size);
        Laid laid = LayOut(shown, box.width, size, maxLines, m);
        const bool ok = laid.stop == std::string_view::npos && int(laid.lines.size()) <= maxLines;
        if (ok && keep) *keep = std::move(laid);
        return ok;
    };

    if (!truncated) {
        Laid laid;
        // The common case first: it fits as it is. Otherwise the largest size that fits.
        int best = 0;
        if (fits(full, &laid)) {
            best = full;
        } else {
            int lo = floor, hi = full - 1;
            while (lo <= hi) {
                const int mid = (lo + hi) / 2;
                if (fits(mid, nullptr)) {
                    best = mid;
                    lo = mid + 1;
                } else {
                    hi = mid - 1;
                }
            }
            if (best) fits(best, &laid);
        }
        if (best) {
            out.pixelSize = best;
            out.text = box.wrap ? Join(laid.lines) : single;
            return out;
        }
    }

    // Too long even at the floor: cut it there.
    out.pixelSize = floor;
    out.cut = true;
    if (!box.wrap) {
        out.text = Ellipsize(single, box.width, floor, m);
        return out;
    }
    Laid laid = LayOut(shown, box.width, floor, floorLines, m);
    std::vector<std::string>& lines = laid.lines;
    if (laid.stop != std::string_view::npos) {
        const std::string rest = OneLine(shown.substr(laid.stop));
        if (int(lines.size()) < floorLines) lines.push_back(rest);
        else lines.back() += " " + rest;
    }
    if (lines.empty()) lines.emplace_back();
    lines.back() = Ellipsize(lines.back(), box.width, floor, m);
    out.text = Join(lines);
    return out;
}

} // namespace engine
