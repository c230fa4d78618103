#pragma once
// An engine object (a scheme request, a page's message) waiting for its one answer.
#include <atomic>
#include <memory>
#include <utility>

#include "window/gtk/gobject_ptr.hpp"
#include "window/gtk/main_loop.hpp"
#include "window/scheme.hpp"

namespace morvane::gtk {

// The answer may come from any thread; it reaches the object on the main loop, exactly once, and
// the object's last reference goes there too. If every holder lets go without answering, `drop`
// ends the object instead, so the page is never left waiting.
template <typename Object>
class PendingAnswer : public std::enable_shared_from_this<PendingAnswer<Object>> {
public:
    using Reply = void (*)(Object*, SchemeResponse);
    using Drop = void (*)(Object*);

    PendingAnswer(Object* object, Reply reply, Drop drop)
        : object_(static_cast<Object*>(g_object_ref(object))), reply_(reply), drop_(drop) {}
    ~PendingAnswer() {
        if (answered_.exchange(true)) return;
        runOnMainLoop("ending a dropped request",
                      [object = GObjectPtr<Object>::adopt(object_), drop = drop_] { drop(object.get()); });
    }
    PendingAnswer(const PendingAnswer&) = delete;
    PendingAnswer& operator=(const PendingAnswer&) = delete;

    void answer(SchemeResponse response) {
        if (answered_.exchange(true)) return;  // a second answer is ignored
        runOnMainLoop("answering a request",
                      [object = GObjectPtr<Object>::adopt(object_), reply = reply_,
                       response = std::move(response)]() mutable { reply(object.get(), std::move(response)); });
    }

    // A responder that keeps this alive until it answers or goes.
    Responder responder() {
        return [self = this->shared_from_this()](SchemeResponse response) { self->answer(std::move(response)); };
    }

private:
    Object* object_;  // the reference this holds, handed to the main loop with the answer or the drop
    Reply reply_;
    Drop drop_;
    std::atomic<bool> answered_{false};
};

}  // namespace morvane::gtk
