#pragma once
// Resolved capability grants (filled in by the command-access work).
namespace morvane {

struct CommandGrants {};

const CommandGrants& embeddedGrants();

}  // namespace morvane
