#pragma once
// The names the creator of a run gives it: the product, the server, the target application with its
// default release and its document extensions.

// The title under which the extension reports in the Messages panel.
inline constexpr const char* kProductName = "Altium Vantrel for SolidWorks";
// The name the module gives the host, and the server name every worker carries.
inline constexpr const char* kServerName = "Sw2017VantrelAd17";
// The release the worker targets before it is connected; it names the worker's registry values.
inline constexpr const char* kSwDefaultRelease = "2017";
// The target application and its documents.
inline constexpr const char* kTargetProduct = "SolidWorks";
inline constexpr const char* kSwPartExt = ".sldprt";
inline constexpr const char* kSwAssemblyExt = ".sldasm";
inline constexpr const char* kStepFileExt = ".step";
