// Test data files: one comma-separated line per track (X1, Y1, X2, Y2, width) or arc (start X, start Y,
// end X, end Y, centre X, centre Y, radius, width), internal units, numbers with "." whatever the locale.
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "pcb/BoardContext.h"
#include "pcb/BoardIterators.h"
#include "pcb/BoardModify.h"
#include "pcb/GetDuplicateObjectsForm.h"
#include "pcb/PrimitivePlacers.h"
#include "pcb/ProcessWrappers.h"
#include "platform/host/HostProgress.h"
#include "platform/vcl/OpenDialog.h"
#include "platform/vcl/SaveDialog.h"
#include "rtl/FormatSettings.h"
#include "rtl/Math.h"
#include "rtl/Paths.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "rtl/TextFile.h"

namespace {

constexpr const char* kNoObjectsSelectedText = "No Objects Selected";

std::string joined(const std::vector<TCoord>& values)
{
    std::string line;
    for (const TCoord v : values)
        line += (line.empty() ? "" : ",") + std::to_string(v);
    return line;
}

// The line of a track or arc relative to the origin; empty for other kinds.
std::string testDataLine(const std::shared_ptr<IPCB_Primitive>& p, TCoord x0, TCoord y0)
{
    if (const auto track = std::dynamic_pointer_cast<IPCB_Track>(p))
        return joined({track->GetState_X1() - x0, track->GetState_Y1() - y0, track->GetState_X2() - x0,
                       track->GetState_Y2() - y0, track->GetState_Width()});
    if (const auto arc = std::dynamic_pointer_cast<IPCB_Arc>(p)) {
        TCoord sx = 0, sy = 0, ex = 0, ey = 0;
        GetArcEndPoints(arc, sx, sy, ex, ey);
        return joined({sx - x0, sy - y0, ex - x0, ey - y0, arc->GetState_CenterX() - x0, arc->GetState_CenterY() - y0,
                       arc->GetState_Radius(), arc->GetState_LineWidth()});
    }
    return {};
}

// The values of a line, each a number that fits a coordinate; nothing when one is not.
std::optional<std::vector<TCoord>> coordinatesOf(const std::string& line)
{
    std::vector<TCoord> values;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = line.find(',', start);
        double value = 0;
        if (!rtl::TryStrToFloat(line.substr(start, comma - start), value, rtl::InvariantFormat()) ||
            std::abs(value) > std::numeric_limits<TCoord>::max())
            return std::nullopt;
        values.push_back(static_cast<TCoord>(rtl::Round(value)));
        if (comma == std::string::npos)
            return values;
        start = comma + 1;
    }
}

// An angle in [0, 360).
double normalisedAngle(double angle)
{
    const double a = std::fmod(angle, 360.0);
    return a < 0 ? a + 360.0 : a;
}

}  // namespace

void TGetDuplicateObjects::GetTestData()
{
    if (!FBoard)
        return;
    const TObjectSet kinds{eTrackObject, eArcObject};
    const TV6_LayerSet layers = BodyLayerSet();
    TInterfaceList primitives;
    CollectBoardPrimitives(FBoard, primitives, kinds, layers);
    CollectSelectedPrimitives(FBoard, primitives, kinds, layers);
    if (primitives.empty()) {
        ShowMessage(kNoObjectsSelectedText);
        return;
    }
    TSaveDialog dialog;
    dialog.Filter = kTestDataFilter;
    dialog.DefaultExt = "txt";
    if (!dialog.Execute())
        return;
    std::string text;
    {
        HostProgressRun progress("Getting Test Data", primitives.size());
        for (const auto& p : primitives) {
            if (const std::string line = testDataLine(p, FBoard->GetState_XOrigin(), FBoard->GetState_YOrigin());
                !line.empty())
                text += line + "\r\n";
            progress.Step();
        }
    }
    rtl::WriteFileAtomic(rtl::ToNativePath(dialog.FileName), text);
}

void TGetDuplicateObjects::ImportTestData()
{
    if (!FBoard)
        return;
    TOpenDialog dialog;
    dialog.Filter = kTestDataFilter;
    if (!dialog.Execute())
        return;
    rtl::TStringList lines;
    lines.SetText(rtl::ReadTextFile(rtl::ToNativePath(dialog.FileName)).text);
    // Every line is read before anything is placed, so a bad line leaves the board as it was.
    std::vector<std::vector<TCoord>> shapes;
    for (int i = 0; i < lines.Count(); ++i) {
        const std::string line = rtl::Trim(lines[i]);
        if (line.empty())
            continue;
        auto values = coordinatesOf(line);
        // A track needs its two ends, an arc its ends, centre and radius.
        if (!values || values->size() < 4 || values->size() == 6) {
            ShowMessage(dialog.FileName + ": line " + std::to_string(i + 1) +
                        " is not a list of track or arc values: " + line);
            return;
        }
        if (values->size() <= 8)
            shapes.push_back(std::move(*values));
    }
    const TV7_Layer layer = FBoard->GetState_CurrentLayer();
    {
        HostProgressRun progress("Reading data", shapes.size());
        PcbBatch batch;
        for (const auto& v : shapes) {
            if (v.size() <= 5) {
                CreateBoardTrack(FBoard, v[0], v[1], v[2], v[3], kImportedTestDataWidth, layer, nullptr);
            } else {
                double start = normalisedAngle(PcbPointAngle(v[0], v[1], v[4], v[5]));
                double end = normalisedAngle(PcbPointAngle(v[2], v[3], v[4], v[5]));
                // A full circle's ends coincide; taken as they are it would become a point.
                if (v[0] == v[2] && v[1] == v[3]) {
                    start = 0;
                    end = 360;
                }
                CreateBoardArc(FBoard, v[4], v[5], v[6], kImportedTestDataWidth, start, end, layer, nullptr);
            }
            progress.Step();
        }
    }
    RunPcbRedraw();
}
