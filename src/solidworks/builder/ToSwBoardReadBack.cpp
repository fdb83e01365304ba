// The SolidWorks board document behind whatever is open, the documents of the layer stack's elements,
// and the orientation in which the board lies in the model.
#include <exception>
#include <string>
#include <vector>

#include "rtl/DateTime.h"
#include "rtl/Strings.h"
#include "solidworks/SwAttributeNames.h"
#include "solidworks/SwAttributes.h"
#include "solidworks/SwBoardDocuments.h"
#include "solidworks/SwFeatureLookups.h"
#include "solidworks/SwOrientation.h"
#include "solidworks/builder/ToSw.h"
#include "solidworks/builder/detail/HostStatusBar.h"

namespace {

// A component attribute with the component's file, as the element search looks at it.
struct TaggedComponent {
    std::shared_ptr<IAttribute> Attribute;
    // Set in each collected entry: without a component there is no path, and entries without a
    // path are dropped.
    std::shared_ptr<IComponent2> Component;
    // The value of the attribute's element name parameter, matched against the stack elements'
    // fLayerObjectParamValue.
    std::string ElementName;
    std::string Path;
};

// The attributes of the model whose owner is a component with a file; placed parts left out.
void taggedComponents(const std::shared_ptr<IModelDoc2>& model, std::vector<TaggedComponent>& out)
{
    // The entries found are appended to out, so a caller can gather several documents into one
    // list.
    SwAttributeList attributes;
    GetModelAttributeList(model, attributes);
    for (const auto& attribute : attributes) {
        TaggedComponent tagged;
        tagged.Attribute = attribute;
        GetAttributeParamValue(attribute, kSwElementNameParam, tagged.ElementName);
        if (rtl::SameText(tagged.ElementName, kSwPcbPartElement))
            continue;
        // An attribute may belong to something other than a component, such as a feature. The cast
        // then gives null, the path stays empty and the entry is left out.
        tagged.Component = std::dynamic_pointer_cast<IComponent2>(attribute->GetEntity());
        tagged.Path = tagged.Component ? tagged.Component->GetPathName() : std::string();
        if (!tagged.Path.empty())
            out.push_back(std::move(tagged));
    }
}

// The component's document holds an extrusion tagged with the attribute of that name.
bool documentHoldsExtrusion(const std::shared_ptr<IAttributeDef>& definition, const std::shared_ptr<IComponent2>& component,
                            const std::string& attributeName)
{
    // A suppressed or lightweight component has no document to give; the answer is then false.
    const auto document = component->GetModelDoc2();
    std::shared_ptr<IFeature> extrusion;
    if (document)
        GetFeatureByTypeAndAttributeName(definition, document, kSwExtrusionFeatureTypeName, attributeName, extrusion);
    return extrusion != nullptr;
}

}  // namespace

// Null covers three cases alike: no SolidWorks, no active document, or an active document of
// another type.
std::shared_ptr<IModelDoc2> TToSw::GetMdocFromActiveDoc(int aDocType)
{
    auto model = FSwApp ? FSwApp->IActiveDoc2() : nullptr;
    return model && model->GetType() == aDocType ? model : nullptr;
}

// BrowseToDocWhenGetActiveDocFails is the fallback when nothing is active. If that gives no
// document either, null is returned without an entry here; only a document without a board is
// reported.
std::shared_ptr<IModelDoc2> TToSw::GetBoardMdocForImportFromSolidWorks()
{
    auto model = FSwApp ? FSwApp->IActiveDoc2() : nullptr;
    if (!model)
        model = BrowseToDocWhenGetActiveDocFails();
    return model ? GetBoardMdocOrReport(model) : nullptr;
}

std::shared_ptr<IModelDoc2> TToSw::GetBoardMdocOrReport(const std::shared_ptr<IModelDoc2>& aModel)
{
    std::shared_ptr<IModelDoc2> board;
    GetBoardMdoc(aModel, FAttDef, board);
    if (!board)
        FErrorReportList->Add("Failed to find Board Outline Part, cannot continue with Update");
    return board;
}

