/*
 * Checks the JSON field serializer and the file functions, the latter on real files in temporary
 * folders that each test removes at its end. The serializer tests describe their structs through a
 * Fields() method that names every member once and serves both writing and reading. File failures
 * show up in two ways, as a false or empty result and as a logged message, so a LogCapture is
 * opened before the failing calls whose message matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "platform/Files.h"
#include "platform/JsonSerializer.h"
#include "platform/Log.h"
#include "platform_support.h"

using namespace Platform;
namespace fs = std::filesystem;

namespace {
struct Item {
    std::string m_name;
    int m_price = 0;
    // The visitor gets the members by reference, so the same list can write them out or fill them
    // in. The order of the calls is the order in the JSON text.
    void Fields(FieldVisitor& v) {
        v.Field("m_name", m_name);
        v.Field("m_price", m_price);
    }
};
// Covers the kinds of member a save can hold: plain values, a nested struct, a list of structs and
// a list of strings. The defaults that aren't zero matter, since they show whether a member
// missing from the text was left alone.
struct Save {
    int m_progress = 0;
    bool m_sound = true;
    // Must be written as 0.1. Widened to double, the float is 0.10000000149, which would show in
    // the text if it were printed that way.
    float m_volume = 0.1f;
    std::string m_title;
    Item m_best;
    std::vector<Item> m_items;
    std::vector<std::string> m_tags;
    void Fields(FieldVisitor& v) {
        v.Field("m_progress", m_progress);
        v.Field("m_sound", m_sound);
        v.Field("m_volume", m_volume);
        v.Field("m_title", m_title);
        v.Field("m_best", m_best);
        v.Field("m_items", m_items);
        v.Field("m_tags", m_tags);
    }
};
} // namespace

TEST(Serializer, CompactMembersInDeclarationOrder) {
    Save s;
    s.m_progress = 2;
    s.m_title = "Käse";
    s.m_best = {"milk", 150};
    s.m_items = {{"a", 1}, {"b", 2}};
    s.m_tags = {"x"};
    EXPECT_EQ(JsonSerializer::ToJson(s),
              "{\"m_progress\":2,\"m_sound\":true,\"m_volume\":0.1,\"m_title\":\"Käse\","
              "\"m_best\":{\"m_name\":\"milk\",\"m_price\":150},"
              "\"m_items\":[{\"m_name\":\"a\",\"m_price\":1},{\"m_name\":\"b\",\"m_price\":2}],\"m_tags\":["
              "\"x\"]}");
    // A default object still writes every member, with empty strings and lists as "" and [] rather
    // than leaving them out.
    EXPECT_EQ(
        JsonSerializer::ToJson(Save{}),
        "{\"m_progress\":0,\"m_sound\":true,\"m_volume\":0.1,\"m_title\":\"\",\"m_best\":{\"m_name\":\"\","
        "\"m_price\":0},\"m_items\":[],\"m_tags\":[]}");

    // Save has no comparison operator, so the round trip is judged by writing both objects out and
    // comparing the texts.
    Save back;
    ASSERT_TRUE(JsonSerializer::FromJson(JsonSerializer::ToJson(s), back));
    EXPECT_EQ(JsonSerializer::ToJson(back), JsonSerializer::ToJson(s));
}

TEST(Serializer, MissingMembersKeepDefaultsUnknownIgnoredGarbageRefused) {
    Save s;
    // The text starts with a UTF-8 byte order mark, which has to be skipped. The nested m_best is
    // only partly given: its price is set and its name keeps the default.
    ASSERT_TRUE(JsonSerializer::FromJson(
        "\xEF\xBB\xBF{\"m_progress\":4,\"m_other\":[1,2],\"m_best\":{\"m_price\":9}}", s));
    EXPECT_EQ(s.m_progress, 4);
    EXPECT_TRUE(s.m_sound);
    EXPECT_EQ(s.m_best.m_price, 9);
    EXPECT_EQ(s.m_best.m_name, "");

    Save untouched;
    // 7 is not the default, so the check in the loop also catches a refused text that resets the
    // object to 0.
    untouched.m_progress = 7;
    // "[1,2]" and "null" are valid JSON but no objects, and are refused like broken text.
    for (const char* bad : {"", "{", "[1,2]", "null", "not json"}) {
        EXPECT_FALSE(JsonSerializer::FromJson(bad, untouched)) << bad;
        EXPECT_EQ(untouched.m_progress, 7);
    }
}

TEST(Files, WritesReplaceWholeFilesAndLeaveNoTemporaries) {
    auto dir = PlatformTest::TempDir("files");
    std::string path = Files::Combine(dir.string(), "save.txt");
    // The first content is the longer one, so writing over it without cutting the file would leave
    // its tail behind "short".
    ASSERT_TRUE(Files::WriteAllText(path, "a long first content"));
    ASSERT_TRUE(Files::WriteAllText(path, "short"));
    EXPECT_EQ(Files::ReadAllText(path).value(), "short");
    // Every entry in the folder counts, whatever its name, so a leftover temporary file would make
    // it 2.
    size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir))
        ++entries;
    EXPECT_EQ(entries, 1u);

    LogCapture log;
    // Missing parent folders are not created; the write fails and says so in the log.
    EXPECT_FALSE(Files::WriteAllText(Files::Combine(dir.string(), "no/such/folder/x.txt"), "x"));
    EXPECT_TRUE(log.Contains("could not write file"));
    EXPECT_EQ(Files::ReadAllText(path).value(), "short");
    EXPECT_FALSE(Files::ReadAllText(Files::Combine(dir.string(), "missing.txt")).has_value());
    EXPECT_TRUE(Files::Delete(path));
    EXPECT_FALSE(Files::Exists(path));
    fs::remove_all(dir);
}

TEST(Files, AWriteOfWhatTheFileHoldsLeavesItAlone) {
    auto dir = PlatformTest::TempDir("files_same");
    std::string path = Files::Combine(dir.string(), "save.txt");
    // Tells whether the path still leads to the same file: a write that replaces the file changes
    // the inode number, a skipped one keeps it. Gives 0 when there is no file.
    auto inode = [&] {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
    };
    ASSERT_TRUE(Files::WriteAllText(path, "cart: 3 apples"));
    struct Case {
        const char* text;
        bool replaced;
    };
    // The same bytes; the same size but other bytes; longer; shorter; empty; empty again.
    for (const Case& c : {Case{"cart: 3 apples", false}, Case{"cart: 4 apples", true}, Case{"cart: 4 apples!", true},
                          Case{"cart", true}, Case{"", true}, Case{"", false}}) {
        SCOPED_TRACE(c.text);
        // Each case starts from what the one before it wrote, so the order matters: the first ""
        // replaces "cart", and the second finds the file already empty.
        auto before = inode();
        // A skipped write still returns true, since the file holds what was asked for.
        ASSERT_TRUE(Files::WriteAllText(path, c.text));
        EXPECT_EQ(Files::ReadAllText(path).value(), c.text);
        EXPECT_EQ(inode() != before, c.replaced);
    }
    // A file bigger than one read, differing only in its last byte, is written.
    std::string big(10000, 'x');
    ASSERT_TRUE(Files::WriteAllText(path, big));
    // The size stays 10000 and only the byte at index 9999 differs, so comparing sizes or just the
    // first block would wrongly skip the write.
    big.back() = 'y';
    auto before = inode();
    ASSERT_TRUE(Files::WriteAllText(path, big));
    EXPECT_NE(inode(), before);
    EXPECT_EQ(Files::ReadAllText(path).value(), big);
    fs::remove_all(dir);
}

TEST(Files, DataFolderFollowsXdgAndIsCreated) {
    auto dir = PlatformTest::TempDir("xdg");
    // The last argument overwrites a value already set, so the outcome doesn't depend on the
    // environment the tests run in.
    setenv("XDG_DATA_HOME", dir.string().c_str(), 1);
    EXPECT_EQ(DataFolder::DefaultPath(), (dir / "larkmoor").string());
    DataFolder::SetPath(DataFolder::DefaultPath());
    EXPECT_TRUE(Files::FolderExists(DataFolder::Path()));
    fs::remove_all(dir);
}

TEST(Files, OnlyRegularFilesWithinTheLimitAreRead) {
    auto dir = PlatformTest::TempDir("limits");
    std::string ten = Files::Combine(dir.string(), "ten.txt");
    ASSERT_TRUE(Files::WriteAllText(ten, "0123456789"));
    // The limit is inclusive: ten bytes pass a limit of 10 and are refused at 9 below.
    EXPECT_EQ(Files::ReadAllText(ten, 10).value(), "0123456789");
    std::string fifo = Files::Combine(dir.string(), "pipe");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);

    struct Case {
        const char* name;
        std::string path;
        size_t limit;
        const char* problem;
    };
    const Case cases[] = {
        {"over the limit", ten, 9, "larger than 9 bytes"},
        {"endless device", "/dev/zero", Files::DefaultReadLimit, "not a regular file"},
        {"folder", dir.string(), Files::DefaultReadLimit, "not a regular file"},
        // Opening a pipe without a writer must not wait for one.
        {"pipe", fifo, Files::DefaultReadLimit, "not a regular file"},
    };
    for (const auto& c : cases) {
        // A new capture for each case keeps the message of an earlier one from satisfying the
        // check.
        LogCapture log;
        EXPECT_FALSE(Files::ReadAllText(c.path, c.limit).has_value()) << c.name;
        EXPECT_TRUE(log.Contains("could not read file " + c.path + ": " + c.problem)) << c.name;
    }
    fs::remove_all(dir);
}

TEST(Serializer, NumbersOutsideTheirFieldAreReportedAndIgnored) {
    // All members start at 7, so a value that is ignored can be told from one that is stored as 0
    // or clamped to the edge of its range.
    struct Numbers {
        int m_int = 7;
        long long m_long = 7;
        float m_float = 7;
        Vec2 m_point{7, 7};
        void Fields(FieldVisitor& v) {
            v.Field("m_int", m_int);
            v.Field("m_long", m_long);
            v.Field("m_float", m_float);
            v.Field("m_point", m_point);
        }
    };
    // Each text has exactly one value that doesn't fit. 2147483648 is one more than the largest
    // int; 18446744073709551615 fits an unsigned 64-bit number but not a signed one.
    const char* outside[] = {
        R"({"m_int":1e300})",
        R"({"m_int":2147483648})",
        R"({"m_int":-2147483649})",
        R"({"m_int":-1e10})",
        R"({"m_long":18446744073709551615})",
        R"({"m_long":9.3e18})",
        R"({"m_long":-1e300})",
        R"({"m_float":1e300})",
        R"({"m_point":[0,-1e300]})",
    };
    for (const char* text : outside) {
        Numbers n;
        std::vector<std::string> problems;
        nlohmann::json j = nlohmann::json::parse(text);
        // The reader is used directly instead of through FromJson, because its callback hands over
        // the place and message of each problem.
        JsonFieldReader r(j, "", [&](const std::string& place, const std::string& message) {
            problems.push_back(place + ": " + message);
        });
        n.Fields(r);
        EXPECT_EQ(n.m_int, 7) << text;
        EXPECT_EQ(n.m_long, 7) << text;
        EXPECT_EQ(n.m_float, 7) << text;
        // The point is taken whole or not at all: its first number, 0, would fit, but the result
        // stays (7, 7) and not (0, 7).
        EXPECT_EQ(n.m_point, Vec2(7, 7)) << text;
        EXPECT_EQ(problems.size(), 1u) << text;
    }

    // The edges of the range still fit; fractions are cut off as before.
    Numbers n;
    nlohmann::json j = nlohmann::json::parse(
        R"({"m_int":-2147483648,"m_long":9223372036854775807,"m_float":-3.4e38,"m_point":[2.5,0]})");
    // Here any report at all fails the test.
    JsonFieldReader r(j, "", [](const std::string& place, const std::string& message) {
        ADD_FAILURE() << place << ": " << message;
    });
    n.Fields(r);
    EXPECT_EQ(n.m_int, -2147483648);
    // This value is exact only if it is read as an integer; a double would round it up to
    // 9223372036854775808.
    EXPECT_EQ(n.m_long, 9223372036854775807LL);
    EXPECT_FLOAT_EQ(n.m_float, -3.4e38f);
    EXPECT_EQ(n.m_point, Vec2(2.5f, 0));
}
