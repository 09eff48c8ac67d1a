#pragma once

// A captioned group of the ribbon's buttons, with separators and columns
// of small items.

#include <QList>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class Ribbon;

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
