#pragma once
// The game reaching up into a page: what the layer check must refuse.
#include "engine/core/Debug.h"
#include "ui/UILoading.h"
