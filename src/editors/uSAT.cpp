#include "editors/uSAT.h"

#include "localisation/widgets/languagecontroller.h"
#include "mainwindow/uMain.h"

TF_SAT::TF_SAT(Database& db, Tf_main& main) : QDialog(&main), m_db(db), m_main(main) {
    setObjectName(QStringLiteral("F_SAT"));
    dkLC = new LanguageController(objectName(), this);
    dkLC->registerText(QStringLiteral("F_SAT.Caption"), QStringLiteral("Satellite Details"),
                       [this](const QString& t) { setWindowTitle(t); });
}

void TF_SAT::LoadRecord(int index) { EditSatIndex = index; }
