// The board outline part: the layer stack turned into one extrusion per element with the element's PCB
// features, in one part or, when the board is built as an assembly, one part per element joined in an
// assembly; the blind and buried via holes prepared for it and each element's folders.
#include <exception>
#include <functional>
#include <string>

#include "rtl/DateTime.h"
#include "rtl/Paths.h"
#include "rtl/ScopeGuard.h"
#include "rtl/Strings.h"
#include "solidworks/SwConfigurations.h"
#include "solidworks/SwDocuments.h"
#include "solidworks/builder/ToSw.h"
#include "solidworks/builder/detail/HostStatusBar.h"

namespace {

// The board's profile, cut-outs and holes are first gathered into the layer stack, and only then
// is each stack element extruded and given its features. The stack is the shared state: the
// extrusions rely on a filled profile, and the features made for an element are collected in its
// lists until the last step moves them into folders. As an assembly each element has its own
// document, saved before the parts are joined; otherwise all elements go into one document, saved
// once at the end. A check run stops after the gathering.
constexpr const char* kBoardOutlinePartTime = "Create Board Outline Part";
constexpr const char* kMultiLayerPartSummary = "MultiLayer PCB Outline Part";
constexpr const char* kNoSolderMaskConfiguration = "No_SolderMask";
constexpr const char* kTopSolderMaskBoss = "TopSolderMaskBoss";
constexpr const char* kBottomSolderMaskBoss = "BottomSolderMaskBoss";
constexpr const char* kBuriedViaHoles = "BuriedViaHoles";

}  // namespace

void TToSw::BuildBoardOutlinePart(bool aCheckOnly)
{
    const rtl::TDateTime start = rtl::Now();
    std::shared_ptr<IModelDoc2> boardPart;
    // Made before anything is gathered, so a part that cannot be created ends the build at once.
    // Rigid-flex boards and assemblies get their documents further down.
    if (!aCheckOnly && !FBoardOutlineAsAssembly && !fIsRigidFlexPcb) {
        CreateBoardOutlinePartDoc(FBoardPartFileName, boardPart);
        if (!boardPart)
            return;
    }
    // Set up after that first return, so a build without a part reports no time, while every later
    // way out resets the status bar and does.
    rtl::QuietScopeGuard timeLine([&] {
        builder_detail::setHostStatusBar(eStatusBar_Reset, {});
        AddElapsedTimeToStatusReportExt(kBoardOutlinePartTime, start, rtl::Now());
    });

    // The layer stack listing is information only, so an exception in it becomes an error line and
    // the build goes on.
    try {
        LayerStackToMessagesPanel();
    } catch (const std::exception& e) {
        FErrorReportList->Add(std::string("Exception reporting on Layer Stack | ") + e.what());
    }
    if (!fMultiLayerObjectList) {
        FErrorReportList->Add("No Objects in Board Outline");
        return;
    }
    TMultiLayerObjectList& stack = *fMultiLayerObjectList;
    // A rigid-flex board is neither cleared nor read here: its profile must already be in the
    // stack, or the count test below ends the build.
    if (!fIsRigidFlexPcb) {
        // The outline reader appends: a profile left from an earlier build would be sketched twice.
        stack.fPcbProfile.ClearList();
        GetBoardOutlineOnlyAndScale(FSwFactor);
        GetCutOutsFromPcbAndScale(true, FSwFactor);
        PopulateBoardOutlineForPcbWithCastellatedHoles();
    }
    GetPadAndViaThroughHolesAndScale(FSwFactor, false, true, -1);
    if (stack.fPcbProfile.Count() == 0) {
        FErrorReportList->Add("No Objects in Board Outline");
        return;
    }
    // Found once for the whole stack and handed to each element, whose via hole step depends on
    // it.
    bool hasBlindOrBuriedVias = false;
    PrepareBlindAndBuriedViaHoles(hasBlindOrBuriedVias);

    if (FBoardOutlineAsAssembly) {
        if (!aCheckOnly) {
            // An assembly of that name still open from an earlier build is closed before its parts
            // and the assembly itself are made again under the same names.
            if (const auto open = SwActivateDoc(rtl::ExtractFileName(stack.fMultiLayerPartAssemblyName)))
                SwCloseDoc(open->GetTitle());
        }
        for (int i = 0; i < stack.Count(); ++i) {
            std::shared_ptr<IModelDoc2> elementPart;
            if (!aCheckOnly)
                CreateBoardOutlinePartDoc(stack.Get(i)->fLayerPartName, elementPart);
            // Nil throughout a check run, which makes the loop idle, and for an element whose part
            // could not be made; the others still get theirs.
            if (!elementPart)
                continue;
            CreatePcbFeaturesForLayer(elementPart, i, false, hasBlindOrBuriedVias);
            // Saved now because the assembly later inserts the parts by file name.
            SwSave(elementPart);
            DisplayReportsInMessagesPanel(FProductName);
            // A stop here keeps the parts saved so far and makes no assembly.
            if (StopCheck())
                return;
        }
        if (aCheckOnly)
            return;
        std::shared_ptr<IModelDoc2> assembly;
        CreateBoardOutlineAssembly(stack.fMultiLayerPartAssemblyName, stack, assembly);
        if (!assembly) {
            FErrorReportList->Add("Failed to create Board Outline Assembly : " + stack.fMultiLayerPartAssemblyName);
            return;
        }
        if (FMultiLayerMode)
            SetMultiLayerConfigurations(assembly);
        SwSave(assembly);
        DisplayReportsInMessagesPanel(FProductName);
        return;
    }

    // One part for the whole stack. The check runs without SolidWorks: it makes no document.
    if (stack.Count() == 0 || aCheckOnly)
        return;
    const std::string partFile = stack.Get(0)->fLayerPartName;
    // The board part document made above is the element's own on a plain board: made once, not twice.
    if (!boardPart || !rtl::SameText(partFile, FBoardPartFileName))
        CreateBoardOutlinePartDoc(partFile, boardPart);
    if (!boardPart)
        return;
    // Runs from the last element to the first: a stack of four is built in the order 3, 2, 1, 0.
    for (int i = stack.Count() - 1; i >= 0; --i) {
        CreatePcbFeaturesForLayer(boardPart, i, false, hasBlindOrBuriedVias);
        if (StopCheck())
            return;
    }
    TSwFeatureList elementExtrusions;
    // Read back from the finished part, and used only for the layer report.
    GetCoreAndPrepregFeatures(boardPart, elementExtrusions);
    ReportLayerAttributes(elementExtrusions);
    builder_detail::setHostStatusBar(eStatusBar_Reset, {});
    SetSummaryInformation(kMultiLayerPartSummary, boardPart);
    if (!SwSave(boardPart))
        FErrorReportList->Add("Failed to save : " + boardPart->GetPathName());
}

