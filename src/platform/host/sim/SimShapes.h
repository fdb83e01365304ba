#pragma once
// Simulated objects with outlines of their own: regions and board regions, polygons with their poured
// pieces, split planes, dimensions and the board outline.
#include <memory>
#include <string>
#include <vector>

#include "platform/host/PcbShapes.h"
#include "platform/host/sim/SimContour.h"
#include "platform/host/sim/SimLayerStack.h"
#include "platform/host/sim/SimObject.h"

namespace sim {

class SimBoard;

// PointCount segments and the entry after them that closes the outline.
class SimSegmentList {
public:
    int Count() const { return count_; }
    // Keeps the first entries; new ones are empty line segments.
    void SetCount(int count);
    // Indexes outside 0 .. Count() raise rtl::EListError.
    TPolySegment Get(int index) const;
    void Set(int index, const TPolySegment& segment);
    // Every entry, the closing one last.
    const std::vector<TPolySegment>& Entries() const { return segments_; }
    // The segments of a closed outline; the closing entry is made from the first.
    void SetOutline(const std::vector<TPolySegment>& segments);

    void AddTo(detail::Extent& extent) const { detail::AddSegments(extent, segments_, count_); }
    void Translate(TCoord dx, TCoord dy) { detail::TranslateSegments(segments_, dx, dy); }
    void Rotate(detail::Point centre, double degrees) { detail::RotateSegments(segments_, centre, degrees); }
    void Reflect(detail::Point centre, double axisDegrees)
    {
        detail::ReflectSegments(segments_, count_, centre, axisDegrees);
    }

private:
    void check(int index) const;
    int count_ = 0;
    std::vector<TPolySegment> segments_ = std::vector<TPolySegment>(1);
};

// --- Regions (SimShapes.cpp) ---

struct SimRegionData {
    TRegionKind Kind = eRegionKind_Copper;
    std::string Name;
    TCoord SolderMaskExpansion = 0;

    bool operator==(const SimRegionData&) const = default;
};

// Its bounding rectangle is that of its main contour.
template <class Interface>
class SimRegionOf : public SimPrimitiveOf<Interface> {
public:
    TRegionKind GetState_Kind() const override { return data_.Kind; }
    void SetState_Kind(TRegionKind kind) override
    {
        this->Edit([&] { data_.Kind = kind; });
    }
    std::string GetState_Name() const override { return data_.Name; }
    void SetState_Name(const std::string& name) override
    {
        this->Edit([&] { data_.Name = name; });
    }
    TCoord GetState_SolderMaskExpansion() const override { return data_.SolderMaskExpansion; }
    std::shared_ptr<IPCB_Contour> MainContour() const override;
    int GetHoleCount() const override { return polygon_->HoleCount(); }
    std::shared_ptr<IPCB_Contour> Holes(int index) const override;
    std::shared_ptr<IPCB_GeometricPolygon> GeometricPolygon() const override;
    void UpdateFromMainContour() override;
    std::shared_ptr<IPCB_Polygon> Polygon() const override { return this->template GroupAs<IPCB_Polygon>(); }

    TObjectId Kind() const override { return eRegionObject; }
    TCoordRect Bounds() const override;
    void Translate(TCoord dx, TCoord dy) override;
    void Rotate(double cx, double cy, double degrees) override;
    void Reflect(double cx, double cy, double axisDegrees) override;

