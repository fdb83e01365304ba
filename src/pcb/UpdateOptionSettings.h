#pragma once
// The switches that say which parts of the model a synchronising update touches, in either direction,
// read from the settings store (the panels and the preferences write them). A missing or unreadable
// value gives its default, as the store's reads do.
#include "shell_services/GetRegInfoExt.h"

// The store's folders below the application key that hold the update switches.
inline constexpr const char* kUpdateFrom3dSettingsFolder = "UpdateFrom3dSettings";
inline constexpr const char* kUpdateFromPcbSettingsFolder = "UpdateFromPcbSettings";

// What an update of the PCB from SolidWorks brings over, in the order the update takes them.
struct TUpdateFrom3dSettings {
    bool BoardOutline = true;
    bool CutOuts = false;
    bool MountingHoles = false;
    bool Keepouts = false;
    bool HeightRules = false;
    bool Components = true;

    bool operator==(const TUpdateFrom3dSettings&) const = default;
};

// What an update of SolidWorks from the PCB brings over, in the order the update takes them. The
// first eight are kept in their own folder; the others are the feature switches of a model build, so
// an update touches the features the build made.
struct TUpdateFromPcbSettings {
    bool BoardOutline = false;
    bool CutOuts = false;
    bool PadHoles = false;
    bool ViaHoles = false;
    bool MountingHoles = false;
    bool Keepouts = false;
    bool HeightRules = false;
    bool Components = false;
    bool Pads = false;
    bool Vias = false;
    bool Tracks = false;
    bool Polygons = false;
    bool Planes = false;
    bool SolderMask = false;
    bool Overlays = false;
    bool OverlayText = false;

    bool operator==(const TUpdateFromPcbSettings&) const = default;
};

TUpdateFrom3dSettings ReadUpdateFrom3dSettings(TGetInfoFromRegistry& store);
TUpdateFromPcbSettings ReadUpdateFromPcbSettings(TGetInfoFromRegistry& store);
