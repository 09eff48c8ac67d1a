#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

// Progress bar with a caption, filled with a gradient from its start colour
// to white, showing a text of its own instead of a computed percentage.
class UsageBar : public QWidget {
    Q_OBJECT
public:
    UsageBar(const QString& objectName, const QColor& startColor, int maximum,
             QWidget* parent = nullptr);
    void setCaption(const QString& caption);
    QString caption() const { return m_caption; }
    void setPosition(int position);
    int position() const { return m_position; }
    int maximum() const { return m_maximum; }
    void setText(const QString& text);
    QString text() const { return m_text; }

    // Where the caption is drawn: as wide as its text, right of it the bar.
    QRect captionRect() const;
    QRect barRect() const;

    QSize sizeHint() const override;
    // Never squeezed, so the caption always shows whole.
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_start;
    int m_maximum;
    int m_position = 0;
    QString m_caption;
    QString m_text;
};
