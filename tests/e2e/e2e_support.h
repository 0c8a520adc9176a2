#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace E2eTest {

std::string ReadText(const std::string& file);

// One record of a trace file (JSON lines): its frame, type and main text (a scene's name, an
// event's id, a log line's text); level only for log records.
struct TraceRecord {
    long long frame = 0;
    std::string type;
    std::string text;
    std::string level;
};
std::vector<TraceRecord> ReadTrace(const std::string& file);
// ReadTrace read once a program: the checks of one run share it.
const std::vector<TraceRecord>& SharedTrace(const std::string& file);

// The records between the n-th load of a scene and the next scene load.
std::vector<TraceRecord> SceneVisit(const std::vector<TraceRecord>& trace, const std::string& scene, int n);
// Event ids of records, optionally only those starting with prefix.
std::vector<std::string> Events(const std::vector<TraceRecord>& records, const std::string& prefix = "");
// How often id stands among the events.
long Count(const std::vector<std::string>& events, const std::string& id);

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// A screenshot as RGB rows from the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
    bool Load(const std::string& file);
    // The canvas the places are given on: the scenes' 1920 x 1080, or 1080 x 1920 for a scene laid
    // out for portrait screens, shot on one.
    float canvasWidth = 1920, canvasHeight = 1080;
    // The mean colour of a square of about 12 units around a point given in canvas units: the
    // canvas around the screen's centre, y up, as the scene files place objects. A wider or taller
    // screen shows more canvas; edgeX / edgeY (-1, 0, 1) name the edge an object keeps to, which
    // moves out with it.
    Rgb MeanAtCanvas(float x, float y, int edgeX = 0, int edgeY = 0) const;
    // Distinct colours on a coarse grid of the picture, each channel reduced to 16 steps.
    int CoarseColourCount() const;
    // The largest share of the grid points that have one colour.
    double LargestColourShare() const;
};

// "#rrggbb"
Rgb Hex(const std::string& text);
std::string ToHex(Rgb c);
int Distance(Rgb a, Rgb b);

// A place of a screenshot in canvas units and the colour the object there shows.
struct ColourSample {
    const char* what;
    float x, y;
    const char* colour;
    // The screen edge the object keeps to, as MeanAtCanvas takes it.
    int edgeX = 0, edgeY = 0;
};
// Expects the picture to show each sample's colour at its place, give or take a little.
void ExpectColours(const Picture& p, const std::vector<ColourSample>& samples);

} // namespace E2eTest
