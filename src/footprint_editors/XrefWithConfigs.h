#pragma once
// The footprint cross-reference editor with a configuration column: the form the "EditXrefFile"
// command opens. It connects to a running SolidWorks on show only when asked (fConnectToSw), which
// the command never does. Connected, a double-click in the grid lists the configurations of the
// row's part in a picker beside the grid, and a pick writes one into the row.
#include <memory>
#include <string>

#include "footprint_editors/PartXrefForm.h"
#include "platform/sldworks/SldWorks.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/Edits.h"

inline constexpr const char* kXrefWithConfigsCaption = "XrefWithConfigs";
inline constexpr const char* kXrefSwVersionCaption = " | Sw Ver: ";
inline constexpr const char* kXrefConfigsComboHint = "Double Click to Select";
inline constexpr const char* kXrefConfigurationsFor = "Configurations for ";
inline constexpr const char* kXrefExceptionOpening = "Exception Opening : ";

class TXrefWithConfigs : public TPartXrefForm {
public:
    TXrefWithConfigs();
    ~TXrefWithConfigs() override;

    TLabel ConfigsLabel{"ConfigsLabel"};
    TComboBox ConfigsCombo{"ConfigsCombo"};

    bool ConnectToSw() const { return fConnectToSw; }
    void SetConnectToSw(bool connect) { fConnectToSw = connect; }
    const rtl::TStringList& ConfigList() const { return FConfigList; }
    const std::shared_ptr<ISldWorks>& SwApp() const { return FSwApp; }
    const std::string& SwVer() const { return FSwVer; }

    void FormCreate() override;
    // The picker hidden and emptied, three columns, the base form's showing; then, when asked, the
    // connection, whose failure ends the dialog with Abort.
    void FormShow() override;
    void FormDestroy() override;
    // The base form's double-click, then the configurations of the row's part when connected.
    void FootPrintGridDblClick() override;
    void ConfigsComboDblClick() { TakeSelectedConfig(); }
    void ConfigsComboSelect() { TakeSelectedConfig(); }
    // The row's part and configuration emptied, and the picker hidden.
    void ClearEntryButtonClick() override;

    void ShowConfigsCombo(bool aVisible);
    // A running SolidWorks only (none is started); False, after the information box, when none answers.
    bool ConnectToRunningSolidWorks();
    // Empties the current row's configuration, then shows the configurations of its part when the
    // part has more than one; the document is closed again unless it was open before.
    void ListConfigurations();
    // Opens folder + name + extension when the file exists; model is empty when it did not open.
    void OpenPartForConfigs(const std::string& aFolder, const std::string& aName, const std::string& aExtension,
                            std::shared_ptr<IModelDoc2>& aModel);
    // Opens silently, showing the open errors and warnings SolidWorks reports; raises when the call fails.
    void OpenSwDocument(const std::string& aFileName, int aDocType, std::shared_ptr<IModelDoc2>& aModel);
    // The model's configuration names, only when it has more than one.
    static void GetConfigNames(const std::shared_ptr<IModelDoc2>& aModel, rtl::TStringList& aList);
    // The picked configuration into the current row; the picker hidden.
    void TakeSelectedConfig();
    // The texts of one open error or warning bit; empty for several bits or any other value.
    static std::string OpenDocErrorText(long aValue);
    static std::string OpenDocWarningText(long aValue);

private:
    bool fConnectToSw = false;
    std::unique_ptr<TSldWorks> fSwObject;
    std::shared_ptr<ISldWorks> FSwApp;
    std::string FSwVer;
    rtl::TStringList FConfigList;
};
