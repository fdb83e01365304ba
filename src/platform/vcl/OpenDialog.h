/*
 * Fixes the dialog kind to dkOpenFile and leaves everything else to TFileDialog.
 */
#pragma once
// The open-file dialog.
#include "platform/vcl/FileDialog.h"

class TOpenDialog : public TFileDialog {
public:
    TOpenDialog() : TFileDialog(dkOpenFile) {}
};
