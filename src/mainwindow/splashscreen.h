#pragma once

#include <QDialog>

class QLabel;
class QTimer;

// Borderless start-up picture; also the About box, shown until clicked.
class SplashScreen : public QDialog {
    Q_OBJECT
public:
    explicit SplashScreen(QWidget* parent = nullptr);

    void Image1Click();
    // A line below the version, for the About box; empty hides it.
    void setWorkingFilesText(const QString& text);
    void Timer1Timer();

    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* m_workingFilesLabel = nullptr; // lWorkingFiles
    QTimer* Timer1 = nullptr;

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
