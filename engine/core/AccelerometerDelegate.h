#pragma once

namespace engine {

// One reading of the accelerometer, in g along the device's axes; timestamp in seconds.
struct Acceleration {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double timestamp = 0.0;
};

class AccelerometerDelegate {
public:
    virtual ~AccelerometerDelegate() = default;
    virtual void didAccelerate(const Acceleration& /*acceleration*/) {}
};

} // namespace engine
