#include "solidworks/builder/SwConnection.h"

#include "platform/sldworks/Attribute.h"
#include "platform/sldworks/SldWorks.h"
#include "solidworks/SwPlacedParts.h"

// Out of line, where the placement list is a complete type.
TSwConnection::TSwConnection() = default;
TSwConnection::~TSwConnection() = default;
