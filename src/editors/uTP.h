#pragma once

#include "database/model.h"

#include <QDialog>

class LanguageController;
class Tf_main;

class TF_TP : public QDialog {
    Q_OBJECT
public:
    TF_TP(Database& db, Tf_main& main);

    void LoadRecord(int index);

    int EditTpIndex = -1;
    LanguageController* dkLC = nullptr;

private:
    Database& m_db;
    Tf_main& m_main;
};
