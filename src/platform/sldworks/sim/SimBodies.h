#pragma once
// The bodies and faces of a simulated part, derived from its solid features (SimModelGeometry.cpp):
// an extrusion or cut makes a prism of its sketch's closed contours, with a cap at either end and one
// side face per segment. Faces belong to a feature and to a body; merged features share a body.
#include <memory>
#include <string>
#include <vector>

#include "platform/sldworks/SldWorks.h"
#include "platform/sldworks/sim/SimSketch.h"
#include "platform/sldworks/sim/SwGeometry.h"

namespace sim {

class SimBody;
class SimModelDoc;

enum class SwFaceKind { Cap, Side };

class SimFace : public IFace2, public std::enable_shared_from_this<SimFace> {
public:
    SimFace(std::weak_ptr<SimFeature> feature, int index) : feature_(std::move(feature)), index_(index) {}

    std::vector<double> Normal() override;
    std::shared_ptr<IBody2> GetBody() override;
    std::shared_ptr<IFeature> GetFeature() override { return feature_.lock(); }
    std::shared_ptr<IFace2> GetNextFace() override;
    bool Select4(bool append, const std::shared_ptr<ISelectData>& data) override;
    // A cap's edges (SimFaceEdges.cpp); none for a side face.
    std::vector<std::shared_ptr<IEdge>> GetEdges() override;

    // --- the simulation's side ---
    std::shared_ptr<SimFeature> Feature() const { return feature_.lock(); }
    int Index() const { return index_; }
    SwFaceKind Kind() const { return kind_; }
    bool Planar() const { return planar_; }
    const SwVector& NormalVector() const { return normal_; }
    // The plane of a planar face: a cap's is its sketch's plane moved to the cap, so that Segments are
    // in its coordinates; a side face's is the frame of its normal.
    SwFrame Plane() const;
    // A cap's outline: the closed contours of the sketch it was made from; none for a side face.
    const std::vector<SwSegmentData>& Segments() const;
    // A planar face's distance from the model origin along its normal.
    double Distance() const { return Dot(Plane().Origin, normal_); }
    std::shared_ptr<SimBody> Body() const { return body_.lock(); }
    // The face exists now (its feature is in the model, unsuppressed, and made it in the last rebuild).
    bool Current() const;

private:
    friend class SimModelDoc;

    std::weak_ptr<SimFeature> feature_;
    int index_;
    SwFaceKind kind_ = SwFaceKind::Cap;
    bool planar_ = true;
    SwVector normal_{0, 0, 0};
    // A cap's plane; a planar side's is made from its normal and this distance when asked for, as a
    // prism has a side per outline segment and their frames would double the faces' memory.
    std::unique_ptr<SwFrame> capPlane_;
    double sideDistance_ = 0;
    // The two caps of a prism share one outline.
    std::shared_ptr<const std::vector<SwSegmentData>> outline_;
    std::weak_ptr<SimBody> body_;
    std::size_t placeInBody_ = 0;
};

class SimBody : public IBody2, public std::enable_shared_from_this<SimBody> {
public:
    explicit SimBody(std::weak_ptr<SimFeature> founder) : founder_(std::move(founder)) {}

    std::string Name() override;
    int GetFaceCount() override;
    std::shared_ptr<IFace2> GetFirstFace() override;
    std::vector<std::shared_ptr<IFace2>> GetFaces() override;

    // The feature that started the body.
    std::shared_ptr<SimFeature> Founder() const { return founder_.lock(); }
    const std::vector<std::shared_ptr<SimFace>>& Faces() const { return faces_; }
    // The body's extent along the unit direction: the lowest and highest value of its caps' points
    // (arcs by the square around them). False for a body without caps.
    bool Extent(const SwVector& direction, double& low, double& high) const;

private:
    friend class SimModelDoc;
    friend class SimFace;

    // Faces are only appended between rebuilds, so each direction's extent is carried forward over the
    // faces added since it was last asked for; a part of many through-all cuts stays linear.
    struct ExtentSoFar {
        SwVector Direction;
        std::size_t FacesSeen = 0;
        bool Found = false;
        double Low = 0;
        double High = 0;
    };
    void ClearFaces();

    std::weak_ptr<SimFeature> founder_;
    std::vector<std::shared_ptr<SimFace>> faces_;
    mutable std::vector<ExtentSoFar> extents_;
};

// The extent of the faces' caps along the unit direction (arcs by the square around them); False when
// there is no cap.
bool CapExtent(const std::vector<std::shared_ptr<SimFace>>& faces, const SwVector& direction, double& low,
               double& high);
// Their box along the model axes (x, y, z low, x, y, z high); empty without caps (SimBoxes.cpp).
std::vector<double> CapBox(const std::vector<std::shared_ptr<SimFace>>& faces);

}  // namespace sim
