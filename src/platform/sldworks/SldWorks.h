#pragma once
// The SolidWorks application and how the system reaches it: the automation wrapper with its connect
// kind, and the program identifiers. The machine's automation layer is one service, installed once.
#include <memory>
#include <string>

#include "platform/sldworks/Appearance.h"
#include "platform/sldworks/Attribute.h"
#include "platform/sldworks/CustomProperties.h"
#include "platform/sldworks/Feature.h"
#include "platform/sldworks/FeatureData.h"
#include "platform/sldworks/Geometry.h"
#include "platform/sldworks/ModelDoc.h"
#include "platform/sldworks/Selection.h"
#include "platform/sldworks/Sketch.h"
#include "platform/sldworks/SwDispatch.h"
#include "platform/sldworks/UserUnit.h"
#include "rtl/ServiceSlot.h"

// The open documents, one at a time.
class IEnumDocuments2 : public virtual IDispatch {
public:
    // The next document; False (and doc empty) after the last.
    virtual bool Next(std::shared_ptr<IModelDoc2>& doc) = 0;
    virtual void Reset() = 0;
};

class ISldWorks : public virtual IDispatch {
public:
    virtual bool Visible() = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual bool UserControl() = 0;
    virtual void SetUserControl(bool userControl) = 0;
    virtual bool CommandInProgress() = 0;
    virtual void SetCommandInProgress(bool inProgress) = 0;
    // "25.1.0": major number, service pack, build.
    virtual std::string RevisionNumber() = 0;
    // Ends the application; documents not saved are lost.
    virtual void ExitApp() = 0;

    virtual bool GetUserPreferenceToggle(int preference) = 0;
    virtual bool SetUserPreferenceToggle(int preference, bool on) = 0;
    virtual std::string GetUserPreferenceStringValue(int preference) = 0;
    virtual bool SetUserPreferenceIntegerValue(int preference, int value) = 0;
    virtual bool SetCurrentWorkingDirectory(const std::string& folder) = 0;
    virtual std::string GetDataFolder(bool create) = 0;
    virtual std::shared_ptr<IMathUtility> GetMathUtility() = 0;
    // Whether documents of the type opened from now on are shown (and become active).
    virtual void DocumentVisible(bool visible, int documentType) = 0;

    // The active document; empty when none is.
    virtual std::shared_ptr<IModelDoc2> ActiveDoc() = 0;
    virtual std::shared_ptr<IModelDoc2> IActiveDoc2() = 0;
    // Opens a part or assembly file, or hands back the open document of that file.
    virtual std::shared_ptr<IModelDoc2> OpenDoc6(const std::string& fileName, int type, int options,
                                                 const std::string& configuration, long& errors,
                                                 long& warnings) = 0;
    // Activates the open document named by its title, file name or path; empty when none is open.
    virtual std::shared_ptr<IModelDoc2> IActivateDoc3(const std::string& name, bool silent, long& errors) = 0;
    virtual std::shared_ptr<IModelDoc2> ActivateDoc(const std::string& name) = 0;
    // Close without saving the open document named by its title, file name or path.
    virtual void CloseDoc(const std::string& name) = 0;
    virtual void QuitDoc(const std::string& name) = 0;
    virtual std::shared_ptr<IEnumDocuments2> EnumDocuments2() = 0;

    // A new document from a template file; empty when the template cannot be read.
    virtual std::shared_ptr<IModelDoc2> INewDocument2(const std::string& templateName, int paperSize, double width,
                                                      double height) = 0;
    // A new part or assembly without a template: its default planes only.
    virtual std::shared_ptr<IModelDoc2> INewPart() = 0;
    virtual std::shared_ptr<IModelDoc2> INewAssembly() = 0;

    // A new, unregistered attribute definition; empty for an empty name.
    virtual std::shared_ptr<IAttributeDef> IDefineAttribute(const std::string& name) = 0;

    // Loads a file of another format (STEP, argument "r" to read it) as a new, unsaved document; the
    // error bits as an open gives them.
    virtual std::shared_ptr<IModelDoc2> LoadFile4(const std::string& fileName, const std::string& argString,
                                                  const std::shared_ptr<IDispatch>& importData, long& errors) = 0;
};

// The machine's automation layer: where the wrapper's connection and the program identifiers lead.
// Each call raises rtl::Exception when the connection cannot be made.
class ISldWorksServer {
public:
    virtual ~ISldWorksServer() = default;
    // Raises for a connect kind that cannot be used on this machine.
    virtual void CheckConnectKind(TSwConnectKind kind) = 0;
    // The application's default interface, reached by the connect kind (this is when it starts).
    virtual std::shared_ptr<IDispatch> DefaultInterface(TSwConnectKind kind) = 0;
    // The running object registered under the program identifier.
    virtual std::shared_ptr<IDispatch> GetActiveOleObject(const std::string& progId) = 0;
    // A new object of the program identifier.
    virtual std::shared_ptr<IDispatch> CreateOleObject(const std::string& progId) = 0;
};

rtl::ServiceSlot<std::shared_ptr<ISldWorksServer>>& SldWorksServerSlot();
using ScopedSldWorksServer = rtl::ScopedServiceOf<SldWorksServerSlot>;

// The automation wrapper of the SolidWorks application: made for the moment of connecting. The
// connection is made when its default interface is asked for.
class TSldWorks {
public:
    TSldWorks() = default;
    TSldWorks(const TSldWorks&) = delete;
    TSldWorks& operator=(const TSldWorks&) = delete;

    TSwConnectKind ConnectKind() const { return kind_; }
    // Raises when the machine cannot connect that way.
    void SetConnectKind(TSwConnectKind kind);
    std::shared_ptr<IDispatch> DefaultInterface();

private:
    TSwConnectKind kind_ = ckRunningOrNew;
};

inline constexpr const char* kSldWorksProgId = "SldWorks.Application";
inline constexpr const char* kSldWorks2017ProgId = "SldWorks.Application.25";

// The object running under the program identifier; raises when none is.
std::shared_ptr<IDispatch> GetActiveOleObject(const std::string& progId);
// A new object of the program identifier; raises when there is no such program.
std::shared_ptr<IDispatch> CreateOleObject(const std::string& progId);
