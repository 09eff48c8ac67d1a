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

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, 480, 281);
    QPixmap art(480 * devicePixelRatio(), 281 * devicePixelRatio());
    art.fill(Qt::white);
    {
        QPainter p(&art);
        QSvgRenderer(QStringLiteral(":/splash.svg")).render(&p);
    }
    art.setDevicePixelRatio(devicePixelRatio());
    Image1->setPixmap(art);

    Label1 = new QLabel(QStringLiteral("19.02.2018 - V1.7"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(16, 196, 441, 18);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setAttribute(Qt::WA_TranslucentBackground);
    Label1->setFont(Style::calibri(15, true));
    QPalette lp = Label1->palette();
    lp.setColor(QPalette::WindowText, QColor(0, 0, 128));
    Label1->setPalette(lp);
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
    Image1->setAttribute(Qt::WA_TransparentForMouseEvents);
    Label1->setAttribute(Qt::WA_TransparentForMouseEvents);

    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        move(s.x() + (s.width() - width()) / 2, s.y() + (s.height() - height()) / 2);
    }

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &SplashScreen::Timer1Timer);
    Timer1->start();
}

void SplashScreen::Image1Click() {
    close();
}

void SplashScreen::setWorkingFilesText(const QString& text) {
    // A long folder loses its middle, not the end that names it.
    const QFontMetrics metrics(m_workingFilesLabel->font());
    m_workingFilesLabel->setText(
        metrics.elidedText(text, Qt::ElideMiddle, m_workingFilesLabel->width()));
    m_workingFilesLabel->setToolTip(text);
    m_workingFilesLabel->setVisible(!text.isEmpty());
}

void SplashScreen::Timer1Timer() {
    Timer1->stop();
    close();
}

void SplashScreen::mousePressEvent(QMouseEvent*) {
    Image1Click();
}
