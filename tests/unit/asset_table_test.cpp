/*
 * Checks `AssetTable` against the fixture site folder. Every file on disk must come out of the
 * table byte for byte, and the table may hold no other entries. The tests also check that lookups
 * are exact, that entries are stored compressed, that script policy hashes are computed, and that
 * `decodeBrotli` refuses damaged streams.
 */
#include "content/asset_table.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace morvane {
const AssetTable& fixtureAssets();
}

using namespace morvane;

namespace {

// Opened in binary mode so line endings are not translated. A missing file reads as an empty
// string.
std::string readFixture(const std::string& relative) {
    std::ifstream in(std::string(MORVANE_TEST_FIXTURES) + "/site/" + relative, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(AssetTable, EveryFileOfTheFolderDecodesToItsBytes) {
    const std::filesystem::path root = std::string(MORVANE_TEST_FIXTURES) + "/site";
    size_t files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.is_directory()) continue;
        ++files;
        // Built from the relative path with "/" separators and a leading "/", which is the form of
        // the table's keys; "css/a.css" becomes "/css/a.css".
        const std::string key = "/" + std::filesystem::relative(entry.path(), root).generic_string();
        auto bytes = fixtureAssets().get(key);
        ASSERT_TRUE(bytes) << key;
        EXPECT_EQ(*bytes, readFixture(key.substr(1))) << key;
    }
    // Equal counts, together with one hit per file, mean the table has no extra entries.
    EXPECT_EQ(fixtureAssets().entries().size(), files);
}

// `get` does no normalizing: no "/" is added or removed, case matters, and escapes are not
// decoded.
TEST(AssetTable, KeysMatchExactlyOnly) {
    for (const char* key : {"index.html", "/Index.html", "/index.html/", "/", "", "/index.html?x", "/index%2Ehtml"})
        EXPECT_FALSE(fixtureAssets().get(key)) << key;
}

TEST(AssetTable, BinaryFilesAreStoredAsBrotliToo) {
    auto stored = fixtureAssets().raw("/logo.png");
    ASSERT_TRUE(stored);
    auto decoded = fixtureAssets().get("/logo.png");
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->size(), readFixture("logo.png").size());
    // A stored size different from the decoded size shows that `raw` returns the compressed
    // stream, not the file bytes.
    EXPECT_NE(stored->size(), decoded->size());
}

TEST(AssetTable, ScriptHashesCoverJsAndMjsFiles) {
    auto hashes = fixtureAssets().policyHashes("/index.html");
    ASSERT_EQ(hashes.size(), 2u);
    for (const auto& hash : hashes) {
        EXPECT_EQ(hash.kind, PolicyHash::Kind::Script);
        // 53 characters: "'sha256-" (8), 44 Base64 characters for a 32-byte digest, and the
        // closing "'".
        EXPECT_EQ(hash.source.size(), 53u);
        EXPECT_TRUE(hash.source.starts_with("'sha256-") && hash.source.ends_with("='"));
    }
    // SHA-256 of app.js, standard Base64 (as `openssl dgst -sha256 -binary | base64` gives it)
    EXPECT_TRUE(hashes[0].source == "'sha256-b0wRP1l0lEIqepjFcKQDB8dAOfMM9dfLe8+hte1QwXg='" ||
                hashes[1].source == "'sha256-b0wRP1l0lEIqepjFcKQDB8dAOfMM9dfLe8+hte1QwXg='");
}

// The intact stream decodes. Cutting it in half and adding a single trailing byte must both fail,
// so the decoder requires the stream to end exactly where the data ends.
TEST(BrotliDecoding, RejectsDamagedStreams) {
    auto stored = fixtureAssets().raw("/index.html");
    ASSERT_TRUE(stored);
    std::vector<unsigned char> bytes(stored->begin(), stored->end());
    EXPECT_TRUE(decodeBrotli(bytes));

    auto truncated = bytes;
    truncated.resize(truncated.size() / 2);
    EXPECT_FALSE(decodeBrotli(truncated));

    auto trailing = bytes;
    trailing.push_back(0x42);
    EXPECT_FALSE(decodeBrotli(trailing));

    const unsigned char garbage[] = {0xff, 0xff, 0xff, 0xff, 0x00};
    EXPECT_FALSE(decodeBrotli(garbage));
}

}  // namespace
