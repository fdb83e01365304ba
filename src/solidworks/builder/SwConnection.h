#pragma once
// The worker's connection to SolidWorks for one run: the application and the attribute definition
// held while connected, the release it reports, the placement list of the assembly being built, and
// the preferences the run switched and must restore.
#include <memory>
#include <string>

#include "board_data/CreatorNames.h"

class IAttributeDef;
class IDispatch;
class ISldWorks;
class TSwPartPlacementObjectList;

// Metres per host internal unit (1/10000 mil).
inline constexpr double kSwFactor = 2.54e-9;

struct TSwConnection {
    TSwConnection();
    ~TSwConnection();
    TSwConnection(const TSwConnection&) = delete;
    TSwConnection& operator=(const TSwConnection&) = delete;

    std::shared_ptr<ISldWorks> FSwApp;       // empty until connected and again after the release
    std::shared_ptr<IAttributeDef> FAttDef;  // registered or reused at connection
    std::shared_ptr<IDispatch> FPdmWorksAppDisp;  // the PDMWorks application; no operation uses it
    std::shared_ptr<IDispatch> FPdmwApp;          // the PDMWorks connection; no operation uses it
    double FSwFactor = kSwFactor;
    std::string FSwVersion;                  // the revision as SolidWorks reports it; empty until connected
    std::string FSwRelease = kSwDefaultRelease;  // the release year, decoded from the revision once connected
    std::string FSwServicePack;
    std::unique_ptr<TSwPartPlacementObjectList> fSwPartPlacementList;
    // "Create Sketch On New Part" was on and was switched off for the run.
    bool FCreateSketchOnNewPartWasOn = false;
    // The use-default-template preference was switched on and must be switched off again.
    bool fTurnOffUseDefaultTemplate = false;
    // The connected instance was started by this run (a new instance, or running-or-new with none
    // running before).
    bool fSwStartedByRun = false;
};
