#pragma once
// The settings every SolidWorks command gives its fresh worker before its operation.
class TToSw;

// The global store, the release, the part-folder value, the extensions and the target product, then
// the engine's and the worker's settings read from the store, then the product and server names.
// Without a worker, the message box "Sw object is nil". An exception while assigning is shown in a
// message box; what was assigned before it stays, and the command goes on.
void AssignCommonSettings(TToSw* worker);
