#pragma once
// The worker's own state of one run: what the Start button runs and which copper, overlay and
// overlay-text features the board part has.

// What the Start button runs.
enum TStartButtonAction : int { sbEXPORTTOSW = 0, sbBOARDPARTONLY = 1 };

struct TSwRun {
    TStartButtonAction FAction = sbEXPORTTOSW;
    // Which copper, overlay and overlay-text features the board part has (layer configurations).
    bool FTopPadsExist = false;
    bool FBottomPadsExist = false;
    bool FViasExist = false;
    bool FTopTracksExist = false;
    bool FBottomTracksExist = false;
    bool FTopOverlaysExist = false;
    bool FBottomOverlaysExist = false;
    bool FTopOverlayTextExist = false;
    bool FBottomOverlayTextExist = false;
    bool FTopPolygonsExist = false;
    bool FBottomPolygonsExist = false;
};
