#pragma once
// The front end, compiled in: asset key ("/index.html") -> Brotli stream.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace morvane {

struct PolicyHash {
    enum class Kind { Script, Style };
    Kind kind = Kind::Script;
    std::string_view source;  // 'sha256-<base64>' with the quotes
};

struct AssetEntry {
    std::string_view key;
    std::span<const unsigned char> brotli;
};

struct PageHashes {
    std::string_view page;
    std::span<const PolicyHash> hashes;
};

class AssetTable {
public:
    // `entries` must be sorted by key (the packer emits them so).
    constexpr AssetTable(std::span<const AssetEntry> entries, std::span<const PolicyHash> scriptHashes,
                         std::span<const PageHashes> pageScriptHashes = {})
        : entries_(entries), scriptHashes_(scriptHashes), pageScriptHashes_(pageScriptHashes) {}

    // Decodes the asset in full; nullopt when the key is absent or its stream does not decode.
    std::optional<std::string> get(std::string_view key) const;
    // The stored stream, or nullopt when absent.
    std::optional<std::span<const unsigned char>> raw(std::string_view key) const;
    std::vector<PolicyHash> policyHashes(std::string_view pageKey) const;

    std::span<const AssetEntry> entries() const { return entries_; }
    std::span<const PolicyHash> scriptHashes() const { return scriptHashes_; }

private:
    const AssetEntry* find(std::string_view key) const;

    std::span<const AssetEntry> entries_;
    std::span<const PolicyHash> scriptHashes_;
    std::span<const PageHashes> pageScriptHashes_;
};

// Decodes a complete Brotli stream through 4096-byte windows; nullopt if it is not one.
std::optional<std::string> decodeBrotli(std::span<const unsigned char> stream);

// The front end's table, generated at build time.
const AssetTable& embeddedAssets();

}  // namespace morvane
