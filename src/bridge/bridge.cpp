// Stand-in until the command bridge lands: no page scripts, every invocation is answered "not found".
#include "bridge/bridge.hpp"

#include "lib/app_context.hpp"

namespace morvane {

struct Bridge::State {};

Bridge::Bridge(const AppContext&, std::string, EventLoop&) : state_(std::make_unique<State>()) {}
Bridge::~Bridge() = default;

std::vector<std::string> Bridge::pageScripts(const std::string&, const std::string&) const { return {}; }

SchemeHandler Bridge::ipcHandler(const std::string&, const std::string&) {
    return [](SchemeRequest, Responder respond) {
        respond({404, "", {{"content-type", "text/plain"}, {"Access-Control-Allow-Origin", "*"}}, "not found"});
    };
}

void Bridge::onPageMessage(Window&, const std::string&) {}
bool Bridge::onWindowEvent(Window&, const WindowEvent&) { return true; }
void Bridge::onWindowsChanged() {}

}  // namespace morvane
