/*
 * Builds one log line from the component's type name, its object's name and the problem text, and
 * writes it at the given level.
 */
#include "engine/core/scene_data_report.h"

#include <string>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"

namespace engine {

void ReportSceneData(const Component& component, std::string_view problem, LogLevel level) {
    Log::Write(level, component.Type().name + " on '" + component.Object().Name() + "': " + std::string(problem));
}

}  // namespace engine
