/*
 * Supplies one default-constructed CommandGrants, built on first call and shared by every later
 * call.
 */
#include "bridge/command_grants.hpp"
namespace morvane {
const CommandGrants& embeddedGrants() { static const CommandGrants grants; return grants; }
}  // namespace morvane
