#pragma once

#include <QDialog>
#include <QPixmap>

class QLabel;
class QTimer;

// Borderless start-up picture; also the About box, shown until clicked.
class SplashScreen : public QDialog {
    Q_OBJECT
public:
    explicit SplashScreen(QWidget* parent = nullptr);

    // The line under the picture's title, in the current language.
    void setTagline(const QString& text);
    // Lines below the picture, for the About box; empty hides them.
    void setWorkingFilesText(const QString& text);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void timerElapsed();
    void centreOnScreen();

    QPixmap m_art;                         // the picture without the tagline
    QLabel* m_picture = nullptr;           // Image1
    QLabel* m_versionLabel = nullptr;      // Label1
    QLabel* m_workingFilesLabel = nullptr; // lWorkingFiles
    QTimer* m_closeTimer = nullptr;        // Timer1
};
