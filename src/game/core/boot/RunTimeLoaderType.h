#pragma once

// How the zoo is loaded at start-up: the full game start-up, or the editor's quick build.
enum class RunTimeLoaderType { Game = 1, Editor = 2 };
