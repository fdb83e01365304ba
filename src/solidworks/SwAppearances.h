#pragma once
// Colouring features like the PCB: a colour and transparency on one entity, the blue glass appearance
// from the SolidWorks library for the solder mask, and full luminosity for silk screen. All of it fails
// quietly (False, an empty file name); the caller reports.
#include <memory>
#include <string>

#include "platform/sldworks/SldWorks.h"
#include "rtl/Colors.h"

// Below the SolidWorks data folder, as SolidWorks names it.
inline constexpr const char* kSwGlassAppearanceFolder = "graphics\\Materials\\Glass\\thick gloss\\";

// The model's material values with the colour's fractions and the transparency (0 opaque .. 1 clear)
// set on the entity (a feature); nothing without model or entity. The apply flag asks for nothing more.
void SetEntityColour(const std::shared_ptr<IModelDoc2>& model, const std::shared_ptr<IDispatch>& entity,
                     rtl::TColor colour, bool apply, double transparency);
void ColourEntity(const std::shared_ptr<IModelDoc2>& model, const std::shared_ptr<IDispatch>& entity, rtl::TColor colour,
                  double transparency);
// The first file below the glass folder whose name contains "BLUE" in any case; empty when none does
// or there is no data folder.
void FindBlueGlassAppearance(const std::shared_ptr<ISldWorks>& application, std::string& appearanceFile);
// Gives the feature the appearance for the display states of the active configuration.
bool ApplyAppearanceToFeature(const std::shared_ptr<IModelDoc2>& model, const std::shared_ptr<IFeature>& feature,
                              const std::string& appearanceFile);
// Sets the luminosity of the feature's appearance in every display state of the active configuration;
// True when it reads back within 0.001.
bool SetFeatureLuminosity(const std::shared_ptr<IModelDoc2>& model, const std::shared_ptr<IFeature>& feature,
                          double luminosity);
