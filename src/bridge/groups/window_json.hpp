/*
 * Converts window-system values into the JSON shapes the page reads. Positions become {x, y} and
 * sizes {width, height}. The theme becomes "dark" or "light". A monitor becomes an object with a
 * nested work area, and an absent monitor or monitor name becomes null.
 */
#pragma once
// The page's view of window-system values.
#include <nlohmann/json.hpp>

#include "window/platform.hpp"

namespace morvane {

inline nlohmann::json toJson(const PhysicalPosition& p) { return {{"x", p.x}, {"y", p.y}}; }
inline nlohmann::json toJson(const PhysicalSize& s) { return {{"width", s.width}, {"height", s.height}}; }
// Any theme other than Dark is reported as "light".
inline nlohmann::json toJson(Theme theme) { return theme == Theme::Dark ? "dark" : "light"; }
inline nlohmann::json toJson(const MonitorInfo& m) {
    return {{"name", m.name ? nlohmann::json(*m.name) : nlohmann::json(nullptr)},
            {"position", toJson(m.position)},
            {"size", toJson(m.size)},
            {"workArea", {{"position", toJson(m.workAreaPosition)}, {"size", toJson(m.workAreaSize)}}},
            {"scaleFactor", m.scaleFactor}};
}
inline nlohmann::json toJson(const std::optional<MonitorInfo>& m) { return m ? toJson(*m) : nlohmann::json(nullptr); }

}  // namespace morvane