    const SimRegionData& Data() const { return data_; }
    void SetData(const SimRegionData& data)
    {
        this->Edit([&] { data_ = data; });
    }
    // Sets the shape at once: the main contour and the outer contour are the points, then the holes.
    void SetShape(std::vector<SimPoint> outer, const std::vector<std::vector<SimPoint>>& holes);
    // How often the region took over its main contour.
    int ContourUpdates() const { return contourUpdates_; }

protected:
    SimRegionOf() = default;

private:
    SimRegionData data_;
    std::shared_ptr<SimContour> main_ = std::make_shared<SimContour>();
    std::shared_ptr<SimGeometricPolygon> polygon_ = std::make_shared<SimGeometricPolygon>();
    int contourUpdates_ = 0;
};

class SimRegion : public SimRegionOf<IPCB_Region> {
public:
    SimRegion() { state_.Layer = TopLayerValue(); }
    static std::shared_ptr<SimRegion> Create() { return std::make_shared<SimRegion>(); }
};

// A board cut-out on the multi-layer that names the substack its part of the board is made of.
class SimBoardRegion : public SimRegionOf<IPCB_BoardRegion> {
public:
    SimBoardRegion();
    static std::shared_ptr<SimBoardRegion> Create() { return std::make_shared<SimBoardRegion>(); }
    std::shared_ptr<IPCB_LayerStack> LayerStack() const override { return substack_.lock(); }
    void SetLayerStack(const std::shared_ptr<SimLayerStack>& substack)
    {
        Edit([&] { substack_ = substack; });
    }

private:
    std::weak_ptr<SimLayerStack> substack_;
};

// --- Polygons, split planes and the board outline (SimShapes.cpp) ---

struct SimPolygonData {
    TPolygonType PolygonType = eSignalLayerPolygon;
    TPolyHatchStyle HatchStyle = ePolySolid;
    bool RemoveDead = false;
    bool UseOctagons = false;
    // The pour settings.
    TPolygonPourOver PourOver = ePolygonPourOver_None;
    TCoord Grid = 0;
    TCoord TrackSize = 0;
    TCoord MinTrack = 0;
    bool PrimitiveLock = false;
    double IslandAreaThreshold = 0;
    TCoord NeckWidthThreshold = 0;
    TCoord ArcApproximation = 0;

    bool operator==(const SimPolygonData&) const = default;
};

// Its poured pieces (regions, or tracks and arcs of a hatched pour) are its members. Its bounding
// rectangle is its outline's, or its pieces' while it has no outline.
template <class Interface>
class SimPolygonOf : public SimPrimitiveOf<Interface> {
public:
    TPolygonType GetState_PolygonType() const override { return data_.PolygonType; }
    void SetState_PolygonType(TPolygonType type) override
    {
        this->Edit([&] { data_.PolygonType = type; });
    }
    TPolyHatchStyle GetState_PolyHatchStyle() const override { return data_.HatchStyle; }
    void SetState_PolyHatchStyle(TPolyHatchStyle style) override
    {
        this->Edit([&] { data_.HatchStyle = style; });
    }
    bool GetState_RemoveDead() const override { return data_.RemoveDead; }
    void SetState_RemoveDead(bool value) override
    {
        this->Edit([&] { data_.RemoveDead = value; });
    }
    bool GetState_UseOctagons() const override { return data_.UseOctagons; }
    void SetState_UseOctagons(bool value) override
    {
        this->Edit([&] { data_.UseOctagons = value; });
    }
    int GetState_PointCount() const override { return segments_.Count(); }
    void SetState_PointCount(int count) override;
    TPolySegment GetState_Segments(int index) const override { return segments_.Get(index); }
    void SetState_Segments(int index, const TPolySegment& segment) override;
    TPolygonPourOver GetState_PourOver() const override { return data_.PourOver; }
    void SetState_PourOver(TPolygonPourOver value) override
    {
        this->Edit([&] { data_.PourOver = value; });
    }
    TCoord GetState_Grid() const override { return data_.Grid; }
    void SetState_Grid(TCoord value) override
    {
        this->Edit([&] { data_.Grid = value; });
    }
    TCoord GetState_TrackSize() const override { return data_.TrackSize; }
    void SetState_TrackSize(TCoord value) override
    {
        this->Edit([&] { data_.TrackSize = value; });
    }
    TCoord GetState_MinTrack() const override { return data_.MinTrack; }
    void SetState_MinTrack(TCoord value) override
    {
        this->Edit([&] { data_.MinTrack = value; });
    }
    bool GetState_PrimitiveLock() const override { return data_.PrimitiveLock; }
    void SetState_PrimitiveLock(bool value) override
    {
        this->Edit([&] { data_.PrimitiveLock = value; });
    }
    double GetState_IslandAreaThreshold() const override { return data_.IslandAreaThreshold; }
    void SetState_IslandAreaThreshold(double value) override
    {
        this->Edit([&] { data_.IslandAreaThreshold = value; });
    }
    TCoord GetState_NeckWidthThreshold() const override { return data_.NeckWidthThreshold; }
    void SetState_NeckWidthThreshold(TCoord value) override
    {
        this->Edit([&] { data_.NeckWidthThreshold = value; });
    }
    TCoord GetState_ArcApproximation() const override { return data_.ArcApproximation; }
    void SetState_ArcApproximation(TCoord value) override
    {
        this->Edit([&] { data_.ArcApproximation = value; });
    }

