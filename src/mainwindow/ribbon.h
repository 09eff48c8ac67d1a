#pragma once

// A small ribbon of our own: a light blue band with captioned groups of
// large buttons and the usage bars.

#include <QWidget>

class QHBoxLayout;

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
