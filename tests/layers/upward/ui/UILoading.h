#pragma once
// A page may include the game below it.
#include "game/core/Loader.h"
