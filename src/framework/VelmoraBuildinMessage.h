#pragma once

// The framework's own message ids. Wrapped in a struct so the members read as
// VelmoraBuildinMessage::Arrived and convert to the bus's int ids.
struct VelmoraBuildinMessage {
    enum Value : int {
        None = 0,
        Arrived = 1,
        WanderArrived = 2,
        ArrivedEx = 3,
        ArrivedRightAngle = 4,
        ArrivedVendral = 5,
        CameraDebug = 6,
    };
};
