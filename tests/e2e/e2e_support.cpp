/*
 * Turns what a run of the game leaves on disk into values the tests can compare. Trace files are
 * read as text, parsed into records, cut down to one scene visit and then to event ids.
 * Screenshots are decoded into RGB bytes, which are sampled at canvas points or reduced to a
 * coarse colour histogram. A Picture must be loaded, and its canvas size changed if the scene is
 * portrait, before colours are sampled.
 */
#include "e2e/e2e_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <png.h>
#include <sstream>

namespace E2eTest {

// A file that can't be opened reads as empty text, so callers can't tell it from an empty one.
std::string ReadText(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::vector<TraceRecord> ReadTrace(const std::string& file) {
    std::vector<TraceRecord> out;
    std::istringstream in(ReadText(file));
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        // With exceptions off, a line that doesn't parse comes back as a discarded value, which is
        // no object. A last line cut short is therefore skipped.
        if (!j.is_object()) continue;
        TraceRecord r;
        r.frame = j.value("frame", 0LL);
        r.type = j.value("type", "");
        if (r.type == "scene")
            r.text = j.value("name", "");
        else if (r.type == "event")
            r.text = j.value("id", "");
        else if (r.type == "log")
            r.text = j.value("text", "");
        else if (r.type == "pointer")
            r.text = j.value("event", "") + " " + j.value("target", "");
        r.level = j.value("level", "");
        out.push_back(std::move(r));
    }
    return out;
}

std::vector<TraceRecord> SceneVisit(const std::vector<TraceRecord>& trace, const std::string& scene, int n) {
    std::vector<TraceRecord> out;
    int seen = 0;
    bool inside = false;
    for (const TraceRecord& r : trace) {
        if (r.type == "scene") {
            if (inside) break;
            // n counts from 0, and seen grows only on a matching name. For lobby, aisle_fruit,
            // lobby with n = 1, the first lobby only raises seen to 1 and the second opens the
            // visit.
            if (r.text == scene && seen++ == n) inside = true;
            continue;
        }
        if (inside) out.push_back(r);
    }
    return out;
}

const std::vector<TraceRecord>& SharedTrace(const std::string& file) {
    static std::map<std::string, std::vector<TraceRecord>> traces;
    auto found = traces.find(file);
    // Map nodes stay put when other files are added, so references handed out earlier remain
    // valid.
    if (found == traces.end()) found = traces.emplace(file, ReadTrace(file)).first;
    return found->second;
}

std::vector<std::string> Events(const std::vector<TraceRecord>& records, const std::string& prefix) {
    std::vector<std::string> out;
    for (const TraceRecord& r : records)
        if (r.type == "event" && r.text.rfind(prefix, 0) == 0) out.push_back(r.text);
    return out;
}

long Count(const std::vector<std::string>& events, const std::string& id) {
    return std::count(events.begin(), events.end(), id);
}

bool Picture::Load(const std::string& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return false;
    // The format must be set before PNG_IMAGE_SIZE, which derives the buffer size from it: three
    // bytes a pixel here.
    image.format = PNG_FORMAT_RGB;
    rgb.assign(PNG_IMAGE_SIZE(image), 0);
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return true;
}

Rgb Picture::MeanAtCanvas(float x, float y, int edgeX, int edgeY) const {
    // The scenes' canvas scalers expand: the whole canvas fits, the longer side shows more.
    const float factor =
        std::min(static_cast<float>(width) / canvasWidth, static_cast<float>(height) / canvasHeight);
    // About 12 canvas units across at any size.
    const int half = std::max(1, static_cast<int>(6 * factor + 0.5f));
    // At 2560 x 1080 the factor is 1 and 640 extra units show, so edgeX = 1 moves x = 850 out by
    // 320 to 1170, pixel column 2450.
    x += edgeX * (width / factor - canvasWidth) / 2;
    y += edgeY * (height / factor - canvasHeight) / 2;
    const int cx = static_cast<int>(width / 2.0f + x * factor + 0.5f);
    const int cy = static_cast<int>(height / 2.0f - y * factor + 0.5f);
    long sum[3] = {0, 0, 0};
    int n = 0;
    for (int py = cy - half; py <= cy + half; ++py) {
        for (int px = cx - half; px <= cx + half; ++px) {
            if (px < 0 || py < 0 || px >= width || py >= height) continue;
            const std::uint8_t* p = &rgb[(static_cast<size_t>(py) * width + px) * 3];
            for (int c = 0; c < 3; ++c)
                sum[c] += p[c];
            ++n;
        }
    }
    // No pixel lay inside the picture. -255 is at least 255 away from every real colour, so a
    // comparison can't pass by accident.
    if (n == 0) return {-255, -255, -255};
    return {static_cast<int>(sum[0] / n), static_cast<int>(sum[1] / n), static_cast<int>(sum[2] / n)};
}

namespace {
std::map<int, int> CoarseHistogram(const Picture& p, int& points) {
    std::map<int, int> counts;
    points = 0;
    for (int y = 0; y < p.height; y += 8) {
        for (int x = 0; x < p.width; x += 8) {
            const std::uint8_t* c = &p.rgb[(static_cast<size_t>(y) * p.width + x) * 3];
            // Keeps the top four bits of each channel in a 12-bit key: #43a047 becomes 0x4a4.
            ++counts[(c[0] >> 4) << 8 | (c[1] >> 4) << 4 | (c[2] >> 4)];
            ++points;
        }
    }
    return counts;
}
} // namespace

int Picture::CoarseColourCount() const {
    int points = 0;
    return static_cast<int>(CoarseHistogram(*this, points).size());
}

double Picture::LargestColourShare() const {
    int points = 0;
    int largest = 0;
    for (const auto& [colour, count] : CoarseHistogram(*this, points))
        largest = std::max(largest, count);
    // An empty picture counts as wholly one colour, so it fails an upper limit on the share.
    return points ? static_cast<double>(largest) / points : 1.0;
}

Rgb Hex(const std::string& text) {
    unsigned v = static_cast<unsigned>(std::strtoul(text.c_str() + (text[0] == '#' ? 1 : 0), nullptr, 16));
    return {static_cast<int>(v >> 16 & 0xff), static_cast<int>(v >> 8 & 0xff), static_cast<int>(v & 0xff)};
}

std::string ToHex(Rgb c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c.r & 0xff, c.g & 0xff, c.b & 0xff);
    return buf;
}

int Distance(Rgb a, Rgb b) {
    // The widest channel gap, not a sum: #43a047 and #4caf50 differ by 9, 15 and 9, giving 15.
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

void ExpectColours(const Picture& p, const std::vector<ColourSample>& samples) {
    for (const ColourSample& s : samples) {
        const Rgb seen = p.MeanAtCanvas(s.x, s.y, s.edgeX, s.edgeY);
        EXPECT_LE(Distance(seen, Hex(s.colour)), 24)
            << s.what << " at (" << s.x << ", " << s.y << ") is " << ToHex(seen) << ", not " << s.colour;
    }
}

} // namespace E2eTest
