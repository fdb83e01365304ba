#pragma once
// `vantrel prepare`: the start and end of a SolidWorks worker's run on the focused board, without
// changing any document: settings read, the host and extension reported, the output folder made, the
// run prepared (layer stack, thicknesses, document names, outline source, colours), the simulated
// SolidWorks connected and its attribute definition registered, the settings reported, SolidWorks
// released, and the reports shown in the Messages panel.

// Runs inside the loaded extension (the host, the settings store and the workspace are in place).
void RunPrepare();
