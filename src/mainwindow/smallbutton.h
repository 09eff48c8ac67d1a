#pragma once

#include "mainwindow/ribbonbutton.h"

// A small picture with the caption beside it, stacked in a column with
// others.
class SmallButton : public RibbonButton {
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
