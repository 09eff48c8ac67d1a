#pragma once

#include <QDialog>

class QLabel;
class QTimer;

// Borderless start-up picture; also the About box, shown until clicked.
class SplashScreen : public QDialog {
    Q_OBJECT
public:
    explicit SplashScreen(QWidget* parent = nullptr);

    // A line below the version, for the About box; empty hides it.
    void setWorkingFilesText(const QString& text);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void timerElapsed();

    QLabel* m_picture = nullptr;           // Image1
    QLabel* m_versionLabel = nullptr;      // Label1
    QLabel* m_workingFilesLabel = nullptr; // lWorkingFiles
    QTimer* m_closeTimer = nullptr;        // Timer1
};
