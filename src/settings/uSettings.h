#pragma once

#include "database/model.h"

#include <QDialog>

class LanguageController;
class Tf_main;

class TF_Settings : public QDialog {
    Q_OBJECT
public:
    TF_Settings(Database& db, Tf_main& main);

    LanguageController* dkLC = nullptr;

private:
    Database& m_db;
    Tf_main& m_main;
};
