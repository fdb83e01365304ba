#pragma once
// `vantrel prepare`: the start of a SolidWorks worker's run on the focused board, without SolidWorks
// and without changing any document: settings read, the host and extension reported, the output
// folder made, the run prepared (layer stack, thicknesses, document names, outline source, colours)
// and the settings reported to the Messages panel.

// Runs inside the loaded extension (the host, the settings store and the workspace are in place).
void RunPrepare();
