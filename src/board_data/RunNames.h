#pragma once
// The names of one run's documents and folders, set by run preparation (SetupFileNames and the steps
// around it) from the board and the settings, and what part naming reads and changes. The settings
// reader gives the fields that began as settings their starting values.
#include <memory>
#include <string>

#include "rtl/StringList.h"

struct TRunNames {
    std::string FBoardName;            // the PCB file name without folder and extension
    std::string FOutlinePartName;      // board + "OutLine"
    std::string FPcbAssemblyPath;      // folder of the assembly, with a trailing delimiter
    std::string FPcbAssemblyFileName;  // the assembly document
    std::string FOutlinePartPath;      // folder of the board part
    std::string FBoardPartFileName;    // the board part (or board sub-assembly) document
    std::string fAutoPartsFolder;      // board + ".AUTO_PARTS", with a trailing delimiter
    std::string FOutlineLayerName;  // "Board Shape" or the outline layer's name (run preparation)

    // The assembly folder: from the settings, then the output folder the run assigns or creates.
    std::string FLocalAsmPath;
    // The folder of parts converted from STEP models: from the settings, else made beside the board.
    std::string fStepFileFolder;
    // The document names come from the project: from the settings, cleared when the project gives none
    // (and set when the user names the documents instead).
    bool fDocNamesFromProject = false;

    // --- Part naming ---
    // Part selection 1 or 4: from the settings; switched off when the cross-reference file cannot be read.
    bool FUseFootprintXref = false;
    std::unique_ptr<rtl::TStringList> FPartXrefList;  // lines of the part cross-reference file
    // Parts from the PDM vault: from the settings; switched off when the vault cannot be logged into.
    bool FUsePdmVault = false;
    std::string fPdmwFolder;  // the vault's part folder, with a trailing delimiter (worker settings)
    // The designator prefix of mounting holes: from the settings; the default replaces an empty or
    // "ERROR" prefix.
    std::string FMountingHolePrefix;
};
