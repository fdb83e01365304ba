#pragma once
// Objects with an outline of their own: regions (copper, cut-outs, board regions of a rigid-flex
// board), polygons with their poured pieces, split planes, dimensions and the board outline.
#include <memory>
#include <string>

#include "platform/host/PcbPrimitives.h"

class IPCB_LayerStack;
class IPCB_Polygon;

// A fixed underlying type: the host has kinds of its own beyond these four.
enum TRegionKind : int { eRegionKind_Copper, eRegionKind_Cutout, eRegionKind_NamedRegion, eRegionKind_BoardCutout };

// A region's shape is its geometric polygon: the outer contour and its holes. The main contour is the
// outer contour as the caller edits it; the region takes it over with UpdateFromMainContour.
class IPCB_Region : public IPCB_Primitive {
public:
    virtual TRegionKind GetState_Kind() const = 0;
    virtual void SetState_Kind(TRegionKind kind) = 0;
    virtual std::string GetState_Name() const = 0;
    virtual void SetState_Name(const std::string& name) = 0;
    virtual TCoord GetState_SolderMaskExpansion() const = 0;

    virtual std::shared_ptr<IPCB_Contour> MainContour() const = 0;
    virtual int GetHoleCount() const = 0;
    virtual std::shared_ptr<IPCB_Contour> Holes(int index) const = 0;
    virtual std::shared_ptr<IPCB_GeometricPolygon> GeometricPolygon() const = 0;
    // Makes the main contour the region's outer contour; the holes stay.
    virtual void UpdateFromMainContour() = 0;

    // The polygon whose poured piece the region is; empty for a region of its own.
    virtual std::shared_ptr<IPCB_Polygon> Polygon() const = 0;
};

// A board cut-out region that describes part of a rigid-flex board.
class IPCB_BoardRegion : public IPCB_Region {
public:
    // The substack of the master layer stack that this part of the board is made of; empty for a
    // region that names none.
    virtual std::shared_ptr<IPCB_LayerStack> LayerStack() const = 0;
};

// The region as a board region; raises rtl::EIntfCastError for a region that is none (an ordinary
// cut-out) and gives the empty handle for an empty region.
std::shared_ptr<IPCB_BoardRegion> AsBoardRegion(const std::shared_ptr<IPCB_Region>& region);

enum TPolygonType { eSignalLayerPolygon, eSplitPlanePolygon };
enum TPolyHatchStyle { ePolySolid, ePolyHatch90, ePolyHatch45, ePolyVHatch, ePolyHHatch, ePolyNoHatch };
// Which objects of the polygon's own net the pour covers instead of leaving a gap around them.
enum TPolygonPourOver { ePolygonPourOver_None, ePolygonPourOver_SameNet, ePolygonPourOver_SameNetPolygon };

// A closed outline of PointCount segments. The entry at index PointCount closes it: its vertex repeats
// the first. Indexes outside 0 .. PointCount raise rtl::EListError.
class IPCB_Polygon : public IPCB_Primitive {
public:
    virtual TPolygonType GetState_PolygonType() const = 0;
    virtual void SetState_PolygonType(TPolygonType type) = 0;
    virtual TPolyHatchStyle GetState_PolyHatchStyle() const = 0;
    virtual void SetState_PolyHatchStyle(TPolyHatchStyle style) = 0;
    virtual bool GetState_RemoveDead() const = 0;
    virtual void SetState_RemoveDead(bool value) = 0;
    virtual bool GetState_UseOctagons() const = 0;
    virtual void SetState_UseOctagons(bool value) = 0;

    virtual int GetState_PointCount() const = 0;
    virtual void SetState_PointCount(int count) = 0;
    virtual TPolySegment GetState_Segments(int index) const = 0;
    virtual void SetState_Segments(int index, const TPolySegment& segment) = 0;

    // Pour settings: what the pour that board message kBoardMessagePolygonChanged starts makes of the
    // outline. Lengths in internal units; the island threshold is an area in square internal units
    // (pieces of less copper are dropped).
    virtual TPolygonPourOver GetState_PourOver() const = 0;
    virtual void SetState_PourOver(TPolygonPourOver value) = 0;
    virtual TCoord GetState_Grid() const = 0;
    virtual void SetState_Grid(TCoord value) = 0;
    // The width of the tracks and arcs of an unhatched pour's border.
    virtual TCoord GetState_TrackSize() const = 0;
    virtual void SetState_TrackSize(TCoord value) = 0;
    virtual TCoord GetState_MinTrack() const = 0;
    virtual void SetState_MinTrack(TCoord value) = 0;
    virtual bool GetState_PrimitiveLock() const = 0;
    virtual void SetState_PrimitiveLock(bool value) = 0;
    virtual double GetState_IslandAreaThreshold() const = 0;
    virtual void SetState_IslandAreaThreshold(double value) = 0;
    virtual TCoord GetState_NeckWidthThreshold() const = 0;
    virtual void SetState_NeckWidthThreshold(TCoord value) = 0;
    virtual TCoord GetState_ArcApproximation() const = 0;
    virtual void SetState_ArcApproximation(TCoord value) = 0;
};

// A polygon on an internal plane that splits the plane into pieces of other nets.
class IPCB_SplitPlane : public IPCB_Polygon {};

// A measurement drawn on the board: its lines and text are its members.
class IPCB_Dimension : public IPCB_Primitive {};

// The board's shape. Refreshes and modify brackets change nothing the system reads back; the
// simulation records them.
class IPCB_BoardOutline : public IPCB_Polygon {
public:
    virtual void Invalidate() = 0;
    virtual void Rebuild() = 0;
    virtual void Validate() = 0;
    virtual void BeginModify() = 0;
    virtual void EndModify() = 0;
    virtual TCoord GetState_SolderMaskExpansion() const = 0;
};
