#pragma once
#include <any>

// What the enclosure pages share: the tutorial page they hand back to and the enclosure page the
// showcase leads to.
namespace BuildingPages {

// Shows the enclosure page with the enclosure id as its data and tells the tap router that it is
// the open building page, so the next tap closes it.
void ShowZooPage(std::any data);

}  // namespace BuildingPages
