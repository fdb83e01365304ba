#pragma once
// Features of a document's feature tree, entities that can own attributes, and assembly components.
#include <memory>
#include <string>
#include <vector>

#include "platform/sldworks/SwDispatch.h"

class IAttribute;
class IAttributeDef;
class IModelDoc2;

// What can own attributes: features and components.
class IEntity : public virtual IDispatch {
public:
    // The owner's instance number `which` (from 0) of the definition; empty when there is none.
    virtual std::shared_ptr<IAttribute> FindAttribute(const std::shared_ptr<IAttributeDef>& definition, int which) = 0;
};

// One node of the feature tree. Names are unique in a document without regard to case.
class IFeature : public virtual IDispatch {
public:
    virtual std::string Name() = 0;
    // False, and the name unchanged, when the name is empty or another feature has it.
    virtual bool SetName(const std::string& name) = 0;
    virtual std::string GetTypeName2() = 0;
    virtual std::string GetTypeName() = 0;  // reached late-bound; the same name
    virtual std::string Description() = 0;
    virtual void SetDescription(const std::string& description) = 0;

    // The next feature at this feature's level; empty after the last.
    virtual std::shared_ptr<IFeature> GetNextFeature() = 0;
    virtual std::shared_ptr<IFeature> GetFirstSubFeature() = 0;
    // The next feature under the same parent; empty after the last.
    virtual std::shared_ptr<IFeature> GetNextSubFeature() = 0;

    // The object the feature stands for: the IAttribute of an "Attribute" feature, the IComponent2 of
    // a "Reference" feature; empty for a feature with nothing behind it.
    virtual std::shared_ptr<IDispatch> GetSpecificFeature2() = 0;
};

// A component of an assembly: an instance of a part or assembly document.
class IComponent2 : public virtual IDispatch {
public:
    // The instance name, the document's name and an instance suffix ("Board-1").
    virtual std::string Name2() = 0;
    virtual std::string Name() = 0;  // reached late-bound; the same name
    virtual std::string GetPathName() = 0;
    // The component's document; empty when it is not loaded (its file is missing or unreadable).
    virtual std::shared_ptr<IModelDoc2> GetModelDoc2() = 0;
    virtual std::shared_ptr<IModelDoc2> GetModelDoc() = 0;  // reached late-bound
    virtual std::string ReferencedConfiguration() = 0;
    // The components one level below (of a sub-assembly; of the root, the assembly's top level).
    virtual std::vector<std::shared_ptr<IComponent2>> GetChildren() = 0;
    virtual int IGetChildrenCount() = 0;
    virtual std::shared_ptr<IAttribute> FindAttribute(const std::shared_ptr<IAttributeDef>& definition, int which) = 0;
};
