#pragma once
// `vantrel --project FILE`: the project opened and focused in the simulated host before the run, its
// first board and library opened unless others are named, and the project saved when the run changed it.
#include <iosfwd>
#include <memory>
#include <string>

#include "platform/host/sim/SimClient.h"
#include "platform/host/sim/SimProjectFile.h"

// Reads and opens the project (sim::EProjectFileError when it cannot be read) and prints its summary.
// An empty board or library file becomes the project's first source document of that kind whose file
// exists; a listed document without a file is said so and not opened.
std::shared_ptr<sim::SimProjectFileDocument> OpenRunProject(sim::SimClient& client, const std::string& projectFile,
                                                            std::string& boardFile, std::string& libraryFile,
                                                            std::ostream& out);

// Saves the project when the run changed it; False when it could not be saved (its file stays as it was).
bool SaveRunProject(sim::SimProjectFileDocument& project, std::ostream& out, std::ostream& err);
