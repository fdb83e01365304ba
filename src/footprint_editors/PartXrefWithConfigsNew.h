#pragma once
// The configuration variant of the cross-reference grid editor: the preferences open it when part
// configurations are in use. Shown, it connects to SolidWorks (a running one, else a new one); a
// double-click on a row lists the configurations of the row's part in the second combo box, and
// "Add" (or a double-click on that combo) writes the chosen one into the row.
#include <memory>
#include <string>

#include "footprint_editors/PackageNamePartNumberPartEditor.h"
#include "platform/sldworks/SldWorks.h"

namespace xref_editor {

inline constexpr const char* kConfigsFormName = "PartXrefWithConfigsNew";
inline constexpr const char* kConnectionFailed = "Connection to SolidWorks failed";
inline constexpr const char* kNoPartNameFromRow = "No part name from selected row";
inline constexpr const char* kFailedToOpenDocument = "Failed to open SolidWorks document";
// The text of a lost connection: nothing is reported for it.
inline constexpr const char* kRpcServerUnavailable = "The RPC server is unavailable";

}  // namespace xref_editor

class TPartXrefWithConfigsNew : public TPackageNamePartNumberPartForm {
public:
    TPartXrefWithConfigsNew();
    ~TPartXrefWithConfigsNew() override;

    const std::shared_ptr<ISldWorks>& SwApp() const { return fSwApp; }

    // The grid editor's showing; then, with fConnectToSw, the connection, whose failure ends the
    // dialog with Abort.
    void FormShow() override;
    void FormDestroy() override;
    // The grid editor's double-click step, then the configurations of the row's part.
    void vtPartDataGridColumnDblClick(TColumnIndex column) override;
    void btnAddClick() override;
    void comboPartNumberDblClick();

    // COM initialised for the attempt; False, after the information box with the error, when no
    // application answers.
    bool ConnectForConfigurations();
    // Reconnects, opens fSelectedPartName and shows its configurations when it has more than one;
    // the document is closed again unless it was open before.
    void ListPartConfigurations();
    // The error box with the open texts, unless the connection was lost; then the picker is hidden.
    void ReportOpenFailure(const std::string& aErrorText, const std::string& aOpenErrorText,
                           const std::string& aOpenWarningText);

private:
    std::unique_ptr<TSldWorks> fSwObject;
    std::shared_ptr<ISldWorks> fSwApp;
};
