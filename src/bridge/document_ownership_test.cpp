// What a page keeps in the host belongs to its document: other documents cannot reach it, and it
// goes when the document goes.
#include <gtest/gtest.h>

#include "bridge/channel_queue.hpp"
#include "bridge/event_hub.hpp"
#include "bridge/resource_table.hpp"

namespace morvane {
namespace {

// Two distinct ids, neither equal to kNoDocument, so GoneDocuments really records them when they
// are forgotten.
constexpr DocumentId kFirst = 1, kNext = 2;

// Returns the message of the exception the action throws, or a marker text when it throws none, so
// EXPECT_EQ can compare error messages.
std::string failure(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "<no error>";
}

TEST(DocumentOwnership, ResourcesAreReadOnlyByTheirDocumentAndGoWithIt) {
    ResourceTable table;
    // The last argument is the byte count charged to the table, here 4 for the int.
    auto rid = table.add<int>(kFirst, std::make_shared<const int>(7), 4);
    EXPECT_EQ(*table.get<int>(kFirst, rid), 7);
    const std::string invalid = "resource id " + std::to_string(rid) + " is invalid";
    // Another document gets the same message as after the resource is forgotten, so it cannot tell
    // whether the id exists.
    EXPECT_EQ(failure([&] { table.get<int>(kNext, rid); }), invalid);
    EXPECT_EQ(failure([&] { table.close(kNext, rid); }), invalid);

    // Forgetting the document drops its resources and their bytes, and marks it gone so later adds
    // for it throw.
    table.forgetDocument(kFirst);
    EXPECT_EQ(failure([&] { table.get<int>(kFirst, rid); }), invalid);
    EXPECT_EQ(table.bytesHeld(), 0u);
    // A worker that finishes after its page went files nothing.
    EXPECT_EQ(failure([&] { table.add<int>(kFirst, std::make_shared<const int>(1), 4); }),
              "the page that asked for this resource is gone");
    EXPECT_EQ(table.bytesHeld(), 0u);
}

// With a 3 MiB cap and 2 MiB held, 1 MiB plus one byte would exceed the cap and is refused. After
// the close a full 3 MiB fits, so reaching the cap exactly is allowed.
TEST(DocumentOwnership, ResourcesHaveATotalCap) {
    ResourceTable table(3 << 20);
    auto big = table.add<int>(kFirst, std::make_shared<const int>(1), 2 << 20);
    EXPECT_EQ(failure([&] { table.add<int>(kNext, std::make_shared<const int>(2), (1 << 20) + 1); }),
              "the pages hold 2 MiB of resources; at most 3 MiB are allowed, so close some first");
    table.close(kFirst, big);
    EXPECT_NO_THROW(table.add<int>(kNext, std::make_shared<const int>(2), 3 << 20));
}

TEST(DocumentOwnership, ChannelEntriesAreTakenOnlyByTheirDocumentAndGoWithIt) {
    ChannelQueue queue;
    auto id = queue.push(kFirst, nlohmann::json(1));
    EXPECT_FALSE(queue.take(kNext, id));
    queue.forgetDocument(kFirst);
    EXPECT_FALSE(queue.take(kFirst, id));
    // A push for a forgotten document is discarded rather than queued, as the size stays zero.
    queue.push(kFirst, nlohmann::json(2));  // an answer that came after the page went
    EXPECT_EQ(queue.size(), 0u);
    auto kept = queue.push(kNext, nlohmann::json(3));
    EXPECT_EQ(std::get<nlohmann::json>(*queue.take(kNext, kept)), 3);
}

TEST(DocumentOwnership, ListenersGoWithTheirDocumentAndALateListenIsRefused) {
    std::vector<std::string> scripts;
    // The runner only records scripts, so the test can check that a refused listen sends none to
    // the page.
    EventHub hub([&](const std::string&, const std::string& script) { scripts.push_back(script); });
    hub.listen("ready", {}, "main", kFirst, 41);
    hub.listen("ready", {}, "main", kNext, 42);
    // Only the first document's listener goes, and the other's still counts for the same event.
    hub.forgetDocument(kFirst);
    EXPECT_TRUE(hub.hasListener("ready", {}));
    hub.forgetDocument(kNext);
    EXPECT_FALSE(hub.hasListener("ready", {}));

    scripts.clear();
    // A listen from a forgotten document throws before any listener is stored or any script is
    // sent.
    EXPECT_EQ(failure([&] { hub.listen("ready", {}, "main", kFirst, 43); }),
              "the page that asked for this listener is gone");
    EXPECT_TRUE(scripts.empty());
    EXPECT_FALSE(hub.hasListener("ready", {}));
}

}  // namespace
}  // namespace morvane
