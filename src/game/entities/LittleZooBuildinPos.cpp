/*
 * Empties an enclosure's position lists, releasing each coin player before its pointer is
 * destroyed.
 */
#include "game/entities/LittleZooBuildinPos.h"

void LittleZooBuildinPos::Realse() {
    visitPosList.clear();
    waitPosList.clear();
    for (auto& sp : visitCoinSpList)
        if (sp) sp->Release();
    visitCoinSpList.clear();
    animalPosList.clear();
}
