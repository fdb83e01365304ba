/*
 * Gives the tests a file object with known contents and writes it as text. AddSection appends an
 * empty section to the object's list and returns it, and the record helpers go through AddRecord,
 * which appends one record and returns it for the fields its kind needs. Records depend on their
 * order, since an arc starts at the point before it and a circle takes its centre from there, so
 * the calls must follow the outline. BuildBoardAndLibrary makes the sections in this way, and
 * WriteSample builds them and saves them with the settings of one Variant.
 */
#pragma once
// A board and its library built in code, in metres as a reader leaves them, holding every section
// kind the writer knows and the cases its text must get right.
#include <memory>
#include <string>

#include "pcb_tools/idf/IdfFile.h"

namespace idf_sample {

// The section takes over the record. Add returns its index, through which the stored record is
// fetched again, as r is empty after the move.
inline TDataRec& AddRecord(TSection& s, TRecordType kind, int loop, double x, double y)
{
    auto r = std::make_unique<TDataRec>();
    r->RecType = kind;
    r->Loop = loop;
    r->X = x;
    r->Y = y;
    return s.Items(s.Add(std::move(r)));
}

// (x, y) is where the arc ends and (xc, yc) its centre; it starts at the record before, which must
// already be there. Direction is +1 for anticlockwise and -1 for clockwise.
inline void AddArc(TSection& s, int loop, double x, double y, double xc, double yc, int direction)
{
    TDataRec& r = AddRecord(s, rtARC, loop, x, y);
    r.Xorig = xc;
    r.Yorig = yc;
    r.Direction = static_cast<int8_t>(direction);
}

// Makes two records: the centre as a line point, then a point on the rim to its right. Centre
// (0.025, 0.02) with radius 0.003 gives (0.025, 0.02) and (0.028, 0.02).
inline void AddCircle(TSection& s, int loop, double xc, double yc, double radius)
{
    AddRecord(s, rtLINE, loop, xc, yc);
    AddRecord(s, rtCIRCLE, loop, xc + radius, yc).Radius = radius;
}

// The list holds pointers, so the returned reference stays good when more sections are appended.
inline TSection& AddSection(TIdfFile& f, TSectionType kind, const std::string& name, TOwnerType owner,
                            TLayerType layer, double thickness)
{
    TSectionPtr s = TSection::CreateNew();
    s->FType = kind;
    s->FName = name;
    s->FOwner = owner;
    s->FLayerType = layer;
    s->FThickness = thickness;
    s->FUnits = utMETRE;
    f.FSectionList.push_back(s);
    return *s;
}

// Throws where there is none, so callers need no null check. Where a kind occurs twice, the
// earlier section wins: of the two board outlines that is "Board".
inline TSection& FirstSection(TIdfFile& f, TSectionType kind)
{
    for (const TSectionPtr& s : f.FSectionList)
        if (s->FType == kind)
            return *s;
    throw rtl::Exception("No section of that kind");
}

// Does not close the outline; a caller that wants it closed repeats the first point at the end.
inline void AddPolygon(TSection& s, int loop, std::initializer_list<std::pair<double, double>> points)
{
    for (const auto& [x, y] : points)
        AddRecord(s, rtLINE, loop, x, y);
}

// Takes the diameter, as a hole line gives it, but the record holds the radius: 0.003 is stored as
// 0.0015.
inline void AddHole(TSection& s, double diameter, double x, double y, TPlatingStyle plating, TAssocPart part,
                    const std::string& designator, THoleType kind, TOwnerType owner)
{
    TDataRec& r = AddRecord(s, rtDRILLED_HOLE, 0, x, y);
    r.Radius = diameter / 2;
    r.PlatingStyle = plating;
    r.AssocPart = part;
    r.Designator = designator;
    r.HoleType = kind;
    r.HoleOwner = owner;
}

// Marks the part as having a designator of its own. Offset, side and status keep their defaults
// until the caller sets them on the returned record.
inline TDataRec& AddPart(TSection& s, const std::string& package, const std::string& partNo,
                         const std::string& designator, double x, double y, double rotation)
{
    TDataRec& r = AddRecord(s, rtPLACEMENT, 0, x, y);
    r.PackageName = package;
    r.PartNo = partNo;
    r.Designator = designator;
    r.RefDesignator = apDESIGNATOR;
    r.Rotation = rotation;
    return r;
}

// Lengths in metres. Sections that the board text leaves out: a second board outline, an outline
// of one record; the STEP line of the STEP model.
inline void BuildBoardAndLibrary(TIdfFile& f)
{
    AddSection(f, stHEADER, "Demo Board", otECAD, ltTOP, 0.0);

    // A plate with its top right corner rounded: the arc runs from (0.05, 0.03) to (0.04, 0.04)
    // about (0.04, 0.03), with radius 0.01. The circle has loop 1 and is a hole in the plate.
    TSection& board = AddSection(f, stBOARD_OUTLINE, "Board", otMCAD, ltTOP, 0.0016);
    AddPolygon(board, 0, {{0, 0}, {0.05, 0}, {0.05, 0.03}});
    AddArc(board, 0, 0.04, 0.04, 0.04, 0.03, +1);  // a quarter turn anticlockwise
    AddPolygon(board, 0, {{0, 0.04}, {0, 0}});
    AddCircle(board, 1, 0.025, 0.02, 0.003);
    TSection& secondBoard = AddSection(f, stBOARD_OUTLINE, "Second", otECAD, ltTOP, 0.001);
    AddPolygon(secondBoard, 0, {{0, 0}, {1, 0}, {1, 1}});

    // The name has spaces and a comma and must still come back as one field.
    TSection& other = AddSection(f, stOTHER_OUTLINE, "Keep Clear, Top", otECAD, ltBOTTOM, 0.002);
    AddRecord(other, rtLINE, 0, 0, 0);
    // About (0.01, 0) this runs from 180 degrees to 90 the long way round, 270 in all, so a writer
    // that takes the shorter way is caught.
    AddArc(other, 0, 0.01, 0.01, 0.01, 0, +1);  // three quarters anticlockwise
    AddArc(other, 0, 0.02, 0, 0.01, 0, -1);     // a quarter clockwise
    AddRecord(other, rtLINE, 0, 0, 0);
    AddPolygon(AddSection(f, stOTHER_OUTLINE, "Lonely", otECAD, ltTOP, 0.001), 0, {{0.001, 0.001}});

    AddPolygon(AddSection(f, stROUTE_OUTLINE, "Route", otUNOWNED, ltBOTH, 0.0), 0,
               {{0.001, 0.001}, {0.049, 0.001}, {0.049, 0.039}, {0.001, 0.001}});
    AddPolygon(AddSection(f, stPLACE_OUTLINE, "Place", otECAD, ltTOP, 0.005), 0,
               {{0.002, 0.002}, {0.048, 0.002}, {0.048, 0.038}, {0.002, 0.002}});
    AddCircle(AddSection(f, stROUTE_KEEPOUT, "RouteKeepout", otMCAD, ltALL, 0.0), 0, 0.01, 0.02, 0.002);
    AddPolygon(AddSection(f, stVIA_KEEPOUT, "ViaKeepout", otECAD, ltTOP, 0.0), 0,
               {{0.03, 0.005}, {0.035, 0.005}, {0.035, 0.01}, {0.03, 0.005}});
    AddPolygon(AddSection(f, stPLACE_KEEPOUT, "PlaceKeepout", otECAD, ltBOTTOM, 0.0025), 0,
               {{0.04, 0.01}, {0.045, 0.01}, {0.045, 0.02}, {0.04, 0.01}});
    AddPolygon(AddSection(f, stPLACE_REGION, "", otECAD, ltTOP, 0.0), 0,
               {{0.005, 0.025}, {0.015, 0.025}, {0.015, 0.035}, {0.005, 0.025}});

    TSection& holes = AddSection(f, stDRILLED_HOLES, "Holes", otECAD, ltTOP, 0.0);
    AddHole(holes, 0.001, 0.005, 0.005, psPTH, apBOARD, "", htPIN, otECAD);
    AddHole(holes, 0.003, 0.045, 0.005, psNPTH, apDESIGNATOR, "U1", htMTG, otMCAD);
    AddHole(holes, 0.0003, 0.02, 0.01, psPTH, apBOARD, "", htVIA, otECAD);
    AddHole(holes, 0.0008, 0.025, 0.035, psPTH, apDESIGNATOR, "R1", htOTHER, otUNOWNED);
    // A hole of type htOTHER has its type word in this field.
    holes.Items(3).UserHoleType = "PRESSFIT";

    TDataRec& note = AddRecord(AddSection(f, stNOTES, "Notes", otECAD, ltTOP, 0.0), rtNOTE, 0, 0.01, 0.045);
    note.TextHeight = 0.0015;
    note.TextLength = 0.02;
    note.Designator = "Rev A, 2024";

    TSection& placement = AddSection(f, stPLACEMENT, "Placement", otECAD, ltTOP, 0.0);
    AddPart(placement, "SOIC 8", "", "U1", 0.02, 0.015, 0.0);  // side, status and part number unset
    TDataRec& r1 = AddPart(placement, "R0805", "10k,1%", "R1", 0.03, 0.025, 90.0);
    r1.Offset = 0.0001;
    r1.Side = ltBOTTOM;
    r1.Status = otMCAD;
    // A part without a designator needs both the word NOREFDES and the apNOREFDES mark, which
    // replaces the one AddPart set.
    TDataRec& fid = AddPart(placement, "FIDUCIAL", "FID1mm", "NOREFDES", 0.045, 0.035, -45.5);
    fid.RefDesignator = apNOREFDES;
    fid.Side = ltTOP;
    fid.Status = otUNPLACED;

    // Package name and part number match those of R1 in the placement, and the STEP model below
    // uses the same two.
    TSection& elec = AddSection(f, stELECTRICAL, "R0805", otNONE, ltNONE, 0.0006);
    elec.FPartNumber = "10k,1%";
    AddPolygon(elec, 0, {{-0.001, -0.000625}, {0.001, -0.000625}, {0.001, 0.000625}, {-0.001, 0.000625},
                         {-0.001, -0.000625}});
    TSection& mech = AddSection(f, stMECHANICAL, "HEAT SINK", otNONE, ltNONE, 0.01);
    mech.FPartNumber = "HS-1";
    AddCircle(mech, 0, 0, 0, 0.005);
    TSection& body = AddSection(f, stALTIUMBODYELEMENT, "SOIC 8", otNONE, ltNONE, 0.00175);
    body.FPartNumber = "SOIC8-BODY";
    body.FOffset = 0.0001;
    body.FBodyColour = 8421504;
    body.FCylOrSphereData = "90|0|xy";
    AddPolygon(body, 0, {{-0.0025, -0.002}, {0.0025, -0.002}, {0.0025, 0.002}, {-0.0025, -0.002}});
    TSection& step = AddSection(f, stSTEPMODEL, "R0805", otNONE, ltNONE, 0.0006);
    step.FPartNumber = "10k,1%";
    step.FZRot = 90.0;
    AddRecord(step, rtSTEPLINE, 0, 0, 0).Designator = "\"R0805.step\"";
}

// The ways the sample is written: the golden texts' names, IDF version, save unit, decimals.
struct Variant {
    // Also tells the variants apart in the tests.
    const char* name;
    int version;
    TUnitsType units;
    int precision;
    bool exchange;  // part number before package name
};

// Precision counts decimals of the save unit, so the rounding differs: three decimals of a
// millimetre are good to 0.0005 mm, one decimal of a thou to 0.05 thou or 0.00127 mm.
inline const Variant kVariants[] = {
    {"sample_v3_mm", 3, utMM, 3, false},
    {"sample_v3_thou", 3, utTHOU, 1, false},
    {"sample_v2_mm", 2, utMM, 3, true},
};

// Builds the sample in f and writes it as the variant says.
inline void WriteSample(const Variant& v, TIdfFile& f, rtl::TStringList& board, rtl::TStringList& library)
{
    // This only appends, so f must come in without sections, or the sample is added to what it
    // holds.
    BuildBoardAndLibrary(f);
    f.fExchangePackageNameAndPartType = v.exchange;
    f.SaveIdfToLists(v.version, v.units, v.precision, board, library);
}

}  // namespace idf_sample
