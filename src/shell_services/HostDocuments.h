#pragma once
// Documents open in the host, reached through the host client.
#include <memory>
#include <string>
#include <vector>

#include "rtl/StringList.h"

class IServerDocument;

// Brings the open document of that path (compared without regard to case) to the front, making it the
// current document; nothing when it is not open or there is no host.
void ShowDocumentByPath(const std::string& path);

// Opens the file as a host document of the kind; empty when a document of that path is open already
// (or the host cannot open it, or there is no host).
std::shared_ptr<IServerDocument> OpenDocumentIfClosed(const std::string& path, const std::string& kind);
// When the file exists, runs the host process "Client:Navigate" on it in the current view.
void NavigateToFile(const std::string& path);
// OpenDocumentIfClosed, then, with navigate, NavigateToFile whether or not the document was open before.
std::shared_ptr<IServerDocument> OpenDocumentByPath(const std::string& path, const std::string& kind, bool navigate);
// Saves the open document of the path (a safe save, then a save in its own format); False when it is
// not open or a save failed.
bool SaveDocumentByPath(const std::string& path);
// Saves the focused project's file as SaveDocumentByPath does; False without a focused project.
bool SaveFocusedProject();

// --- Creating and closing documents (HostDocumentLifecycle.cpp) ---
// Closes the open document of that path; nothing when none is open or there is no host.
void CloseDocumentByPath(const std::string& path);
// CloseDocumentByPath, then true when no open document has that file name (without regard to case).
bool CloseDocumentAndVerify(const std::string& path);
// Appends every document of every server module of the host; an exception ends the walk with the error
// dialog "Problem Getting Document List in Get All Server Docs".
void CollectAllServerDocuments(std::vector<std::shared_ptr<IServerDocument>>& documents);
// Appends the file names of the documents of CollectAllServerDocuments that are open.
void ListOpenServerDocumentFiles(rtl::TStringList& lines);
// A new document of the kind saved under the name; empty when the host makes none or the document does
// not take the name. Host exceptions pass to the caller.
std::shared_ptr<IServerDocument> CreateNamedDocument(const std::string& name, const std::string& kind);
// CreateNamedDocument, true when it gives a document; an exception shows the error dialog
// "Exception setting up document " + name + " | " + its message, and gives false.
bool CreateDocumentChecked(const std::string& name, const std::string& kind);
// CreateDocumentChecked with the kind "PCB".
bool CreateNewPcbDocument(const std::string& name);
// A new PCB document under the name that belongs to the project of free documents, not to the user's
// focused project; false without a workspace, that project or a focused project, or when it cannot be
// made.
bool CreateFreePcbDocument(const std::string& name);
