#pragma once

// How a drag moves the zoo camera: straight with the finger, or with a short glide after it lifts.
enum class DragType { Normal = 0, NormalPlus = 1 };
