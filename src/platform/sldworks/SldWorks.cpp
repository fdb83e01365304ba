/*
 * Forwards the wrapper's connection and the program identifier lookups to the one installed
 * automation server, which each call fetches from the slot rather than keeping a handle of its
 * own.
 */
#include "platform/sldworks/SldWorks.h"

rtl::ServiceSlot<std::shared_ptr<ISldWorksServer>>& SldWorksServerSlot()
{
    static rtl::ServiceSlot<std::shared_ptr<ISldWorksServer>> slot("SolidWorks automation server");
    return slot;
}

void TSldWorks::SetConnectKind(TSwConnectKind kind)
{
    // The check runs first, so when it raises the earlier kind stays in force.
    SldWorksServerSlot().Required()->CheckConnectKind(kind);
    kind_ = kind;
}

std::shared_ptr<IDispatch> TSldWorks::DefaultInterface()
{
    return SldWorksServerSlot().Required()->DefaultInterface(kind_);
}

std::shared_ptr<IDispatch> GetActiveOleObject(const std::string& progId)
{
    return SldWorksServerSlot().Required()->GetActiveOleObject(progId);
}

std::shared_ptr<IDispatch> CreateOleObject(const std::string& progId)
{
    return SldWorksServerSlot().Required()->CreateOleObject(progId);
}
