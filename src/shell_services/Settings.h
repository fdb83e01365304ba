#pragma once
// The one settings store of the program, created when the extension is loaded and shared by every
// command, dialog and panel.
#include "shell_services/GetRegInfoExt.h"

// The application key below which every setting lives.
inline constexpr const char* kApplicationRegistryKey = "Altium\\Ad17\\SolidWorks";

// Load-time creation of the global store on the application key. Its registry comes from the one the
// program has chosen (RegistryFactorySlot), so that must be chosen first. Calling it again replaces the
// store with a fresh one.
void InitializeSettingsStore();
// Frees the global store at unload.
void FinalizeSettingsStore();
// The global store; empty before InitializeSettingsStore and after FinalizeSettingsStore.
TGetInfoFromRegistry* SettingsStore();
