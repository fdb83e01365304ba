#pragma once
// One message straight to the host's Messages panel, and the help files.
#include <string>

// Adds one message to the host's Messages panel in an update of its own and brings the panel to the
// front; an image index of -1 is written as 54. Nothing without the client's workspace or its panel.
void AddHostMessage(const std::string& aClass, const std::string& aSource, const std::string& aDocument,
                    const std::string& aText, int aImageIndex);
// Makes the file the application's help file and shows the topic; a missing file is named (its folder
// and name on lines of their own) in a message offered for the clipboard, and the help file stays.
void JumpToHelpTopic(const std::string& file, const std::string& topic);
// JumpToHelpTopic on the file of that relative name in the folder of the host's executable, topic
// "Introduction".
void ShowHostHelpFile(const std::string& relativeName);
