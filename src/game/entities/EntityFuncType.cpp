/*
 * Gives function types a readable name for messages, such as EntityManager's error for a type
 * without a kind. The switch has no default, so a compiler that warns of unhandled enumerators
 * points here when the enum grows.
 */
#include "game/entities/EntityFuncType.h"

std::string EntityFuncTypeName(EntityFuncType type) {
    switch (type) {
        case EntityFuncType::VisitorCar_EnterZoo:
            return "VisitorCar_EnterZoo";
        case EntityFuncType::VisitorCar_LeaveZoo:
            return "VisitorCar_LeaveZoo";
        case EntityFuncType::Car_LittleGame:
            return "Car_LittleGame";
        case EntityFuncType::Shuttle:
            return "Shuttle";
        case EntityFuncType::Ship:
            return "Ship";
        case EntityFuncType::GroundParkingCar:
            return "GroundParkingCar";
        case EntityFuncType::Visitor_From_Car:
            return "Visitor_From_Car";
        case EntityFuncType::Visitor_From_Ship:
            return "Visitor_From_Ship";
        case EntityFuncType::Visitor_From_GroundParking:
            return "Visitor_From_GroundParking";
        case EntityFuncType::Animal_Wander:
            return "Animal_Wander";
        case EntityFuncType::Animal_LittleGame:
            return "Animal_LittleGame";
        case EntityFuncType::Building_Zoo:
            return "Building_Zoo";
        case EntityFuncType::Building_LittleGame:
            return "Building_LittleGame";
    }
    // Reached by a number cast to the enum that no case names: 7 gives "7", while 6 gives
    // "GroundParkingCar".
    return std::to_string(static_cast<int>(type));
}
