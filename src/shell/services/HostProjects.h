#pragma once
// The host's projects as the rest of the system asks about them, through the workspace of the
// workspace manager library.

// True when the focused project is the host's project of free documents (its file name holds "FREE
// DOCUMENTS" in any case); False without a workspace or a focused project.
bool IsFreeDocumentsProject();
