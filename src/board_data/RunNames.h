#pragma once
// The names of one run's documents and folders, set by run preparation (SetupFileNames and the steps
// around it) from the board and the settings.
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

    // --- Part naming ---
    std::unique_ptr<rtl::TStringList> FPartXrefList;  // lines of the part cross-reference file
};
