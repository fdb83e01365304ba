#pragma once
// Origin tags (fAttributeName) by which later steps tell where an element list came from, and the
// names the readers give the lists they make.
inline constexpr const char* kAltiumPolygonShapeId = "AltiumPolygonShapeId";
inline constexpr const char* kAltiumStrokeFontShapeId = "AltiumStrokeFontShapeId";
inline constexpr const char* kAltiumTrueTypeFontShapeId = "AltiumTrueTypeFontShapeId";
inline constexpr const char* kAltiumSketchTextId = "AltiumSketchTextId";
inline constexpr const char* kRegionWithHoleId = "RegionWithHoleId";
inline constexpr const char* kViaAttributeName = "via";
inline constexpr const char* kFillAsRectangleAttributeName = "Fill as Rectangle";
inline constexpr const char* kFillAsLinesAttributeName = "Fill as Lines";
inline constexpr const char* kRegionAttributeName = "Region";
inline constexpr const char* kPadAttributeName = "Pad";
inline constexpr const char* kRegionListName = "Region";
