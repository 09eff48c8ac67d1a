#pragma once

// A small ribbon of our own: a light blue band with captioned groups of
// large buttons and the usage bars.

#include <QColor>
#include <QToolButton>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

class Ribbon : public QWidget {
    Q_OBJECT
public:
    explicit Ribbon(QWidget* parent = nullptr);
    static constexpr int Height = 101;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QHBoxLayout* m_layout;
    friend class RibbonGroup;
};

class RibbonGroup : public QWidget {
    Q_OBJECT
public:
    RibbonGroup(const QString& objectName, Ribbon* ribbon);
    void addWidget(QWidget* item);
    void addSeparator();
    // Several small items stacked in one column.
    void addColumn(const QList<QWidget*>& items);
    void setCaption(const QString& caption);
    QString caption() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QHBoxLayout* m_items;
    QLabel* m_caption;
};

// A large picture above a caption of one or two lines.
class LargeButton : public QToolButton {
    Q_OBJECT
public:
    LargeButton(const QString& objectName, const QString& iconPath, QWidget* parent = nullptr);
    // Caption and, for buttons not bound to an action, the hint.
    void setCaption(const QString& caption);
    void setHintFollowsCaption(bool on) { m_hintFollowsCaption = on; }

    // The caption as drawn: one too wide for the smallest button is broken
    // at the blank that makes its wider line narrowest, as ribbons do.
    QStringList captionLines() const;
    // Where the caption lines are drawn.
    QRect captionRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_hintFollowsCaption = true;
};

// A small picture with the caption beside it, stacked in a column with
// others.
class SmallButton : public QToolButton {
    Q_OBJECT
public:
    SmallButton(const QString& objectName, const QString& iconPath, QWidget* parent = nullptr);
    void setCaption(const QString& caption);
    // Where the caption is drawn.
    QRect captionRect() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
};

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

// Registers the icons and artwork of the GUI library (a static library's
// resources are not registered by themselves).
void InitDishpointResources();
