#pragma once
// The owning list of placement records that every transfer works on: lookups by designator and other
// keys, the designator order used to place components, scaling and moving all records, designator
// lists per comment and footprint, propagation of found part files, the STEP data of the STEP bundle,
// and the comparison of two lists.
//
// The list owns its records (removing or clearing one drops it). Records are shared pointers so that
// the PCB and SolidWorks sides can hold records of their own derived kinds; copies between lists are
// always new records (AddFromRecord). Lookups "ignoring case" fold ASCII letters.
#include <string>
#include <vector>

#include "geometry/OutlineListContainer.h"
#include "rtl/StringList.h"
#include "stack_and_placement/PlacementRecord.h"
#include "stack_and_placement/detail/DesignatorIndex.h"

class TMemo;
class TTreeNode;
class TTreeView;

enum TSortMethod : int { smNONE, smDESIGNATOR, smIDFPACKAGENAME, smIDFPARTNUMBER, smPARTNAME, smFOOTPRINT };

class TIdfPartPlacementObjectList : private TSharedObjectList<TIdfPartPlacementObject> {
    using Base = TSharedObjectList<TIdfPartPlacementObject>;

public:
    double fDefaultHeight = 0.0;
    rtl::TStringList fSubAssemblyNameList;
    int fPartsPerSubAssembly = 0;  // most records per sub-assembly; 0 is no limit
    rtl::TStringList fSubAssemblyPartIndexList;
    rtl::TStringList fAutoPartLog;  // sorted, duplicates ignored
    bool fContainsStepModels = false;

    // --- The list of records (PlacementList.cpp) ---
    TIdfPartPlacementObjectList();
    virtual ~TIdfPartPlacementObjectList();
    TIdfPartPlacementObjectList(const TIdfPartPlacementObjectList&) = delete;
    TIdfPartPlacementObjectList& operator=(const TIdfPartPlacementObjectList&) = delete;

    using Base::begin;
    using Base::Count;
    using Base::end;
    using Base::IndexOf;
    // The record at index; a bad index raises rtl::EListError.
    const TIdfPartPlacementObjectPtr& GetPartRecord(int index) const { return Base::Get(index); }
    const TIdfPartPlacementObjectPtr& Records(int index) const { return Base::Get(index); }
    const TIdfPartPlacementObjectPtr& operator[](int index) const { return Base::Get(index); }
    int Add(TIdfPartPlacementObjectPtr aRecord);
    void Insert(int index, TIdfPartPlacementObjectPtr aRecord);
    void Delete(int index);
    void Move(int aCurIndex, int aNewIndex);
    void FreeObjectsInList();

    // --- Lookups: the first index in list order, or -1 (PlacementList.cpp) ---
    int GetIndexOfDes(const std::string& Designator) const;  // exact
    int GetIndexOfFootprint(const std::string& aFootprint) const;
    int GetIndexOfDisplayName(const std::string& aDisplayName) const;
    int GetIndexOfComment(const std::string& aComment) const;
    int GetIndexOfPackageName(const std::string& aPackageName) const;
    int GetIndexOfPartName(const std::string& aPartName) const;
    int GetIndexOfUniqueId(const std::string& aUniqueId) const;
    int GetIndexOfActualPart(const std::string& aActualPartName) const;
    int GetIndexOfActualPartNoExt(const std::string& aActualPartNameNoExt) const;
    int GetIndexOfPackageNameAndPartNumber(const std::string& aPackageName, const std::string& aPartNumber) const;
    int GetIndexOfPartBySchParameterNameAndValue(const std::string& aParameterName,
                                                 const std::string& aParameterValue) const;
    int GetIndexOfFirstBottomPart() const;
    double GetZValForFirstBottomPart() const;  // -1 when no record is on the bottom
    // The field of the record with that designator; empty when no record has it.
    std::string GetConfigForDes(const std::string& Des) const;
    std::string GetFootprintForDes(const std::string& aDes) const;
    std::string GetCommentForDes(const std::string& aDes) const;
    std::string GetPackageNameForDes(const std::string& Des) const;
    // The designator of the last record with that part name or footprint; empty when none.
    std::string GetDesForPartName(const std::string& PartName) const;
    std::string GetDesForFootprint(const std::string& aFootprint) const;
    bool AttributeNameExists(const std::string& TestAttributeName) const;
    bool DesPrefixInUse(char Prefix) const;

