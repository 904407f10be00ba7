#pragma once
#include <string>
#include <string_view>

// What an entity is for, and so which kind and pool it belongs to.
enum class EntityFuncType : int {
    VisitorCar_EnterZoo = 1,
    VisitorCar_LeaveZoo = 2,
    Car_LittleGame = 3,
    Shuttle = 4,
    Ship = 5,
    GroundParkingCar = 6,
    Visitor_From_Car = 101,
    Visitor_From_Ship = 102,
    Visitor_From_GroundParking = 103,
    Animal_Wander = 501,
    Animal_LittleGame = 601,
    Building_Zoo = 701,
    Building_LittleGame = 801,
};

// The member's name, or the number for a value that has none.
std::string EntityFuncTypeName(EntityFuncType type);
