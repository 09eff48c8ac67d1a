#include "editors/uTP.h"

#include "localisation/widgets/languagecontroller.h"
#include "mainwindow/uMain.h"

TF_TP::TF_TP(Database& db, Tf_main& main) : QDialog(&main), m_db(db), m_main(main) {
    setObjectName(QStringLiteral("F_TP"));
    dkLC = new LanguageController(objectName(), this);
    dkLC->registerText(QStringLiteral("F_TP.Caption"), QStringLiteral("TP Details"),
                       [this](const QString& t) { setWindowTitle(t); });
}

void TF_TP::LoadRecord(int index) { EditTpIndex = index; }
