/*
 * Reaches the installed vault client through one shared slot and reads the late-bound values that
 * vault objects answer with. The TPDMWConnection constructor takes the client from the slot and
 * keeps the connection it makes; the other methods pass their call and its result on unchanged. Of
 * the functions that open a TPdmwVariant, PdmwObject answers a mismatch with an empty pointer and
 * the others raise EPdmwError.
 */
#include "platform/pdm/Pdmw.h"

rtl::ServiceSlot<std::shared_ptr<IPDMWClient>>& PdmwClientSlot()
{
    // Built on the first call, so it is ready even for code that runs while other statics are
    // being set up.
    static rtl::ServiceSlot<std::shared_ptr<IPDMWClient>> slot("PDM vault client");
    return slot;
}

std::shared_ptr<IPDMWObject> PdmwObject(const TPdmwVariant& value)
{
    // A variant may also hold an empty object pointer; both cases come out empty, so PdmwInvoke
    // needs only one check.
    const auto* object = std::get_if<std::shared_ptr<IPDMWObject>>(&value);
    return object ? *object : nullptr;
}

TPdmwVariant PdmwInvoke(const TPdmwVariant& target, const std::string& member, const std::vector<TPdmwVariant>& args)
{
    auto object = PdmwObject(target);
    if (!object)
        throw EPdmwError("Member \"" + member + "\" called on a value that is no object");
    return object->Invoke(member, args);
}

std::string PdmwText(const TPdmwVariant& value)
{
    if (const auto* text = std::get_if<std::string>(&value))
        return *text;
    throw EPdmwError("The value is not a text");
}

int PdmwInt(const TPdmwVariant& value)
{
    // The kind must match exactly: a Boolean or the text "5" raises and is not converted.
    if (const auto* number = std::get_if<int>(&value))
        return *number;
    throw EPdmwError("The value is not an integer");
}

bool PdmwBool(const TPdmwVariant& value)
{
    if (const auto* flag = std::get_if<bool>(&value))
        return *flag;
    throw EPdmwError("The value is not a Boolean");
}

TPDMWConnection::TPDMWConnection()
{
    auto client = PdmwClientSlot().Get();
    if (!client)
        throw EPdmwError(kPdmwClassNotRegistered);
    // Past the check below connection_ is set, which the other methods rely on without testing it.
    connection_ = client->CreateConnection();
    if (!connection_)
        throw EPdmwError(kPdmwClassNotRegistered);
}

int TPDMWConnection::Login(const std::string& user, const std::string& password, const std::string& server,
                           int requestPort, int dataPort)
{
    return connection_->Login(user, password, server, requestPort, dataPort);
}

std::shared_ptr<IPDMWProjects> TPDMWConnection::Projects() { return connection_->Projects(); }
std::shared_ptr<IPDMWUsers> TPDMWConnection::Users() { return connection_->Users(); }
std::shared_ptr<IPDMWProperties> TPDMWConnection::AdminDefinedProperties() { return connection_->AdminDefinedProperties(); }

std::shared_ptr<IPDMWDocument> TPDMWConnection::GetSpecificDocument(const std::string& name, const std::string& revision)
{
    return connection_->GetSpecificDocument(name, revision);
}

std::shared_ptr<IPDMWProject> TPDMWConnection::CreateProject(const std::string& name, const std::string& description,
                                                             const std::shared_ptr<IPDMWProject>& parent)
{
    return connection_->CreateProject(name, description, parent);
}

TPdmwVariant TPDMWConnection::Invoke(const std::string& member, const std::vector<TPdmwVariant>& args)
{
    return connection_->Invoke(member, args);
}
