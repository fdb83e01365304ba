/*
 * Fills the two switch structures from the settings store, one named boolean per field. Each
 * reader returns a fresh structure by value and keeps nothing, so a changed setting is seen only
 * by calling again.
 */
#include "pcb/UpdateOptionSettings.h"

TUpdateFrom3dSettings ReadUpdateFrom3dSettings(TGetInfoFromRegistry& store)
{
    TUpdateFrom3dSettings s;
    // Each field's initialiser is passed as its fallback, so the defaults in the header decide
    // what a missing value reads as: BoardOutline and Components true, the other four false.
    const auto read = [&store](const char* name, bool fallback) {
        return store.GetBooleanInFolder(kUpdateFrom3dSettingsFolder, name, fallback);
    };
    s.BoardOutline = read("UpdateBoardOutlineFrom3D", s.BoardOutline);
    s.CutOuts = read("UpdateCutOutsFrom3D", s.CutOuts);
    s.MountingHoles = read("UpdateMountingHolesFrom3D", s.MountingHoles);
    s.Keepouts = read("UpdateKeepoutsFrom3D", s.Keepouts);
    s.HeightRules = read("UpdateHeightRulesFrom3D", s.HeightRules);
    s.Components = read("UpdateComponentsFrom3D", s.Components);
    return s;
}

TUpdateFromPcbSettings ReadUpdateFromPcbSettings(TGetInfoFromRegistry& store)
{
    TUpdateFromPcbSettings s;
    // The fallback here is a fixed false, so changing an initialiser in the header would not
    // change the result.
    const auto inFolder = [&store](const char* name) {
        return store.GetBooleanInFolder(kUpdateFromPcbSettingsFolder, name, false);
    };
    s.BoardOutline = inFolder("DoBoardOutline");
    s.CutOuts = inFolder("DoCutOuts");
    s.PadHoles = inFolder("DoAllPadHoles");
    s.ViaHoles = inFolder("DoAllViaHoles");
    s.MountingHoles = inFolder("DoAllMountingHoles");
    s.Keepouts = inFolder("DoKeepouts");
    s.HeightRules = inFolder("DoHeightRules");
    s.Components = inFolder("DoAllComponents");
    // From here on no folder and no fallback are given, so the store's own default applies.
    s.Pads = store.GetBooleanFromRegistry("DoPads");
    s.Vias = store.GetBooleanFromRegistry("DoVias");
    s.Tracks = store.GetBooleanFromRegistry("DoTracks");
    s.Polygons = store.GetBooleanFromRegistry("DoPolygons");
    s.Planes = store.GetBooleanFromRegistry("DoPlanes");
    s.SolderMask = store.GetBooleanFromRegistry("DoSolderMask");
    s.Overlays = store.GetBooleanFromRegistry("DoOverlays");
    s.OverlayText = store.GetBooleanFromRegistry("DoOverlayText");
    return s;
}