    TCoordRect Bounds() const override;
    void Translate(TCoord dx, TCoord dy) override;
    void Rotate(double cx, double cy, double degrees) override;
    void Reflect(double cx, double cy, double axisDegrees) override;

    const SimPolygonData& Data() const { return data_; }
    void SetData(const SimPolygonData& data)
    {
        this->Edit([&] { data_ = data; });
    }
    const SimSegmentList& Segments() const { return segments_; }
    void SetOutline(const std::vector<TPolySegment>& segments);
    // A poured piece joins the polygon (and its board).
    void AddPiece(const std::shared_ptr<IPCB_Primitive>& piece) { this->Adopt(SimObject::Of(piece)); }

protected:
    SimPolygonOf() = default;
    SimPolygonData data_;

private:
    SimSegmentList segments_;
};

class SimPolygon : public SimPolygonOf<IPCB_Polygon> {
public:
    SimPolygon() { state_.Layer = TopLayerValue(); }
    static std::shared_ptr<SimPolygon> Create() { return std::make_shared<SimPolygon>(); }
    TObjectId Kind() const override { return ePolyObject; }
};

class SimSplitPlane : public SimPolygonOf<IPCB_SplitPlane> {
public:
    SimSplitPlane();
    static std::shared_ptr<SimSplitPlane> Create() { return std::make_shared<SimSplitPlane>(); }
    TObjectId Kind() const override { return eSplitPlaneObject; }
};

// The board's shape. It belongs to its board without being one of the board's objects. It records its
// refreshes and modify brackets.
class SimBoardOutline : public SimPolygonOf<IPCB_BoardOutline> {
public:
    SimBoardOutline() { state_.Layer = eV6_MultiLayer; }
    TObjectId Kind() const override { return eBoardOutlineObject; }
    std::shared_ptr<IPCB_Board> Board() const override;

    void Invalidate() override { calls_.push_back("Invalidate"); }
    void Rebuild() override { calls_.push_back("Rebuild"); }
    void Validate() override { calls_.push_back("Validate"); }
    void BeginModify() override { calls_.push_back("BeginModify"); }
    void EndModify() override { calls_.push_back("EndModify"); }
    TCoord GetState_SolderMaskExpansion() const override { return solderMaskExpansion_; }

    void SetSolderMaskExpansion(TCoord value) { solderMaskExpansion_ = value; }
    // The refreshes and brackets by name, in the order they were made.
    const std::vector<std::string>& Calls() const { return calls_; }
    void BindBoard(const std::shared_ptr<SimBoard>& board) { owner_ = board; }

private:
    std::weak_ptr<SimBoard> owner_;
    TCoord solderMaskExpansion_ = 0;
    std::vector<std::string> calls_;
};

// --- Dimensions (SimShapes.cpp) ---

// Its lines and text are its members; its bounding rectangle is theirs.
class SimDimension : public SimPrimitiveOf<IPCB_Dimension> {
public:
    SimDimension() { state_.Layer = MechanicalLayerValue(1); }
    static std::shared_ptr<SimDimension> Create() { return std::make_shared<SimDimension>(); }
    void AddMember(const std::shared_ptr<IPCB_Primitive>& member) { Adopt(SimObject::Of(member)); }

    TObjectId Kind() const override { return eDimensionObject; }
    TCoordRect Bounds() const override { return MembersExtent().Rect(); }
    void Translate(TCoord dx, TCoord dy) override { TranslateMembers(dx, dy); }
    void Rotate(double cx, double cy, double degrees) override { RotateMembers(cx, cy, degrees); }
    void Reflect(double cx, double cy, double axisDegrees) override;
};

}  // namespace sim
