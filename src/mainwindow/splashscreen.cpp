#include "mainwindow/splashscreen.h"

#include "mainwindow/dishpointresources.h"
#include "widgets/style.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QSvgRenderer>
#include <QTimer>

SplashScreen::SplashScreen(QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Dialog) {
    InitDishpointResources();
    setObjectName(QStringLiteral("F_Splash"));
    setFixedSize(480, 281);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("Image1"));
    m_picture->setGeometry(0, 0, 480, 281);
    QPixmap art(480 * devicePixelRatio(), 281 * devicePixelRatio());
    art.fill(Qt::white);
    {
        QPainter p(&art);
        QSvgRenderer(QStringLiteral(":/splash.svg")).render(&p);
    }
    art.setDevicePixelRatio(devicePixelRatio());
    m_picture->setPixmap(art);

    m_versionLabel = new QLabel(QStringLiteral("19.02.2018 - V1.7"), this);
    m_versionLabel->setObjectName(QStringLiteral("Label1"));
    m_versionLabel->setGeometry(16, 196, 441, 18);
    m_versionLabel->setAlignment(Qt::AlignCenter);
    m_versionLabel->setAttribute(Qt::WA_TranslucentBackground);
    m_versionLabel->setFont(Style::calibri(15, true));
    QPalette lp = m_versionLabel->palette();
    lp.setColor(QPalette::WindowText, QColor(0, 0, 128));
    m_versionLabel->setPalette(lp);
    m_workingFilesLabel = new QLabel(this);
    m_workingFilesLabel->setObjectName(QStringLiteral("lWorkingFiles"));
    m_workingFilesLabel->setGeometry(16, 218, 448, 16);
    m_workingFilesLabel->setAlignment(Qt::AlignCenter);
    m_workingFilesLabel->setAttribute(Qt::WA_TranslucentBackground);
    m_workingFilesLabel->setFont(Style::calibri(11));
    m_workingFilesLabel->setPalette(lp);
    m_workingFilesLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_workingFilesLabel->hide();
    // Clicks on the picture reach the window.
    m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_versionLabel->setAttribute(Qt::WA_TransparentForMouseEvents);

    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        move(s.x() + (s.width() - width()) / 2, s.y() + (s.height() - height()) / 2);
    }

    m_closeTimer = new QTimer(this);
    m_closeTimer->setObjectName(QStringLiteral("Timer1"));
    m_closeTimer->setInterval(1000);
    m_closeTimer->setSingleShot(true);
    connect(m_closeTimer, &QTimer::timeout, this, &SplashScreen::timerElapsed);
    m_closeTimer->start();
}

void SplashScreen::setWorkingFilesText(const QString& text) {
    // A long folder loses its middle, not the end that names it.
    const QFontMetrics metrics(m_workingFilesLabel->font());
    m_workingFilesLabel->setText(
        metrics.elidedText(text, Qt::ElideMiddle, m_workingFilesLabel->width()));
    m_workingFilesLabel->setToolTip(text);
    m_workingFilesLabel->setVisible(!text.isEmpty());
}

void SplashScreen::timerElapsed() {
    m_closeTimer->stop();
    close();
}

void SplashScreen::mousePressEvent(QMouseEvent*) {
    close();
}
