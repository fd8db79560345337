#pragma once

#include <map>

#include "game/Core/MeasurementType.h"

namespace game {

// Named intervals of real time (seconds since the program started), logged under the
// Measurements category. State is static and lives for the whole run.
class TimeMeasurement {
public:
    // Starts (or restarts) the measurement.
    static void StartMeasure(MeasurementType type);
    // Logs the elapsed time and forgets the start; a measurement that is not running only warns.
    static void FinishMeasure(MeasurementType type);
    static bool IsRunning(MeasurementType type);

private:
    static std::map<MeasurementType, float> currentMeasurements;
};

}  // namespace game
