#pragma once
// Settings a test gives an engine or worker: its settings taken as a value, changed by name and handed
// back whole, as a creator hands them over; never a field of the engine assigned in passing.
#include <utility>

#include "board_data/BoardDataEngine.h"

template <class Change>
void changeSettings(TCommonPcb3DFormAdV8& aEngine, Change&& aChange)
{
    TRunSettings settings = aEngine.Settings();
    std::forward<Change>(aChange)(settings);
    aEngine.AssignSettings(settings);
}
