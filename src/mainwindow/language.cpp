// Interface language of the main window: the language box and the switch.
#include "mainwindow/uMain.h"

#include <QComboBox>

void Tf_main::fillLanguageBox() { cxCB_Lang->addItem(QStringLiteral("English")); }

void Tf_main::cxCB_LangPropertiesChange() {}

void Tf_main::dkLCLanguageChanged() {}
