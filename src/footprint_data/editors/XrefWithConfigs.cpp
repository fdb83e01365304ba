/*
 * Extends the part cross-reference form with a configuration label and combo box. The constructor
 * adds both controls and runs FormCreate itself. Creating the form, showing it and clearing an
 * entry all leave the picker hidden, but only showing also empties its list.
 */
#include "footprint_data/editors/XrefWithConfigs.h"

TXrefWithConfigs::TXrefWithConfigs()
{
    SetName("XrefWithConfigs");
    designedCaption_ = kXrefWithConfigsCaption;
    TForm::SetCaption(designedCaption_);
    ConfigLabel.SetCaption("Configurations");
    AddControl(ConfigLabel);
    ConfigCombo.SetStyle(csDropDownList);
    AddControl(ConfigCombo);
    FormCreate();
}

TXrefWithConfigs::~TXrefWithConfigs()
{
    DoDestroy();
}

void TXrefWithConfigs::FormCreate()
{
    TPartXrefForm::FormCreate();
    fConnectToSw = false;
    ConfigLabel.SetVisible(false);
    ConfigCombo.SetVisible(false);
}

void TXrefWithConfigs::FormShow()
{
    ConfigLabel.SetVisible(false);
    ConfigCombo.SetVisible(false);
    ConfigCombo.Items().Clear();
    ConfigCombo.SetItemIndex(-1);
    // Set before the base form's showing, which then runs with three columns already in place.
    FootPrintGrid.SetColCount(3);
    TPartXrefForm::FormShow();
}

void TXrefWithConfigs::FormDestroy()
{
    FConfigList.Clear();
    TPartXrefForm::FormDestroy();
}

void TXrefWithConfigs::ClearEntryButtonClick()
{
    TPartXrefForm::ClearEntryButtonClick();
    ConfigLabel.SetVisible(false);
    ConfigCombo.SetVisible(false);
}