    // --- Adding records (PlacementList.cpp) ---
    // A new base record copied from Rec (rotation as Rec has it, sub-objects copied); its index.
    int AddFromRecord(const TIdfPartPlacementObject& Rec);
    void AddFromList(const TIdfPartPlacementObjectList& List);
    int AddPartbyPackageName(const std::string& aPackageName);
    int AddPartbyDes(const std::string& aDes);

    // --- Whole-list changes and propagation (PlacementList.cpp) ---
    void ApplyFactor(double aFactor);
    // Scales every record's outlines in order; an exception stops the walk and reaches the caller,
    // naming the designator (earlier records stay scaled). Records without outline lists are passed over.
    void ApplyScaleFactorToOutlines(double aFactor);
    void ApplyFactorToObjects(double aFactor);
    void ApplyScaleFactorToStepModelOffsetsForList(double aScaleFactor);
    void ApplyScaleFactorToPartBodies(double aFactor);
    void ApplyOffset(double aXOffset, double aYOffset);
    void ApplyOffsetToOutlines(double aXOffset, double aYOffset);
    void NormaliseRotations();
    void AssignAllAsAutoParts();
    void UpdateForAltiumBottomPlacement();
    void AssignZValForUpdatePlacement(double aConductorThickness);
    void ExchangePackageNameAndPartNumbers();
    void SetAsMechPart(const std::string& PackageName);
    void CheckPackagesNamesForCommentCharAndFix(rtl::TStringList& Log);
    void AssignUniquePackageNames();
    void UpdateOtherFootprintsWithActualPart(int aIndex);
    void UpdateOtherPackageNamesWithHeight(int index);
    void UpdateOtherCommentsWithHeight(int index);
    void UpdateOtherPackageNamesWithStepData(int aIndex);
    void UpdateOtherPartsWithOriginAdjustment(int aIndex);
    void UpdateOtherEntriesWithOutlinesByPartName();
    void PostStepModelSaveActions(int aPlaceIndex, const std::string& aActualPartName);
    void AddSilkScreenByPackageName(const std::string& aPackageName, const TBoardOutlineObjectList& aList);
    void AddBottomSilkScreenByPackageName(const std::string& aPackageName, const TBoardOutlineObjectList& aList);
    void XformOutline(int index, double xo, double yo);
    void PopulateOutlinesFromBodies();

    // --- Order, designator lists and sub-assemblies (PlacementListOrder.cpp) ---
    // Alphanumeric order of the method's key; records with equal keys may come in any order.
    bool SortListAlphaNumeric(TSortMethod aSortMethod);
    bool SortByDesignator();
    bool SortByPackageName();
    bool SortByIdfPartNumber();
    bool SortByPartName();
    bool SortByFootprint();
    // Records in the order of the designators sorted alphanumerically, each moved to its place by
    // the first record holding the designator, as placing the assembly expects.
    bool SortBydesignatorComplex();
    // Every record of a group of exactly equal comments (footprints) gets the group's designators in
    // list order; one whose text differs from its group's first only in case adds its designator to
    // that record's list. The lists are not emptied first.
    void PopulateDesListsByComment();
    void PopulateDesListsByFootprint();
    void AssignObjectsToSubAssemblies();
    void GetPartsForSubAssy(int aSubAssyindex);

