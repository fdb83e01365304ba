#pragma once
// Turning STEP models into SolidWorks parts and back. A STEP file is loaded into SolidWorks as an
// assembly holding the model's part; the conversion saves that assembly in a temporary folder, takes
// its first component's file and saves it as the wanted part, re-based onto the footprint's origin and
// axes when the model is offset or turned. Nothing is shown: every failure is a line in the error log,
// which the caller copies into its own reports together with the status log.
#include <memory>
#include <string>

#include "platform/sldworks/SldWorks.h"
#include "rtl/StringList.h"

class TIdfPartPlacementObject;

class TStepUtils {
public:
    TStepUtils();
    TStepUtils(const TStepUtils&) = delete;
    TStepUtils& operator=(const TStepUtils&) = delete;

    // The caller's SolidWorks application; this object opens no connection of its own.
    std::shared_ptr<ISldWorks> fSldWorks;
    std::unique_ptr<rtl::TStringList> fErrorLog;
    std::unique_ptr<rtl::TStringList> fStatusLog;

    // Appends each log that holds lines to the caller's lists.
    void CopyLogsTo(rtl::TStringList& errorList, rtl::TStringList& statusList) const;

    // The application-data folder + aAppId + delimiter, made when missing; empty when it is not there
    // afterwards (logged).
    std::string GetTempStepModelFolder(const std::string& aAppId);
    // The temporary folder, the STEP file (an existing one deleted) and the assembly-from-STEP name, both
    // named after the package with every character a file name cannot hold made "_"; the record's
    // actual part is the STEP part folder + the STEP file's name as a part.
    void GetStepModelConversionFilenames(TIdfPartPlacementObject& aPlaceObj, const std::string& aActualStepPartFolder,
                                         const std::string& aAppId, std::string& StepFileName,
                                         std::string& AssemblyFromStepName);
    // The STEP file loaded, saved as the temporary assembly, and its first component saved as the part;
    // the STEP file and the temporary files are deleted. Nil on failure.
    std::shared_ptr<IModelDoc2> SaveStepFileAsSwPart(const std::string& aStepFileName, const std::string& aTmpAssyName,
                                                     const std::string& aPartName);
    // The part file saved under the new name and deleted; the new part opened, nil on failure.
    std::shared_ptr<IModelDoc2> SaveStepPartAsPart(const std::string& aStepPartName, const std::string& aNewPartName);
    // The converted part placed by the record's offsets and reversed rotations in a temporary assembly,
    // which becomes the actual part: its origin and axes are then the footprint's.
    std::shared_ptr<IModelDoc2> CreatePartAlignedWithEcadPart(const std::string& aStepFileName,
                                                              const std::string& aActualStepPartName,
                                                              const TIdfPartPlacementObject& aObj);
    // The active document saved beside its file with the extension; the STEP file, or empty.
    std::string SaveActivePartAsStepFile(const std::shared_ptr<ISldWorks>& aSwApp, const std::string& aStepExt);

    // The open result table; the save result table with the conversion's own spelling of five texts.
    static std::string StepOpenErrorText(long aValue);
    static std::string StepSaveErrorText(long aValue, bool aIsError);

    // --- Inner steps ---
    std::shared_ptr<IModelDoc2> StepOpenDoc(const std::string& aFileName, int aDocType);
    void StepCloseModel(const std::shared_ptr<IModelDoc2>& aModel);
    // Silent save-as in the current version; a failure logs its bits, warnings as errors too.
    bool StepSaveAs(const std::shared_ptr<IModelDoc2>& aModel, const std::string& aFileName);
    // Nil, silently, for a missing file.
    std::shared_ptr<IModelDoc2> ImportStepFile(const std::string& aFileName);
    std::shared_ptr<IModelDoc2> NewAssemblyAs(const std::string& aFileName);
    // The assembly saved as one part through "tmpPart.sldprt" in its folder, then as the part file.
    std::shared_ptr<IModelDoc2> SaveStepAssemblyAsPart(const std::string& aAssemblyFile, const std::string& aPartFile);
    void DeleteFileLogged(const std::string& aFileName);
    static bool IsAssemblyFile(const std::string& aFileName);
    // The file's folder + its name without extension + "_tmpAssy.sldasm".
    static std::string TempAssemblyName(const std::string& aFileName);
};
