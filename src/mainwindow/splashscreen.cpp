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

namespace {
constexpr int ArtWidth = 480;
constexpr int ArtHeight = 281;
// The white strip at the foot of the picture holds the tagline.
const QRect TaglineRect(16, 250, 448, 20);
const QColor TaglineColour(0x4b, 0x5d, 0x78);
constexpr int TextMargin = 16;

// Lines no wider than `width`, broken after a space or a folder separator
// (a path has few spaces), inside a part only where the part alone is too
// wide. The lines joined give the text back.
QStringList wrapped(const QString& text, const QFontMetrics& metrics, int width) {
    QStringList parts;
    QString part;
    for (const QChar c : text) {
        part += c;
        if (c == QLatin1Char(' ') || c == QLatin1Char('/') || c == QLatin1Char('\\')) {
            parts << part;
            part.clear();
        }
    }
    if (!part.isEmpty())
        parts << part;
    QStringList lines;
    QString line;
    for (const QString& p : parts) {
        if (metrics.horizontalAdvance(line + p) <= width) {
            line += p;
            continue;
        }
        if (!line.isEmpty())
            lines << line;
        line.clear();
        for (const QChar c : p) {
            if (!line.isEmpty() && metrics.horizontalAdvance(line + c) > width) {
                lines << line;
                line.clear();
            }
            line += c;
        }
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}
} // namespace

SplashScreen::SplashScreen(QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Dialog) {
    InitDishpointResources();
    setObjectName(QStringLiteral("F_Splash"));
    setFixedSize(ArtWidth, ArtHeight);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("Image1"));
    m_picture->setGeometry(0, 0, ArtWidth, ArtHeight);
    m_art = QPixmap(ArtWidth * devicePixelRatio(), ArtHeight * devicePixelRatio());
    m_art.fill(Qt::white);
    {
        QPainter p(&m_art);
        QSvgRenderer(QStringLiteral(":/splash.svg")).render(&p);
    }
    m_art.setDevicePixelRatio(devicePixelRatio());
    m_picture->setPixmap(m_art);

    m_versionLabel = new QLabel(QStringLiteral("19.02.2018 - V1.7"), this);
    m_versionLabel->setObjectName(QStringLiteral("Label1"));
    m_versionLabel->setGeometry(16, 196, 441, 18);
    m_versionLabel->setAlignment(Qt::AlignCenter);
    m_versionLabel->setAttribute(Qt::WA_TranslucentBackground);
    m_versionLabel->setFont(Style::calibri(15, true));
    // A navy deep enough for 4.5 : 1 where the sky behind it is darkest.
    QPalette lp = m_versionLabel->palette();
    lp.setColor(QPalette::WindowText, QColor(0, 0, 80));
    m_versionLabel->setPalette(lp);
    m_workingFilesLabel = new QLabel(this);
    m_workingFilesLabel->setObjectName(QStringLiteral("lWorkingFiles"));
    m_workingFilesLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_workingFilesLabel->setTextFormat(Qt::PlainText);
    m_workingFilesLabel->setAttribute(Qt::WA_TranslucentBackground);
    m_workingFilesLabel->setFont(Style::calibri(11));
    m_workingFilesLabel->setPalette(lp);
    m_workingFilesLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_workingFilesLabel->hide();
    // Clicks on the picture reach the window.
    m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_versionLabel->setAttribute(Qt::WA_TransparentForMouseEvents);

    centreOnScreen();

    m_closeTimer = new QTimer(this);
    m_closeTimer->setObjectName(QStringLiteral("Timer1"));
    m_closeTimer->setInterval(1000);
    m_closeTimer->setSingleShot(true);
    connect(m_closeTimer, &QTimer::timeout, this, &SplashScreen::timerElapsed);
    m_closeTimer->start();
}

void SplashScreen::setTagline(const QString& text) {
    // Drawn here rather than in the picture, so that it follows the language.
    QPixmap picture = m_art;
    QPainter p(&picture);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont font = Style::calibri(13);
    // A long translation gets a smaller font rather than losing its ends.
    while (font.pixelSize() > 9 && QFontMetrics(font).horizontalAdvance(text) > TaglineRect.width())
        font.setPixelSize(font.pixelSize() - 1);
    p.setFont(font);
    p.setPen(TaglineColour);
    p.drawText(TaglineRect, Qt::AlignCenter | Qt::TextSingleLine, text);
    p.end();
    m_picture->setPixmap(picture);
}

void SplashScreen::setWorkingFilesText(const QString& text) {
    // Below the picture, whole: a long folder takes more lines, and the
    // window grows to hold them.
    const QFontMetrics metrics(m_workingFilesLabel->font());
    const int width = ArtWidth - 2 * TextMargin;
    const QStringList lines = wrapped(text, metrics, width);
    m_workingFilesLabel->setText(lines.join(QLatin1Char('\n')));
    const int height = int(lines.size()) * metrics.lineSpacing();
    m_workingFilesLabel->setGeometry(TextMargin, ArtHeight + 4, width, height);
    m_workingFilesLabel->setVisible(!lines.isEmpty());
    setFixedSize(ArtWidth, lines.isEmpty() ? ArtHeight : ArtHeight + height + 10);
    centreOnScreen();
}

void SplashScreen::centreOnScreen() {
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        move(s.x() + (s.width() - width()) / 2, s.y() + (s.height() - height()) / 2);
    }
}

void SplashScreen::timerElapsed() {
    m_closeTimer->stop();
    close();
}

void SplashScreen::mousePressEvent(QMouseEvent*) {
    close();
}
