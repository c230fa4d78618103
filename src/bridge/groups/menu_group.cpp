#include "bridge/groups/command_groups.hpp"

namespace morvane {

// The application has no menus; the group exists so that its keys resolve to a group at all.
CommandGroup makeMenuGroup(const GroupServices&) { return {"menu", {}, {}}; }

}  // namespace morvane
