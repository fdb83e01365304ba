#pragma once
// Part and assembly documents and the managers they hand out.
#include <memory>
#include <string>

#include "platform/sldworks/SwDispatch.h"

class IComponent2;
class IFeature;

class IFeatureManager : public virtual IDispatch {
public:
    // True when a feature of the document has the name (without regard to case).
    virtual bool IsNameUsed(const std::string& name) = 0;
};

class IConfiguration : public virtual IDispatch {
public:
    virtual std::string GetName() = 0;
    // The assembly's root component in this configuration; empty for a part.
    virtual std::shared_ptr<IComponent2> GetRootComponent3(bool resolve) = 0;
};

class IConfigurationManager : public virtual IDispatch {
public:
    virtual std::shared_ptr<IConfiguration> ActiveConfiguration() = 0;
};

class IModelDocExtension : public virtual IDispatch {
public:
    // Saves the document under `fileName`, which becomes its path; the bits as Save3 gives them.
    virtual bool SaveAs(const std::string& fileName, int version, int options, long& errors, long& warnings) = 0;
};

class IModelDoc2 : public virtual IDispatch {
public:
    virtual int GetType() = 0;  // swDocPART or swDocASSEMBLY
    virtual std::string GetTitle() = 0;
    virtual bool SetTitle2(const std::string& title) = 0;
    // The file the document was opened from or last saved to; empty until it is saved.
    virtual std::string GetPathName() = 0;

    // The top-level features: their count, and the first, from which GetNextFeature visits the rest.
    virtual int GetFeatureCount() = 0;
    virtual std::shared_ptr<IFeature> FirstFeature() = 0;

    virtual std::shared_ptr<IFeatureManager> FeatureManager() = 0;
    virtual std::shared_ptr<IConfigurationManager> ConfigurationManager() = 0;
    virtual std::shared_ptr<IModelDocExtension> Extension() = 0;

    // Saves to the document's path. False with error bits when it was not saved.
    virtual bool Save3(int options, long& errors, long& warnings) = 0;

    virtual std::string SummaryInfo(int field) = 0;
    virtual void SetSummaryInfo(int field, const std::string& text) = 0;
    virtual bool GetUserPreferenceToggle(int preference) = 0;
    virtual bool SetUserPreferenceToggle(int preference, bool on) = 0;

    virtual bool Rebuild(int options) = 0;
    virtual bool ForceRebuild3(bool topOnly) = 0;
};

// What a part offers beyond any document; asking a document for it tells a part.
class IPartDoc : public virtual IDispatch {};

class IAssemblyDoc : public virtual IDispatch {
public:
    // Adds the part or assembly file as a component at (x, y, z) metres in `configuration` ("" is
    // "Default"). The file must be open or loadable; otherwise empty.
    virtual std::shared_ptr<IComponent2> AddComponent4(const std::string& fileName, const std::string& configuration,
                                                       double x, double y, double z) = 0;
};
