#pragma once
// Sketches: the sketch manager that draws into the active sketch, a sketch's segments and read-back
// arrays, and sketch text with its format. Sketch coordinates are metres in the sketch's own plane.
#include <memory>
#include <string>
#include <vector>

#include "platform/sldworks/SwDispatch.h"

class IMathTransform;
class ISelectData;

// Segment types (GetType).
inline constexpr int kSwSketchLine = 0;
inline constexpr int kSwSketchArc = 1;  // full circles too
inline constexpr int kSwSketchEllipse = 2;
inline constexpr int kSwSketchSpline = 3;  // a polyline
inline constexpr int kSwSketchText = 4;
inline constexpr int kSwSketchParabola = 5;

// The kind value of the read-back arrays: ordinary geometry, and construction geometry.
inline constexpr double kSwSketchGeometryKind = 2;
inline constexpr double kSwSketchConstructionKind = 4;

// Reference entity kinds (GetReferenceEntity).
inline constexpr long kSwReferenceFace = 2;
inline constexpr long kSwReferencePlane = 4;

class ISketchPoint : public virtual IDispatch {
public:
    virtual double X() = 0;
    virtual double Y() = 0;
    virtual double Z() = 0;
};

class ISketchSegment : public virtual IDispatch {
public:
    virtual int GetType() = 0;
    virtual bool ConstructionGeometry() = 0;
    virtual void SetConstructionGeometry(bool construction) = 0;
    // Adds the segment to its model's selection (anew unless appending), with the mark of `data`.
    virtual bool Select4(bool append, const std::shared_ptr<ISelectData>& data) = 0;
};

class ISketchLine : public virtual ISketchSegment {
public:
    virtual std::shared_ptr<ISketchPoint> GetStartPoint2() = 0;
    virtual std::shared_ptr<ISketchPoint> GetEndPoint2() = 0;
};

class ISketchArc : public virtual ISketchSegment {
public:
    virtual std::shared_ptr<ISketchPoint> GetCenterPoint2() = 0;
    virtual std::shared_ptr<ISketchPoint> GetStartPoint2() = 0;
    virtual std::shared_ptr<ISketchPoint> GetEndPoint2() = 0;
    virtual double GetRadius() = 0;
    // +1 counter-clockwise, -1 clockwise.
    virtual int GetRotationDir() = 0;
    virtual bool IsCircle() = 0;
};

class ITextFormat : public virtual IDispatch {
public:
    virtual double CharHeight() = 0;
    virtual void SetCharHeight(double height) = 0;
    virtual std::string TypeFaceName() = 0;
    virtual void SetTypeFaceName(const std::string& name) = 0;
    virtual double WidthFactor() = 0;
    virtual void SetWidthFactor(double factor) = 0;
    virtual bool Bold() = 0;
    virtual void SetBold(bool bold) = 0;
    virtual bool Italic() = 0;
    virtual void SetItalic(bool italic) = 0;
};

class ISketchText : public virtual ISketchSegment {
public:
    virtual std::string GetText() = 0;
    // A copy of the text's format; SetTextFormat applies one (the document's own when useDocument).
    virtual std::shared_ptr<ITextFormat> GetTextFormat() = 0;
    virtual bool SetTextFormat(bool useDocument, const std::shared_ptr<ITextFormat>& format) = 0;
};

// A sketch: the specific object of a "ProfileFeature" feature (the same object as the feature).
class ISketch : public virtual IDispatch {
public:
    // Read-back arrays. Lines: 7 numbers each (kind, start x y z, end x y z). Arcs and full circles: 11
    // (kind, start, end, centre, direction). Parabolas: 18 (1 kind; 6, 7 start; 9, 10 end; 12, 13 the
    // focus; 15, 16 the apex). Polylines: the point count and the points (x y z); when withKinds is set
    // each record starts with a value of no meaning here and the kind. The kind is
    // kSwSketchGeometryKind, or kSwSketchConstructionKind for construction geometry.
    virtual int GetLineCount() = 0;
    virtual std::vector<double> GetLines2() = 0;
    virtual int GetArcCount() = 0;
    virtual std::vector<double> GetArcs2() = 0;
    virtual int GetParabolaCount() = 0;
    virtual std::vector<double> GetParabolas2() = 0;
    virtual int GetPolylineCount() = 0;
    virtual std::vector<double> GetPolylines2(bool withKinds) = 0;
    virtual int GetEllipseCount() = 0;

    // From model to sketch: the rotation is the sketch plane's transposed, entry 11 the plane's distance
    // from the origin along its normal.
    virtual std::shared_ptr<IMathTransform> ModelToSketchTransform() = 0;
    // The plane or face the sketch lies on, and its kind (kSwReferencePlane, kSwReferenceFace); empty
    // (kind 0) when that is gone.
    virtual std::shared_ptr<IDispatch> GetReferenceEntity(long& kind) = 0;
    // Whether the sketch can make a feature of the kind: 0 it can, else the reason's code (5 no
    // geometry, 6 an open contour, 8 a zero-length entity, 11 open and closed contours).
    virtual long CheckFeatureUse(int featureKind, long& openContours, long& closedContours) = 0;
    virtual std::vector<std::shared_ptr<ISketchSegment>> GetSketchSegments() = 0;
};

// Draws into the model's active sketch; every call gives nothing when no sketch is active. Points are
// sketch coordinates; z is taken as 0.
class ISketchManager : public virtual IDispatch {
public:
    // Direct entry (no snapping to what is there) and redrawing after each entity: the system switches
    // them around its drawing and restores them.
    virtual bool AddToDB() = 0;
    virtual void SetAddToDB(bool on) = 0;
    virtual bool DisplayWhenAdded() = 0;
    virtual void SetDisplayWhenAdded(bool on) = 0;

    virtual std::shared_ptr<ISketchSegment> CreateLine(double x1, double y1, double z1, double x2, double y2,
                                                       double z2) = 0;
    // An arc about the centre from start to end; direction +1 counter-clockwise, -1 clockwise. Empty
    // when start and end lie at different distances from the centre.
    virtual std::shared_ptr<ISketchSegment> CreateArc(double xc, double yc, double zc, double xs, double ys, double zs,
                                                      double xe, double ye, double ze, int direction) = 0;
    // A full circle about the centre through the point.
    virtual std::shared_ptr<ISketchSegment> CreateCircle(double xc, double yc, double zc, double xp, double yp,
                                                         double zp) = 0;
    // Four lines along the sketch axes with the corners given.
    virtual std::vector<std::shared_ptr<ISketchSegment>> CreateCornerRectangle(double x1, double y1, double z1,
                                                                               double x2, double y2, double z2) = 0;
    // Four lines: the first two points are one side, the third sets the width across it.
    virtual std::vector<std::shared_ptr<ISketchSegment>> Create3PointCornerRectangle(double x1, double y1, double z1,
                                                                                     double x2, double y2, double z2,
                                                                                     double x3, double y3,
                                                                                     double z3) = 0;
    virtual std::shared_ptr<ISketchText> InsertSketchText(double x, double y, double z, const std::string& text,
                                                          int alignment, bool flipDirection, bool horizontalMirror,
                                                          int widthFactor, int spaceBetweenChars) = 0;
};
