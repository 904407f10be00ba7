#pragma once
// Content named by the global constants and the item table (the boost, tutorial, analytics-label
// and mini-game level tables name none); part of ContentReferences().
#include "config/ContentReferences.h"

namespace Config {

void AddConstantAndRewardTableReferences(ContentReferenceList& refs);

}  // namespace Config