// Sets fLayerPartName for the stack's elements and returns the board's document. If aMdoc is
// itself the board part it is returned directly; otherwise it is searched as an assembly, which
// needs a stack with at least one element.
std::shared_ptr<IModelDoc2> TToSw::GetBoardOutlineDocListAndUpdateMlList(const std::shared_ptr<IModelDoc2>& aMdoc,
                                                                        bool& IsSwRigidFlex)
{
    IsSwRigidFlex = false;
    if (!aMdoc)
        return nullptr;
    TMultiLayerObjectList* stack = fMultiLayerObjectList.get();
    if (IsBoardOutlinePart(aMdoc, FAttDef)) {
        FStatusReportList->Add("Active document is the Board Outline part");
        if (stack && stack->Count() > 0) {
            // One part document stands for the whole board, so the stack is cut down to its first
            // record. Four records lose 3, 2 and 1 in that order; deleting from the end keeps the
            // remaining indexes valid. The caller's stack stays shortened.
            while (stack->Count() > 1)
                stack->Delete(stack->Count() - 1);
            stack->GetLayerRecord(0)->fLayerPartName = aMdoc->GetPathName();
        }
        IsSwRigidFlex = IsRigidFlexName(aMdoc->GetTitle()) && fIsRigidFlexPcb;
        return aMdoc;
    }
    if (!stack || stack->Count() == 0)
        return nullptr;

    // The first board component, and the rigid-flex test of the attributes walked up to it.
    SwAttributeList attributes;
    GetModelAttributeList(aMdoc, attributes);
    std::shared_ptr<IComponent2> board;
    for (const auto& attribute : attributes) {
        // Overwritten at each attribute, so when the loop breaks at the board it holds the test of
        // the board's own attribute.
        IsSwRigidFlex = IsRigidFlexName(attribute->GetName());
        std::string elementName;
        GetAttributeParamValue(attribute, kSwElementNameParam, elementName);
        if (!rtl::SameText(elementName, kSwBoardOutlinePartElement))
            continue;
        auto component = std::dynamic_pointer_cast<IComponent2>(attribute->GetEntity());
        // A board component without a file cannot supply a path for the elements, so the search
        // goes on to the next one.
        if (component && !component->GetPathName().empty()) {
            board = component;
            break;
        }
    }

    // The components that may hold one element each: those of the document and, when the board is
    // built as an assembly, those inside the board's sub-assembly.
    std::vector<TaggedComponent> candidates;
    // The document's own components come first in the list, so they win over equal matches inside
    // the board's sub-assembly.
    taggedComponents(aMdoc, candidates);
    const auto boardDocument = board ? board->GetModelDoc2() : nullptr;
    if (boardDocument && boardDocument->GetType() == swDocASSEMBLY)
        taggedComponents(boardDocument, candidates);

    for (int k = 0; k < stack->Count(); ++k) {
        const auto& element = stack->GetLayerRecord(k);
        // Points into candidates, which must not grow or shrink while the elements are being
        // matched.
        const TaggedComponent* own = nullptr;
        for (const auto& candidate : candidates) {
            // Without the test for an empty value, an element with no parameter value would match
            // any component whose element name is empty too.
            if (!element->fLayerObjectParamValue.empty() &&
                rtl::SameText(candidate.ElementName, element->fLayerObjectParamValue)) {
                own = &candidate;
                break;
            }
        }
        // The second attempt looks inside the components' documents for the element's tagged
        // extrusion. Element 0 is left out because CreateLayerExtrusion gives it the board outline
        // tag, not a name with the layer suffix.
        for (std::size_t i = 0; !own && k > 0 && i < candidates.size(); ++i) {
            if (documentHoldsExtrusion(FAttDef, candidates[i].Component,
                                       element->fLayerObjectFeatureName + kSwLayerAttributeSuffix))
                own = &candidates[i];
        }
        // An element found nowhere falls back to the board's file; without a board it keeps the
        // name it had.
        if (own)
            element->fLayerPartName = own->Path;
        else if (board)
            element->fLayerPartName = board->GetPathName();
    }
    // The board document stays the board component's (a sub-assembly for a board built as one).
    return board ? board->GetModelDoc2() : nullptr;
}

// Null means either that the assembly has no board component or that the component's document is
// not available.
std::shared_ptr<IModelDoc2> TToSw::GetBoardPartModelOfAssembly(const std::shared_ptr<IModelDoc2>& aAssembly)
{
    std::shared_ptr<IComponent2> component;
    GetBoardOutlinePartComponent(aAssembly, component);
    return component ? component->GetModelDoc2() : nullptr;
}

std::shared_ptr<IModelDoc2> TToSw::GetBoardPartModelOfActiveAssembly()
{
    std::shared_ptr<IModelDoc2> assembly;
    GetActiveTopLevelAssembly(assembly);
    return GetBoardPartModelOfAssembly(assembly);
}

// True means the front orientation, reported as Default. It is also the answer when there is no
// extrusion or no transform to read.
bool TToSw::ReadOrientationFromBoardPart(const std::shared_ptr<IModelDoc2>& aModel)
{
    bool isAssembly = false;
    std::shared_ptr<IFeature> extrusion;
    GetBoardOutlineExtrusion(aModel, FAttDef, isAssembly, extrusion);
    std::vector<double> r;
    if (extrusion)
        GetFeatureSketchTransform(extrusion, r);
    // The size test comes first, so the entries are read only when they exist. The rotation 1 0 0,
    // 0 0 1, 0 -1 0 gives Classic; the identity, with r[4] = 1 and r[5] = 0, gives Default. The
    // comparisons are exact, so an entry of 0.9999999 in place of 1 also gives Default.
    const bool front = !(r.size() >= 9 && r[0] == 1 && r[4] != 1 && r[5] == 1 && r[7] == -1);
    FStatusReportList->Add(std::string("Orientation read from Board Outline : ") + (front ? "Default" : "Classic"));
    return front;
}

// A missing board is reported and taken as front, while an exception is passed on to the caller.
bool TToSw::TestAssemblyOrientation(const std::shared_ptr<IModelDoc2>& aAssembly)
{
    const rtl::TDateTime start = rtl::Now();
    bool front = true;
    try {
        bool isPanel = false;
        std::shared_ptr<IModelDoc2> board;
        GetBoardOrPanelPartMdoc(aAssembly, isPanel, board);
        if (board)
            front = ReadOrientationFromBoardPart(board);
        else
            FErrorReportList->Add("Failed to get Board Part for Orientation test, assuming Front Orientation");
    } catch (...) {
        // The status text is cleared and the time logged here as well, because the rethrow
        // bypasses the same two calls below.
        builder_detail::setHostStatusBar(eStatusBar_Text2, "");
        AddElapsedTimeToStatusReportExt("Orientation Test", start, rtl::Now());
        throw;
    }
    builder_detail::setHostStatusBar(eStatusBar_Text2, "");
    AddElapsedTimeToStatusReportExt("Orientation Test", start, rtl::Now());
    return front;
}
