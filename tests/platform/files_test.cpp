#include <gtest/gtest.h>

#include <filesystem>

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
    void Fields(FieldVisitor& v) {
        v.Field("m_name", m_name);
        v.Field("m_price", m_price);
    }
};
struct Save {
    int m_progress = 0;
    bool m_sound = true;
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
    EXPECT_EQ(
        JsonSerializer::ToJson(Save{}),
        "{\"m_progress\":0,\"m_sound\":true,\"m_volume\":0.1,\"m_title\":\"\",\"m_best\":{\"m_name\":\"\","
        "\"m_price\":0},\"m_items\":[],\"m_tags\":[]}");

    Save back;
    ASSERT_TRUE(JsonSerializer::FromJson(JsonSerializer::ToJson(s), back));
    EXPECT_EQ(JsonSerializer::ToJson(back), JsonSerializer::ToJson(s));
}

TEST(Serializer, MissingMembersKeepDefaultsUnknownIgnoredGarbageRefused) {
    Save s;
    ASSERT_TRUE(JsonSerializer::FromJson(
        "\xEF\xBB\xBF{\"m_progress\":4,\"m_other\":[1,2],\"m_best\":{\"m_price\":9}}", s));
    EXPECT_EQ(s.m_progress, 4);
    EXPECT_TRUE(s.m_sound);
    EXPECT_EQ(s.m_best.m_price, 9);
    EXPECT_EQ(s.m_best.m_name, "");

    Save untouched;
    untouched.m_progress = 7;
    for (const char* bad : {"", "{", "[1,2]", "null", "not json"}) {
        EXPECT_FALSE(JsonSerializer::FromJson(bad, untouched)) << bad;
        EXPECT_EQ(untouched.m_progress, 7);
    }
}

TEST(Files, WritesReplaceWholeFilesAndLeaveNoTemporaries) {
    auto dir = PlatformTest::TempDir("files");
    std::string path = Files::Combine(dir.string(), "save.txt");
    ASSERT_TRUE(Files::WriteAllText(path, "a long first content"));
    ASSERT_TRUE(Files::WriteAllText(path, "short"));
    EXPECT_EQ(Files::ReadAllText(path).value(), "short");
    size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir))
        ++entries;
    EXPECT_EQ(entries, 1u);

    LogCapture log;
    EXPECT_FALSE(Files::WriteAllText(Files::Combine(dir.string(), "no/such/folder/x.txt"), "x"));
    EXPECT_TRUE(log.Contains("could not write file"));
    EXPECT_EQ(Files::ReadAllText(path).value(), "short");
    EXPECT_FALSE(Files::ReadAllText(Files::Combine(dir.string(), "missing.txt")).has_value());
    EXPECT_TRUE(Files::Delete(path));
    EXPECT_FALSE(Files::Exists(path));
    fs::remove_all(dir);
}

TEST(Files, DataFolderFollowsXdgAndIsCreated) {
    auto dir = PlatformTest::TempDir("xdg");
    setenv("XDG_DATA_HOME", dir.string().c_str(), 1);
    EXPECT_EQ(DataFolder::DefaultPath(), (dir / "larkmoor").string());
    DataFolder::SetPath(DataFolder::DefaultPath());
    EXPECT_TRUE(Files::FolderExists(DataFolder::Path()));
    fs::remove_all(dir);
}
