#include "settings/uSettings.h"

#include "localisation/widgets/languagecontroller.h"
#include "mainwindow/uMain.h"

TF_Settings::TF_Settings(Database& db, Tf_main& main) : QDialog(&main), m_db(db), m_main(main) {
    setObjectName(QStringLiteral("F_Settings"));
    dkLC = new LanguageController(objectName(), this);
    dkLC->registerText(QStringLiteral("F_Settings.Caption"), QStringLiteral("Device Settings"),
                       [this](const QString& t) { setWindowTitle(t); });
}
