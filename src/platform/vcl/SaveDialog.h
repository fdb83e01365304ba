#pragma once
// The save-file dialog. It asks nothing about an existing file: callers that care ask themselves.
#include "platform/vcl/FileDialog.h"

class TSaveDialog : public TFileDialog {
public:
    TSaveDialog() : TFileDialog(dkSaveFile) {}
};
