#pragma once
// Serves a scheme handler over plain HTTP on 127.0.0.1, so an ordinary browser can load the front
// end through the very handler the application uses.
#include <functional>
#include <memory>
#include <string>

#include "window/scheme.hpp"

namespace morvane::testing {

class LoopbackServer {
public:
    // `origin` is what request paths are joined to before the handler sees them ("app://localhost").
    LoopbackServer(SchemeHandler handler, std::string origin);
    ~LoopbackServer();

    // Binds 127.0.0.1 on `port` (0: any free port); returns the port, or -1.
    int bind(int port);
    // Serves until stop() is called; returns false if serving failed.
    bool serve();
    void stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace morvane::testing
