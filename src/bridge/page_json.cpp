#include "bridge/page_json.hpp"

namespace morvane {

nlohmann::json parsePageJson(std::string_view text, bool& tooDeep) {
    using Event = nlohmann::json::parse_event_t;
    tooDeep = false;
    // The parser itself keeps its nesting on the heap; a value it is told to drop is never built.
    return nlohmann::json::parse(text, [&tooDeep](int depth, Event event, nlohmann::json&) {
        if ((event == Event::object_start || event == Event::array_start) && depth >= kMaxPageJsonDepth) {
            tooDeep = true;
            return false;
        }
        return true;
    });
}

}  // namespace morvane