// The extrusion comes first, and without it the element gets no features, since most steps need it
// as their base. The steps then run in the order of the table; folders come last because they
// gather what the earlier steps have made.
void TToSw::CreatePcbFeaturesForLayer(const std::shared_ptr<IModelDoc2>& aModel, int aIndex, bool /*aUpdateOnly*/,
                                      bool aHasBlindOrBuriedVias)
{
    std::shared_ptr<IFeature> extrusion;
    CreateLayerExtrusion(aIndex, aModel, extrusion);
    if (!extrusion)
        return;
    const TMultiLayerObjectPtr element = fMultiLayerObjectList->Get(aIndex);
    FStatusReportList->Add("Creating PCB Features for : " + element->fLayerObjectFeatureName);
    // Puts the extrusion into the element's own folder list, so that it is filed with the features
    // made from it.
    element->fFolderFeatures->push_back(extrusion);

    // A stop request is answered before each step; the copper with the solder mask, and the
    // configuration without solder mask with the height rules, run as one step each.
    const std::function<void()> steps[] = {
        [&] {
            CreateCopperFeatures(aModel, aIndex, extrusion);
            if (FDoSolderMask)
                CreateTopAndBottomLayerItems(aModel, aIndex, olSOLDERMASK);
        },
        [&] {
            if (FDoOverlays)
                CreateTopAndBottomLayerItems(aModel, aIndex, olOVERLAYS);
        },
        [&] {
            if (FDoOverlayText)
                CreateTopAndBottomLayerItems(aModel, aIndex, olOVERLAYTEXT);
        },
        [&] { CreateThroughHoleCuts(aModel, aIndex, extrusion); },
        [&] {
            if (FDoAllViaHoles && aHasBlindOrBuriedVias)
                CreateLayerViaHoleCuts(aModel, aIndex, extrusion);
        },
        [&] {
            if (fDoCutOuts)
                CreateCutOuts(aModel, extrusion, fMultiLayerObjectList->fPcbCutOuts, aIndex);
        },
        [&] {
            if (fCombineConductorFeatures)
                CreatePlatingAndMergeConductors(aModel, aIndex, extrusion);
        },
        [&] {
            // Placed after the solder mask step because the configuration suppresses the solder
            // mask bosses, which have to exist by then. Multi-layer mode does not get it here.
            if (FDoSolderMask && !FMultiLayerMode)
                AddNoSolderMaskConfiguration(aModel);
            if (FDoHeightRules)
                CreateLayerHeightRules(aModel, aIndex, extrusion);
        },
        [&] {
            if (FDoKeepouts)
                CreateKeepoutFeatures(aModel, aIndex, extrusion);
        },
        [&] {
            // Leaves this step only; a rigid-flex board keeps its features without folders.
            if (fIsRigidFlexPcb)
                return;
            const rtl::TDateTime start = rtl::Now();
            builder_detail::setHostStatusBar(eStatusBar_Text2, "PCB Features Folder");
            CreateLayerFeatureFolders(aModel, aIndex);
            AddElapsedTimeToStatusReportExt("PCB features to Folder", start, rtl::Now());
        },
    };
    for (const auto& step : steps) {
        // A stop between steps leaves the model with the steps done so far. The steps hold
        // references to this call's locals, so they must not outlive it.
        if (StopCheck())
            return;
        step();
    }
}

