/*
 * Does the vault work that needs no tree: copies listed documents to a folder, creates projects
 * with write access, and reads users and properties through the session's connection. FUsers has
 * to be filled, as GetUsers does, before CreateProject is called, because GrantWriteAccessToUsers
 * accepts only names found there.
 */
#include "footprint_editors/VaultViewer.h"
#include "platform/vcl/Dialogs.h"
#include "rtl/Paths.h"
#include "rtl/Strings.h"

void TVaultViewer::CopyPartsFromVault(const std::string& /*ProjectName*/, const std::string& TargetFolder,
                                      const rtl::TStringList& PartList, rtl::TStringList& Log)
{
    // The folder gets its delimiter, so a file never lands beside the folder under a joined name.
    const std::string folder = rtl::IncludeTrailingPathDelimiter(TargetFolder);
    for (int i = 0; i < PartList.Count(); ++i) {
        // Taken from the list entry first, so the error message has a name even when the document
        // lookup itself throws.
        std::string fileName = rtl::ExtractFileName(PartList[i]);
        // The try block sits inside the loop, so one failed document does not stop those after it.
        try {
            const auto document = Document(PartList[i]);
            if (!document)
                continue;
            // Only the document's file name: a name with folders in it stays inside the target folder.
            fileName = rtl::ExtractFileName(document->Name());
            if (document->CopyTo(folder + fileName) == 0)
                Log.Add("Copied from Vault " + folder + fileName);
        } catch (const std::exception&) {
            MessageDlg("Failed to copy to PDMWorks Folder " + folder + fileName, mtError, MsgButton(mbOK));
        }
    }
}

std::shared_ptr<IPDMWProject> TVaultViewer::CreateProject(const std::string& LoginName, const std::string& ProjectName,
                                                          const std::string& ProjectDescription)
{
    auto project = Connection().CreateProject(ProjectName, ProjectDescription, nullptr);
    // The tests run from left to right: LoginName gets access before the question about further
    // users appears, and null is returned unless one of the names entered was granted access as
    // well.
    if (project && project->SetUserAccess(LoginName, kPdmwWriteAccess) && GrantWriteAccessToUsers(project))
        return project;
    return nullptr;
}

bool TVaultViewer::GrantWriteAccessToUsers(const std::shared_ptr<IPDMWProject>& aProject)
{
    std::string answer;
    InputQuery("PDMWorks Tools", "Enter Users who will have write access [user1,user2,user3]", answer);
    rtl::TStringList names;
    names.SetCommaText(answer);
    // One granted name is enough. With "user1,user2" entered and only user1 in FUsers, user2 is
    // reported and the answer is still true if user1's access could be set; an empty answer gives
    // false.
    bool granted = false;
    for (int i = 0; i < names.Count(); ++i) {
        if (FUsers.IndexOf(names[i]) < 0)
            MessageDlg(names[i] + " is not a user", mtInformation, MsgButton(mbOK));
        else if (aProject->SetUserAccess(names[i], kPdmwWriteAccess))
            granted = true;
    }
    return granted;
}

void TVaultViewer::GetUsers()
{
    const auto users = Connection().Users();
    for (int i = 0; i < users->Count(); ++i)
        FUsers.Add(PdmwText(PdmwInvoke(users->Item(i), "UserName")));
}

bool TVaultViewer::AdminCheck(const std::string& Name)
{
    const auto users = Connection().Users();
    for (int i = 0; i < users->Count(); ++i) {
        const auto user = std::dynamic_pointer_cast<IPDMWUser>(PdmwObject(users->Item(i)));
        // The name is compared without regard to case, and an entry that is no IPDMWUser is passed
        // over.
        if (user && rtl::SameText(user->UserName(), Name) && user->IsAdministrator())
            return true;
    }
    return false;
}

void TVaultViewer::GetAdminProperties()
{
    const auto properties = Connection().AdminDefinedProperties();
    for (int i = 0; i < properties->Count(); ++i) {
        const TPdmwVariant property = properties->Item(i);
        // Both values are read by member name, and each property gets a message box of its own.
        ShowMessage(PdmwText(PdmwInvoke(property, "Name")) + " " + PdmwText(PdmwInvoke(property, "Value")));
    }
}
