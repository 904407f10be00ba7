#pragma once

// The kinds of preloaded mini-game templates.
enum class TemplateType {
    animals = 0,
    road = 1,
    cage = 2,
    car = 3,
    destination = 4,
    sceneTerrain = 5,
    sceneRoad = 6,
    ornamental = 7
};
