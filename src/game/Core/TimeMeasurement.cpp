/*
 * Keeps the start time of each running measurement in a map keyed by type, so different types can
 * overlap while one type has a single start at most.
 */
#include "game/Core/TimeMeasurement.h"

#include <fmt/format.h>

#include "engine/core/Time.h"
#include "game/Core/Debugger.h"

namespace game {

std::map<MeasurementType, float> TimeMeasurement::currentMeasurements;

void TimeMeasurement::StartMeasure(MeasurementType type) {
    currentMeasurements[type] = engine::Time::realtimeSinceStartup();
}

void TimeMeasurement::FinishMeasure(MeasurementType type) {
    auto it = currentMeasurements.find(type);
    if (it == currentMeasurements.end()) {
        Debugger::LogWarning(fmt::format("Attempt to finish measurement of not started {} measurement", ToString(type)),
                             LogsCategory::Measurements);
        return;
    }
    // Started at 12.5 and finished at 14.0, a measurement logs 1.5 seconds.
    const float elapsed = engine::Time::realtimeSinceStartup() - it->second;
    // With the start erased, a second finish warns instead of logging a longer time.
    currentMeasurements.erase(it);
    Debugger::Log(fmt::format("Measured {} time: {} seconds", ToString(type), elapsed), LogsCategory::Measurements);
}

bool TimeMeasurement::IsRunning(MeasurementType type) { return currentMeasurements.contains(type); }

}  // namespace game
