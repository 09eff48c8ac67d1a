#include "editors/uChannel.h"

#include "localisation/widgets/languagecontroller.h"
#include "mainwindow/uMain.h"

TF_Channels::TF_Channels(Database& db, Tf_main& main) : QDialog(&main), m_db(db), m_main(main) {
    setObjectName(QStringLiteral("F_Channels"));
    dkLC = new LanguageController(objectName(), this);
    dkLC->registerText(QStringLiteral("F_Channels.Caption"), QStringLiteral("Channel Details"),
                       [this](const QString& t) { setWindowTitle(t); });
}

void TF_Channels::LoadRecord(int index) { EditChannelIndex = index; }
