/*
 * Looks assets up in a key-sorted table by binary search, decodes their Brotli streams on demand,
 * and gathers the content-security hashes for a page. Both get and raw go through find. get then
 * passes the stored stream to decodeBrotli, which decodes it in fixed windows and refuses a stream
 * that is truncated, corrupt or followed by extra bytes. policyHashes returns the table-wide
 * script hashes followed by any listed for the given page key.
 */
#include "content/asset_table.hpp"

#include <brotli/decode.h>

#include <algorithm>
#include <memory>

namespace morvane {

namespace {
// The size of both the input chunk fed to the decoder per step and the stack buffer it writes into
// per call.
constexpr size_t kWindow = 4096;
}

std::optional<std::string> decodeBrotli(std::span<const unsigned char> stream) {
    std::unique_ptr<BrotliDecoderState, decltype(&BrotliDecoderDestroyInstance)> decoder(
        BrotliDecoderCreateInstance(nullptr, nullptr, nullptr), &BrotliDecoderDestroyInstance);
    if (!decoder) return std::nullopt;

    std::string out;
    // Reserves the compressed size only as a starting capacity; append grows the string past it as
    // needed.
    out.reserve(stream.size());
    uint8_t window[kWindow];
    size_t consumed = 0;
    for (;;) {
        // Feed at most one input window at a time.
        const size_t chunk = std::min(kWindow, stream.size() - consumed);
        size_t availableIn = chunk;
        const uint8_t* nextIn = stream.data() + consumed;
        BrotliDecoderResult result;
        do {
            size_t availableOut = kWindow;
            uint8_t* nextOut = window;
            result =
                BrotliDecoderDecompressStream(decoder.get(), &availableIn, &nextIn, &availableOut, &nextOut, nullptr);
            // Keeps only what this call wrote: kWindow minus the output space left, e.g. 4096 -
            // 1000 = 3096 bytes.
            out.append(reinterpret_cast<const char*>(window), kWindow - availableOut);
        } while (result == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT);
        // availableIn is the part of this chunk the decoder left unread, so the difference is what
        // it took.
        consumed += chunk - availableIn;

        if (result == BROTLI_DECODER_RESULT_SUCCESS) {
            // Trailing bytes after a complete stream make it invalid.
            return consumed == stream.size() ? std::optional(std::move(out)) : std::nullopt;
        }
        if (result == BROTLI_DECODER_RESULT_ERROR) return std::nullopt;
        // NEEDS_MORE_INPUT
        if (consumed == stream.size()) return std::nullopt;  // truncated
    }
}

const AssetEntry* AssetTable::find(std::string_view key) const {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), key,
                               [](const AssetEntry& entry, std::string_view k) { return entry.key < k; });
    // lower_bound gives the first entry not less than the key, which is the match only if it is
    // equal; a key that falls between two entries yields null.
    return it != entries_.end() && it->key == key ? &*it : nullptr;
}

std::optional<std::span<const unsigned char>> AssetTable::raw(std::string_view key) const {
    if (const AssetEntry* entry = find(key)) return entry->brotli;
    return std::nullopt;
}

std::optional<std::string> AssetTable::get(std::string_view key) const {
    const AssetEntry* entry = find(key);
    if (!entry) return std::nullopt;
    return decodeBrotli(entry->brotli);
}

std::vector<PolicyHash> AssetTable::policyHashes(std::string_view pageKey) const {
    std::vector<PolicyHash> hashes(scriptHashes_.begin(), scriptHashes_.end());
    for (const PageHashes& page : pageScriptHashes_)
        if (page.page == pageKey) hashes.insert(hashes.end(), page.hashes.begin(), page.hashes.end());
    return hashes;
}

}  // namespace morvane
