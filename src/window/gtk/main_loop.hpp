#pragma once
// The one way the backend hands work to the UI thread, from any thread.
#include <glib.h>

#include <utility>

#include "window/gtk/guarded.hpp"

namespace morvane::gtk {

// Runs `task` once on the default main context (at once when the caller already runs it), under
// guarded(); the task, with whatever it holds, is destroyed after it ran.
template <typename Task>
void runOnMainLoop(const char* what, Task task) {
    struct Job {
        const char* what;
        Task task;
    };
    g_main_context_invoke_full(
        nullptr, G_PRIORITY_DEFAULT,
        +[](gpointer data) -> gboolean {
            auto* job = static_cast<Job*>(data);
            guarded(job->what, [&] { job->task(); });
            return G_SOURCE_REMOVE;
        },
        new Job{what, std::move(task)}, +[](gpointer data) { delete static_cast<Job*>(data); });
}

}  // namespace morvane::gtk