// The configuration stays nil when none was added; then the status line is left out, but the time
// is still reported.
void TToSw::AddNoSolderMaskConfiguration(const std::shared_ptr<IModelDoc2>& aModel)
{
    const rtl::TDateTime start = rtl::Now();
    builder_detail::setHostStatusBar(eStatusBar_Text2, "Adding Solder Mask configurations");
    std::shared_ptr<IConfiguration> configuration;
    AddConfigWithBossesSuppressed(aModel, FAttDef, kTopSolderMaskBoss, kBottomSolderMaskBoss, kNoSolderMaskConfiguration,
                                  configuration);
    if (configuration)
        FStatusReportList->Add("Added Configuration : " + configuration->GetName() + " | " + "Part : " +
                               aModel->GetTitle());
    AddElapsedTimeToStatusReportExt("No Soldermask configuration", start, rtl::Now());
}

// The holes are added to the stack only when the test finds blind or buried vias, while the
// parameter value goes to every element either way, so it is set even where no such hole exists.
void TToSw::PrepareBlindAndBuriedViaHoles(bool& aHasBlindOrBuriedVias)
{
    aHasBlindOrBuriedVias = BlindAndBuriedViaTest();
    if (aHasBlindOrBuriedVias)
        AddBlindAndBuriedViaHolesToMultiLayerObjectList(FSwFactor);
    for (int i = 0; fMultiLayerObjectList && i < fMultiLayerObjectList->Count(); ++i)
        fMultiLayerObjectList->Get(i)->fBlindOrBuriedViaHoles.fParameterValue = kBuriedViaHoles;
}

// Runs as the last step for an element, since a feature added to one of the four lists afterwards
// would not be in its folder.
void TToSw::CreateLayerFeatureFolders(const std::shared_ptr<IModelDoc2>& aModel, int aIndex)
{
    const TMultiLayerObjectPtr element = fMultiLayerObjectList->Get(aIndex);
    const std::string& name = element->fLayerObjectFeatureName;
    struct Folder {
        // Refers to the element's own list without copying it, so the table is good only as long
        // as the element is; the two texts are held by value because they are put together here.
        const TSwFeatureList& features;
        std::string name;
        std::string description;
    };
    const Folder folders[] = {
        {*element->fFolderFeatures, element->fLayerObjectFolderName, "Folder for " + name + " features"},
        {element->fKeepOutsFolderFeatures, "Keepouts", "Folder for " + name + " Keepout features"},
        {element->fHeightRuleFolderFeatures, "HeightRules", "Folder for " + name + " Height Rule features"},
        {element->fHoleFeaturesFolder, "Holes", "Folder for " + name + " Hole features"},
    };
    for (const Folder& folder : folders) {
        // An element without keepouts, for example, gets no Keepouts folder instead of an empty
        // one.
        if (folder.features.empty())
            continue;
        std::shared_ptr<IFeature> made;
        CreateFeatureFolderFromList(FSwApp, aModel, folder.name, made, folder.features);
        if (made)
            made->SetDescription(folder.description);
    }
}
