#pragma once
// The automation objects' common base and the numbers the system passes to SolidWorks. Every
// SolidWorks object is handed out as a std::shared_ptr to one of its interfaces; asking an object for
// another of its interfaces is a std::dynamic_pointer_cast, which gives an empty handle when the
// object does not offer it (as a failed query does).

// What any automation object is, whatever else it offers. Interfaces derive from it virtually, so an
// object that offers several interfaces is still one IDispatch.
class IDispatch {
public:
    virtual ~IDispatch() = default;
};

// Document types of open and new-document calls.
enum TSwDocumentType : int { swDocNONE = 0, swDocPART = 1, swDocASSEMBLY = 2 };

// Options of OpenDoc6 (bits) and of saving.
inline constexpr int kSwOpenSilent = 1;
inline constexpr int kSwOpenLoadModel = 32;  // with silent: the 33 of configuration-aware opens
inline constexpr int kSwSaveSilent = 1;
inline constexpr int kSwSaveAsCurrentVersion = 0;

// Open result bits: errors, then warnings.
inline constexpr long kSwOpenErrorGeneric = 1;            // the file is not a readable document
inline constexpr long kSwOpenErrorFileNotFound = 2;
inline constexpr long kSwOpenErrorInvalidFileType = 1024;  // not of the type asked for
inline constexpr long kSwOpenErrorSameTitleOpen = 65536;   // another file of that name is open
inline constexpr long kSwOpenWarningReadOnly = 2;
inline constexpr long kSwOpenWarningAlreadyOpen = 128;

// Save result bits (errors).
inline constexpr long kSwSaveErrorGeneric = 1;
inline constexpr long kSwSaveErrorReadOnly = 2;
inline constexpr long kSwSaveErrorFileNameEmpty = 4;
inline constexpr long kSwSaveErrorInvalidExtension = 256;

// Application preferences the system reads or changes.
inline constexpr int kSwToggleUpdateComponentNames = 18;  // external references: rename components on replace
inline constexpr int kSwToggleCreateSketchOnNewPart = 97;
inline constexpr int kSwToggleUseDefaultTemplates = 111;
inline constexpr int kSwStringDefaultPartTemplate = 8;
inline constexpr int kSwStringDefaultAssemblyTemplate = 9;
// Document preferences.
inline constexpr int kSwDocToggleDisplayPlanes = 5;
inline constexpr int kSwDocToggleDisplayOrigins = 6;

// Attribute parameters: the type code of a text parameter, and the instance and configuration options
// the system creates instances with.
inline constexpr int kSwParamTypeString = 1;
inline constexpr int kSwAttributeInstanceOptions = 1;
inline constexpr int kSwAttributeConfigurationOption = 2;
// The entity-state query that asks whether an attribute's owner is gone.
inline constexpr int kSwEntityStateDeleted = -1;

// The type code of a text custom property.
inline constexpr int kSwCustomInfoText = 30;

// Connect kinds of the automation wrapper.
enum TSwConnectKind : int {
    ckRunningOrNew = 0,
    ckNewInstance = 1,
    ckRunningInstance = 2,
    ckRemote = 3,
    ckAttachToInterface = 4,
};
