/*
 * Checks the way a screen picture takes to disk: RGB pixels are encoded as PNG, carried as Base64
 * text and written under a plain file name into a game folder inside the user's pictures folder.
 * The codecs are tried alone first, then saving, then whole captures run as routines on a script.
 * Saving and capturing work under a temporary HOME, so the real pictures folder is not touched.
 * Captures read their pixels from a reader that the fixture installs and has to take away again,
 * since it refers to the fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "native/CAndroidCamera.h"
#include "native/CIosCamera.h"
#include "platform/Base64.h"
#include "platform/DesktopCamera.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Png.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/ScreenReader.h"
#include "platform/Script.h"
#include "support/files_support.h"

using namespace Platform;
namespace fs = std::filesystem;

namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// A small picture: every pixel a different colour, so a lost row or column shows.
std::vector<std::uint8_t> Gradient(int width, int height) {
    std::vector<std::uint8_t> rgb;
    // Row by row, three bytes a pixel. At width 37 the red value wraps (column 13 gives 260,
    // stored as 4) but would repeat only after 64 columns, so the pixels of a row still differ.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            rgb.insert(rgb.end(), {static_cast<std::uint8_t>(x * 20), static_cast<std::uint8_t>(y * 30), 7});
    return rgb;
}

TEST(Base64, RoundTripsAndRefusesWhatIsNotStandardText) {
    // Lengths 0 to 4 and 7 meet every remainder of three bytes, and so zero, one and two padding
    // signs. The last text is built with its length because it begins with a zero byte.
    for (const std::string& text :
         std::vector<std::string>{"", "a", "ab", "abc", "abcd", std::string("\0\xff\x10 png", 7)}) {
        std::string encoded = Base64::Encode(Bytes(text));
        EXPECT_EQ(encoded.size() % 4, 0u);
        auto decoded = Base64::Decode(encoded);
        ASSERT_TRUE(decoded) << encoded;
        EXPECT_EQ(*decoded, Bytes(text));
    }
    EXPECT_EQ(Base64::Encode(Bytes("Larkmoor")), "TGFya21vb3I=");
    // Refused in turn: missing padding, a space, padding in the middle, too much padding, a line
    // break, a sign of the URL alphabet and padding alone.
    for (std::string bad : {"TGFya21vb3I", "TGFy a21vb3I=", "TGF=a21vb3I=", "TGFya21vb3I==", "TGFy\na21vb3I=",
                            "TGFya21vb3-=", "===="}) {
        EXPECT_FALSE(Base64::Decode(bad)) << bad;
    }
}

TEST(Png, EncodedFramesCheckOutAndDamagedFilesDoNot) {
    auto png = Png::EncodeRgb(Gradient(8, 6), 8, 6);
    int width = 0, height = 0;
    ASSERT_TRUE(Png::Check(png, width, height));
    EXPECT_EQ(width, 8);
    EXPECT_EQ(height, 6);

    auto cut = png;
    // A PNG ends with a 12-byte closing chunk, so taking 20 bytes off also cuts into the chunk
    // before it.
    cut.resize(png.size() - 20);
    auto noSignature = png;
    noSignature[1] = 'Q';
    for (const auto& bad : {cut, noSignature, Bytes("GIF89a......"), std::vector<std::uint8_t>{}})
        EXPECT_FALSE(Png::Check(bad, width, height));
    // There are 48 pixels, and 9 x 6 needs 54.
    EXPECT_TRUE(Png::EncodeRgb(Gradient(8, 6), 9, 6).empty()) << "fewer pixels than the size needs";
}

TEST(Png, EitherCompressionGivesBackThePixelsWritten) {
    // Odd sizes, so that rows do not line up with any filter or block size.
    for (auto [width, height] : {std::pair{8, 6}, std::pair{37, 5}, std::pair{1, 1}}) {
        std::vector<std::uint8_t> rgb = Gradient(width, height);
        for (auto compression : {Png::Compression::Small, Png::Compression::Fast}) {
            auto decoded = Png::Decode(Png::EncodeRgb(rgb, width, height, compression));
            ASSERT_TRUE(decoded) << width << "x" << height;
            ASSERT_EQ(decoded->width, width);
            ASSERT_EQ(decoded->height, height);
            // i counts pixels: three bytes each on the way in, four on the way out, where decoding
            // adds a full alpha.
            for (size_t i = 0; i < rgb.size() / 3; ++i) {
                ASSERT_EQ(decoded->rgba[i * 4], rgb[i * 3]) << i;
                ASSERT_EQ(decoded->rgba[i * 4 + 1], rgb[i * 3 + 1]) << i;
                ASSERT_EQ(decoded->rgba[i * 4 + 2], rgb[i * 3 + 2]) << i;
                ASSERT_EQ(decoded->rgba[i * 4 + 3], 255) << i;
            }
        }
    }
}

// A home of its own with a user-dirs file that names the pictures folder.
struct Camera : ::testing::Test {
    // The members are initialised in this order: home has to exist before the paths built from it,
    // and the old variables are read before SetUp changes them.
    TestSupport::TempFolder home{"camera"};
    std::string pictures = home.File("My Pictures");
    std::string saved = home.File("My Pictures/Larkmoor Supermarket");
    // getenv gives null for an unset variable, and a std::string cannot be built from null.
    std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    std::string oldConfig = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
    std::string png = Base64::Encode(Png::EncodeRgb(Gradient(8, 6), 8, 6));

    void SetUp() override {
        setenv("HOME", home.path.c_str(), 1);
        // Left set, this variable could send the lookup to a configuration folder outside the
        // temporary home.
        unsetenv("XDG_CONFIG_HOME");
        fs::create_directories(home.File(".config"));
        TestSupport::WriteText(home.File(".config/user-dirs.dirs"),
                               "# written by xdg-user-dirs-update\nXDG_PICTURES_DIR=\"$HOME/My Pictures\"\n");
    }
    void TearDown() override {
        setenv("HOME", oldHome.c_str(), 1);
        if (oldConfig.empty())
            unsetenv("XDG_CONFIG_HOME");
        else
            setenv("XDG_CONFIG_HOME", oldConfig.c_str(), 1);
    }
    std::vector<std::string> SavedFiles() const {
        // The folder may not exist yet, which counts as no files. Directory order is unspecified,
        // hence the sort.
        std::vector<std::string> names;
        if (fs::is_directory(saved))
            for (const auto& e : fs::directory_iterator(saved))
                names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(Camera, PicturesFolderFollowsTheUserDirsElseHomePictures) {
    EXPECT_EQ(DesktopCamera::PicturesFolder(), pictures);
    TestSupport::WriteText(home.File(".config/user-dirs.dirs"), "XDG_PICTURES_DIR=\"/srv/pictures\"\n");
    EXPECT_EQ(DesktopCamera::PicturesFolder(), "/srv/pictures");
    // A relative path is not accepted, and the answer is the same as with no file at all.
    TestSupport::WriteText(home.File(".config/user-dirs.dirs"), "XDG_PICTURES_DIR=\"relative/pictures\"\n");
    EXPECT_EQ(DesktopCamera::PicturesFolder(), home.File("Pictures"));
    fs::remove(home.File(".config/user-dirs.dirs"));
    EXPECT_EQ(DesktopCamera::PicturesFolder(), home.File("Pictures"));
}

TEST_F(Camera, SavesAPlainNameIntoTheGameFolderAndRefusesEverythingElse) {
    LogCapture log;
    std::string path = DesktopCamera::SaveScreenshot(AndroidBridge::CurrentActivity(), png, "shot.png");
    EXPECT_EQ(path, saved + "/shot.png");
    EXPECT_EQ(SavedFiles(), std::vector<std::string>{"shot.png"});
    auto written = Files::ReadAllBytes(path);
    EXPECT_TRUE(written && *written == *Base64::Decode(png));

    struct Case {
        std::string picture;
        std::string name;
        std::string logged;
    };
    // A name with a line break is logged with \x0a in its place, so the message stays on one line.
    // The last picture is proper Base64 and gets as far as the PNG check.
    const Case refused[] = {
        {png, "../shot.png", "not a plain file name"},
        {png, "a/shot.png", "not a plain file name"},
        {png, "/tmp/shot.png", "not a plain file name"},
        {png, "a\\shot.png", "not a plain file name"},
        {png, "..", "not a plain file name"},
        {png, "", "not a plain file name"},
        {png, "shot\n.png", "\"shot\\x0a.png\""},
        {"not base64!", "bad.png", "not Base64 text"},
        {Base64::Encode(Bytes("GIF89a not a png")), "bad.png", "is not a PNG"},
    };
    for (const auto& c : refused) {
        // Cleared so that the count of one warning below belongs to this case alone.
        log.Clear();
        EXPECT_TRUE(DesktopCamera::SaveScreenshot({}, c.picture, c.name).empty()) << c.name;
        EXPECT_TRUE(log.Contains(c.logged)) << c.name;
        EXPECT_EQ(log.Count(LogLevel::Warning), 1) << c.name;
    }
    EXPECT_EQ(SavedFiles(), std::vector<std::string>{"shot.png"});
    EXPECT_FALSE(fs::exists(home.File("shot.png")));
}

TEST_F(Camera, AnUnwritablePicturesFolderIsAWarning) {
    // A folder cannot be created where a regular file already has the name.
    TestSupport::WriteText(pictures, "a file where the folder should be");
    LogCapture log;
    EXPECT_TRUE(DesktopCamera::SaveScreenshot({}, png, "shot.png").empty());
    EXPECT_TRUE(log.Contains("cannot create the pictures folder"));
}

// Carries no behaviour; it is there so that routines have a script to run on.
struct Host : Script {};

struct CaptureRun : Camera {
    Runtime rt{RuntimeOptions{"", {8, 6}}};
    Host* host = nullptr;
    int reads = 0;
    void SetUp() override {
        Camera::SetUp();
        host = &SceneObject::Create("Host")->AddComponent<Host>();
        ScreenReader::Set([this](std::vector<std::uint8_t>& rgb, int& width, int& height) {
            ++reads;
            rgb = Gradient(8, 6);
            width = 8;
            height = 6;
            return true;
        });
    }
    void TearDown() override {
        ScreenReader::Set(nullptr);
        Camera::TearDown();
    }
};

TEST_F(CaptureRun, TwoCapturesGiveTwoPicturesOfTheScreenUnderFreshNames) {
    Talvero::CAndroidCamera camera("larkmoor_");
    host->StartRoutine(camera.CaptureScreen());
    host->StartRoutine(camera.CaptureScreen());
    EXPECT_EQ(reads, 0) << "the frame is read once it is drawn";
    // One step finishes both routines, from reading the frame to the written file.
    rt.Step(1.0f / 60);
    auto files = SavedFiles();
    ASSERT_EQ(files.size(), 2u);
    EXPECT_NE(files[0], files[1]);
    for (const auto& name : files) {
        // prefix, 36-character identifier, ".png"
        ASSERT_EQ(name.size(), 9u + 36u + 4u) << name;
        EXPECT_EQ(name.rfind("larkmoor_", 0), 0u);
        EXPECT_EQ(name.substr(name.size() - 4), ".png");
        // The hyphens of a UUID stand at 8, 13, 18 and 23; the prefix moves them on by 9.
        for (size_t i : {8u + 9u, 13u + 9u, 18u + 9u, 23u + 9u})
            EXPECT_EQ(name[i], '-') << name;
        auto bytes = Files::ReadAllBytes(saved + "/" + name);
        int width = 0, height = 0;
        ASSERT_TRUE(bytes && Png::Check(*bytes, width, height));
        EXPECT_EQ(width, 8);
        EXPECT_EQ(height, 6);
    }
}

TEST_F(CaptureRun, IosCaptureReadsTheFrameAndSavesNothing) {
    Talvero::CIosCamera camera;
    host->StartRoutine(camera.CaptureScreen());
    rt.Step(1.0f / 60);
    // Without this count, a capture that never ran would pass the check below as well.
    EXPECT_EQ(reads, 1);
    EXPECT_TRUE(SavedFiles().empty());
}

TEST_F(CaptureRun, WithoutAScreenNothingIsSaved) {
    ScreenReader::Set(nullptr);
    LogCapture log;
    Talvero::CAndroidCamera camera("larkmoor_");
    host->StartRoutine(camera.CaptureScreen());
    rt.Step(1.0f / 60);
    EXPECT_TRUE(log.Contains("screen capture: the frame could not be read"));
    EXPECT_TRUE(SavedFiles().empty());
}

} // namespace
