#pragma once
// Each document a web view shows gets an id of its own. What a page keeps in the host (images,
// channel entries, listeners) is filed under its document and goes when the document goes.
#include <cstdint>
#include <unordered_set>

namespace morvane {

using DocumentId = std::uint64_t;
inline constexpr DocumentId kNoDocument = 0;  // a caller outside any tracked document

// Documents that are gone: nothing more may be filed under them. Not thread-safe.
class GoneDocuments {
public:
    void add(DocumentId id) {
        if (id != kNoDocument) ids_.insert(id);
    }
    bool contains(DocumentId id) const { return ids_.contains(id); }

private:
    std::unordered_set<DocumentId> ids_;
};

}  // namespace morvane
