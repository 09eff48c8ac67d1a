#pragma once

#include "database/model.h"

#include <QDialog>

class LanguageController;
class Tf_main;

class TF_Channels : public QDialog {
    Q_OBJECT
public:
    TF_Channels(Database& db, Tf_main& main);

    void LoadRecord(int index);

    int EditChannelIndex = -1;
    LanguageController* dkLC = nullptr;

private:
    Database& m_db;
    Tf_main& m_main;
};
