#pragma once

#include "mainwindow/ribbonbutton.h"

#include <QStringList>

// A large picture above a caption of one or two lines.
class LargeButton : public RibbonButton {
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
