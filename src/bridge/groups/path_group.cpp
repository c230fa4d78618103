/*
 * Builds the "path" command group. Each command reads fields from the payload and passes them to a
 * paths:: rule. The rule's result is resolved as JSON. A missing field or a rule's
 * std::invalid_argument is thrown out of the command. Its page script gets the platform's
 * separator and list delimiter filled in. "resolve_directory" maps a folder name to a directory
 * through appFolder, using the service's identifier and environment.
 */
#include "bridge/groups/command_groups.hpp"
#include "bridge/groups/path_rules.hpp"
#include "bridge/page_scripts.hpp"

namespace morvane {

CommandGroup makePathGroup(const GroupServices& services) {
    CommandGroup group{"path",
                       {},
                       fillPageScript("7_path_group.js", {{"SEPARATOR", jsString(std::string(1, paths::kSeparator))},
                                                          {"DELIMITER", jsString(std::string(1, paths::kDelimiter))}})};
    // Pure text work: the worker pool runs it.
    auto add = [&](const char* name, std::function<nlohmann::json(const CommandCall&)> run) {
        // Every command built here resolves on return, and errors reach the caller only as
        // exceptions from `run`.
        group.commands[name] = {[run](CommandCall& call) { return CommandResult::resolve(run(call)); },
                                CommandEntry::Thread::Worker};
    };
    auto text = [](const CommandCall& call, const char* name) { return payloadField<std::string>(call, name); };
    // Both helpers throw when the field is missing or has the wrong type.
    auto list = [](const CommandCall& call) { return payloadField<std::vector<std::string>>(call, "paths"); };

    add("basename", [text](const CommandCall& call) {
        return paths::basename(text(call, "path"), optionalPayloadField<std::string>(call, "ext").value_or(""));
    });
    add("dirname", [text](const CommandCall& call) { return paths::dirname(text(call, "path")); });
    add("extname", [text](const CommandCall& call) { return paths::extname(text(call, "path")); });
    add("is_absolute", [text](const CommandCall& call) { return paths::isAbsolute(text(call, "path")); });
    add("normalize", [text](const CommandCall& call) { return paths::normalize(text(call, "path")); });
    add("join", [list](const CommandCall& call) { return paths::join(list(call)); });
    // The current directory is read on each call, not when the group is built.
    add("resolve",
        [list](const CommandCall& call) { return paths::resolve(list(call), std::filesystem::current_path()); });
    // Both values are copied into the command, so it does not refer back to `services` after
    // makePathGroup returns. Without an environment reader, the process's own environment is used.
    std::string identifier = services.identifier;
    EnvironmentReader environment = services.environment ? services.environment : processEnvironment();
    add("resolve_directory", [identifier, environment, text](const CommandCall& call) {
        std::string name = text(call, "directory");
        auto folder = appFolder(name, identifier, environment);
        // appFolder gives no folder for names the platform lacks, e.g. "runtime" on Windows, or
        // for app folders with an empty identifier.
        if (!folder) throw std::runtime_error("the system names no " + name + " folder");
        auto path = optionalPayloadField<std::string>(call, "path");
        // An empty "path" counts as absent. An absolute one replaces the folder through operator/,
        // and the result is normalized like the other commands.
        return paths::normalize(path && !path->empty() ? (*folder / *path).string() : folder->string());
    });
    return group;
}

}  // namespace morvane
