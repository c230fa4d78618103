// asset-server [--port N]: serves the embedded front end on 127.0.0.1 through the app-scheme handler.
// Prints its base URL as the first line on stdout; stops when killed or when stdin closes.
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <thread>

#include "asset_server/loopback_server.hpp"
#include "content/app_scheme.hpp"

int main(int argc, char** argv) {
    int port = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--port") == 0 && i + 1 < argc)
            port = std::atoi(argv[++i]);
        else {
            std::cerr << "usage: asset-server [--port N]\n";
            return 2;
        }
    }
    const std::string origin = std::string(morvane::kAppScheme) + "://localhost";
    morvane::testing::LoopbackServer server(morvane::AppSchemeHandler::forWebView(morvane::embeddedAssets(), origin),
                                            origin);

    const int bound = server.bind(port);
    if (bound < 0) {
        std::cerr << "asset-server: cannot bind 127.0.0.1:" << port << "\n";
        return 1;
    }
    std::cout << "http://127.0.0.1:" << bound << "/" << std::endl;

    std::thread stdinWatch([&server] {
        char buffer[256];
        while (std::cin.read(buffer, sizeof buffer) || std::cin.gcount() > 0) {
        }
        server.stop();
    });
    stdinWatch.detach();
    return server.serve() ? 0 : 1;
}
