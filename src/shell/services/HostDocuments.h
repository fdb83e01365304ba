#pragma once
// Documents open in the host, reached through the host client.
#include <string>

// Brings the open document of that path (compared without regard to case) to the front, making it the
// current document; nothing when it is not open or there is no host.
void ShowDocumentByPath(const std::string& path);
