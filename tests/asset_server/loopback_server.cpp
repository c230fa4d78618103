/*
 * Puts a scheme handler behind cpp-httplib on the loopback address. Requests of all six registered
 * methods go to Impl::answer, which builds a SchemeRequest with the origin joined to the raw
 * target, blocks its connection thread until the handler replies, and copies the reply into the
 * HTTP response. bind must come before serve, and stop, called from another thread or the
 * destructor, ends serve.
 */
#include "asset_server/loopback_server.hpp"

#include <httplib.h>

#include <strings.h>

#include <future>

namespace morvane::testing {

struct LoopbackServer::Impl {
    httplib::Server server;
    SchemeHandler handler;
    std::string origin;

    void answer(const httplib::Request& request, httplib::Response& response) {
        SchemeRequest schemeRequest{request.method, origin + request.target, {}, request.body};
        for (const auto& [name, value] : request.headers) schemeRequest.headers.emplace_back(name, value);

        // The handler may answer later and from another thread; the connection waits for it.
        std::promise<SchemeResponse> answered;
        auto future = answered.get_future();
        // The promise moves into a shared_ptr so the reply callback can be copied and can outlive
        // this call if the handler keeps it.
        auto promise = std::make_shared<std::promise<SchemeResponse>>(std::move(answered));
        handler(std::move(schemeRequest), [promise](SchemeResponse reply) { promise->set_value(std::move(reply)); });
        SchemeResponse reply = future.get();

        response.status = reply.status;
        // Content-Type, matched case-insensitively, becomes the content type passed to
        // set_content, with application/octet-stream when it is absent. Every other header is
        // copied as it is.
        std::string contentType = "application/octet-stream";
        for (const auto& [name, value] : reply.headers) {
            if (strcasecmp(name.c_str(), "content-type") == 0)
                contentType = value;
            else
                response.set_header(name.c_str(), value);
        }
        response.set_content(std::move(reply.body), contentType.c_str());
    }
};

LoopbackServer::LoopbackServer(SchemeHandler handler, std::string origin) : impl_(std::make_unique<Impl>()) {
    impl_->handler = std::move(handler);
    impl_->origin = std::move(origin);
    auto serve = [impl = impl_.get()](const httplib::Request& request, httplib::Response& response) {
        impl->answer(request, response);
    };
    impl_->server.Get(".*", serve)
        .Post(".*", serve)
        .Put(".*", serve)
        .Delete(".*", serve)
        .Options(".*", serve)
        .Patch(".*", serve);
}

LoopbackServer::~LoopbackServer() { stop(); }

int LoopbackServer::bind(int port) {
    // With port 0, whatever bind_to_any_port returns is passed on, the chosen port or a negative
    // value on failure.
    if (port == 0) return impl_->server.bind_to_any_port("127.0.0.1");
    return impl_->server.bind_to_port("127.0.0.1", port) ? port : -1;
}

bool LoopbackServer::serve() { return impl_->server.listen_after_bind(); }

void LoopbackServer::stop() { impl_->server.stop(); }

}  // namespace morvane::testing
