#pragma once
#include "bridge/command_grants.hpp"
#include "content/asset_table.hpp"
#include "ground/package_metadata.hpp"
#include "ground/rgba_image.hpp"
#include "settings/app_settings.hpp"

namespace morvane {

// Everything fixed at build time, assembled once at start-up and never changed.
struct AppContext {
    const AppSettings& settings;
    const AssetTable& assets;
    const RgbaImage& defaultWindowIcon;
    PackageMetadata package;
    const CommandGrants& grants;
    InvocationPattern invocationPattern = InvocationPattern::Direct;
};

}  // namespace morvane
