#pragma once
// The footprint cross-reference editor with a configuration column: the form the "EditXrefFile"
// command opens. It never connects to SolidWorks unless asked (fConnectToSw); the configuration
// picker beside the grid stays hidden until it is filled from a connected SolidWorks, which comes
// with the configuration pickers.
#include <string>

#include "footprint_data/editors/PartXrefForm.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/Edits.h"

inline constexpr const char* kXrefWithConfigsCaption = "XrefWithConfigs";

class TXrefWithConfigs : public TPartXrefForm {
public:
    TXrefWithConfigs();
    ~TXrefWithConfigs() override;

    TLabel ConfigLabel{"ConfigLabel"};
    TComboBox ConfigCombo{"ConfigCombo"};

    bool ConnectToSw() const { return fConnectToSw; }
    void SetConnectToSw(bool connect) { fConnectToSw = connect; }
    const rtl::TStringList& ConfigList() const { return FConfigList; }

    void FormCreate() override;
    // The picker hidden and emptied, three columns, then the base form's showing.
    void FormShow() override;
    void FormDestroy() override;
    // The row's part and configuration emptied, and the picker hidden.
    void ClearEntryButtonClick() override;

private:
    bool fConnectToSw = false;
    rtl::TStringList FConfigList;
};
