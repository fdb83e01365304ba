/*
 * Builds the log panel's form with its name and caption.
 */
#include "ui/LogPanel.h"

TLogPanel::TLogPanel() : TServerPanelForm("LogPanel") { SetCaption("Log Panel"); }