    // --- STEP data (PlacementListStep.cpp) ---
    // Entries "<package>.step" (the record's STEP text attached) per package name with a STEP model,
    // then "<board>.PCO" with the STEP data lines (a new list the caller keeps); always True.
    bool PopulateStepData(const std::string& aBoardFileName, const std::string& aStepModelSource,
                          rtl::TStringList& StepModels);
    // Copies of the first record of each package name whose STEP model has rotations or offsets;
    // True when any was added.
    bool GetObjectsWithStepModelsToTransform(TIdfPartPlacementObjectList& List) const;
    bool UpdateStepModelsInPlaceList(const TIdfPartPlacementObjectList& aList);
    // Writes the STEP text of the first record of each package name that has a STEP model into
    // aFolder, named as PopulateStepData names its entries with aStepFileExt (".stp" when empty).
    void SaveStepModelsToFiles(const std::string& aFolder, const std::string& aStepFileExt) const;
    void ReportStepRotationsAndOffsets(rtl::TStringList& List) const;

    // --- Files and parts (PlacementListFiles.cpp) ---
    void SavePlaceListToCsvFile(const std::string& aFilename) const;
    // Appends one record per line. A line that cannot be read raises rtl::EConvertError naming the
    // file and the line, and the list is left unchanged.
    bool PopulateFromCsvFile(const std::string& aFilename);
    bool RemoveObjectsWithNoActualPart(rtl::TStringList& RemovedLog);
    // Copies each existing actual part into aFolder under the record's designator, made safe as a file
    // name; a target that exists already is a failed copy and the record keeps its part.
    bool CopyPartsAndReNameWithDes(const std::string& aFolder, std::string& LogStr);
    bool PartExistsCheck(int index, const rtl::TStringList& DirList, const std::string& PartExt,
                         const std::string& AssyExt, bool UseXref, bool SearchSubFolders, std::string& ActualPartDir,
                         std::string& ActualExt) const;
    bool PartExistsCheckAlt(int index, const rtl::TStringList& FolderList, const std::string& PartExt,
                            const std::string& AssyExt, bool UseXref, std::string& ActualPartDir,
                            std::string& ActualExt) const;

    // --- Display (PlacementListDisplay.cpp) ---
    void GetPlaceListOfParts(rtl::TStringList& List) const;
    void ShowList(bool Detail, rtl::TStringList& List) const;
    void DisplayList() const;
    void ListToMemo(TMemo& aMemo) const;
    void ShowAllOutlinesToList(rtl::TStringList& List) const;
    void ShowAllOutlines() const;
    void ShowStepFiles() const;
    void ShowAssemblyDrawingData(rtl::TStringList& aList) const;
    void TestPlaceBySubAssy() const;
    // Sorts the list by footprint and fills its designator lists by footprint on the way.
    void PopulateTreeView(TTreeView& aTreeView1, TTreeNode* aNode);

    // --- Comparison of two lists (PlacementListCompare.cpp) ---
    // This list is the PCB side, aAssemblyList the assembly side. True when a component differs.
    bool ComparePlacementListsForAltium(const TIdfPartPlacementObjectList& aAssemblyList, double aTolerance,
                                        bool aUpdatePcbFromAssembly, bool aHaveSelectedComponents);
    bool CompareObjects(int aIndex, const TIdfPartPlacementObject& aPlacementObject, double aTolerance);
    bool CompareDesAndFootprint(int index, const TIdfPartPlacementObject& PlacementObject) const;
    bool CompareDesAndPackageName(int index, const TIdfPartPlacementObject& PlacementObject) const;
    void SetBottomPartsToMove();
    void SetTopPartsToMove();
    void UpdateFromObject(int index, const TIdfPartPlacementObject& PlacementObject);
    void ComparePlacementLists(const TIdfPartPlacementObjectList& OtherList, double Tolerance);
    void GetDifferenceReport(const TIdfPartPlacementObjectList& OtherList, double Tolerance,
                             rtl::TStringList& ReportList);
    void ReportDifferences(rtl::TStringList& ReportList) const;
    void ReportAssemblyIdfCompareResult(rtl::TStringList& List) const;
    void ReportIdfAssemblyCompareResult(rtl::TStringList& List) const;

private:
    // Puts the records in the given order of their current indexes.
    void Reorder(const std::vector<int>& order);
    int FindDes(const std::string& des) const;

    mutable placement_detail::DesignatorIndex fDesIndex;
};
