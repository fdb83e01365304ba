#pragma once
// Appearances: render materials made from appearance files, and the per-display-state appearance
// settings of entities (their luminosity).
#include <memory>
#include <string>
#include <vector>

#include "platform/sldworks/SwDispatch.h"

// Which display states an appearance call covers.
inline constexpr int kSwThisDisplayState = 0;
inline constexpr int kSwAllDisplayState = 1;
inline constexpr int kSwSpecifyDisplayState = 2;

// An appearance read from its file, with the entities it is to be given to.
class IRenderMaterial : public virtual IDispatch {
public:
    virtual std::string FileName() = 0;
    // False for an entity that is not of the material's document.
    virtual bool AddEntity(const std::shared_ptr<IDispatch>& entity) = 0;
};

// The entities and display states an appearance read or change covers.
class IDisplayStateSetting : public virtual IDispatch {
public:
    virtual void SetEntities(const std::vector<std::shared_ptr<IDispatch>>& entities) = 0;
    virtual void SetNames(const std::vector<std::string>& displayStates) = 0;
    virtual void SetOption(int option) = 0;
};

// One entity's appearance in the covered display states.
class IAppearanceSetting : public virtual IDispatch {
public:
    // 0 (lit by the scene only) to 1 (glowing).
    virtual double Luminous() = 0;
    virtual void SetLuminous(double luminous) = 0;
};
