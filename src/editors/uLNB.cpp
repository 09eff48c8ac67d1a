#include "editors/uLNB.h"

#include "localisation/widgets/languagecontroller.h"
#include "mainwindow/uMain.h"

TF_LNB::TF_LNB(Database& db, Tf_main& main) : QDialog(&main), m_db(db), m_main(main) {
    setObjectName(QStringLiteral("F_LNB"));
    dkLC = new LanguageController(objectName(), this);
    dkLC->registerText(QStringLiteral("F_LNB.Caption"), QStringLiteral("LNB Details"),
                       [this](const QString& t) { setWindowTitle(t); });
}

void TF_LNB::LoadRecord(int index) { EditLnbIndex = index; }
