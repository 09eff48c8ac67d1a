#pragma once

#include "base/displayformat.h"

#include <QAbstractSpinBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QString>
#include <QValidator>

#include <utility>

// A spin box: a typed value outside the limits goes to the nearest limit
// when the box interprets its text. The loaded value is shown and given
// back as it is, even outside the limits, until the user changes it; a
// text the user cleared gives back the loaded value too, so an emptied
// field stores what the record held.

template <class Box> class SpinEdit : public Box {
public:
    using Value = decltype(std::declval<const Box&>().value());

    explicit SpinEdit(QWidget* parent = nullptr) : Box(parent) {
        this->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
        // Typing changes the field; emptying it brings the loaded value back.
        QObject::connect(this->lineEdit(), &QLineEdit::textEdited, this,
                         [this] { m_edited = !isCleared(); });
        QObject::connect(this, &Box::valueChanged, this, [this](Value v) {
            if (v != m_shown)
                m_edited = true;
        });
    }

    // Sets the value; the box shows it as it is, also beyond the limits.
    void load(Value v) {
        m_loaded = v;
        m_edited = true; // plain texts while the box takes the value
        this->setValue(qBound(this->minimum(), v, this->maximum()));
        m_shown = this->value(); // within the limits, as the box rounds it
        m_edited = false;
        this->setValue(m_shown); // shown again, now as loaded
    }
    Value loadedValue() const { return m_loaded; }

    bool isCleared() const { return this->cleanText().trimmed().isEmpty(); }

    // The value as the dialog stores it: the pending text interpreted
    // first, as leaving the box would.
    Value fieldValue() {
        if (isCleared() || !m_edited)
            return m_loaded;
        this->interpretText();
        return m_edited ? this->value() : m_loaded;
    }

    void setDisplayFormat(const QString& format) {
        // The box shows the number and its decimals itself.
        const DisplayFormat parsed = DisplayFormat::parse(format);
        this->setPrefix(parsed.prefix);
        this->setSuffix(parsed.suffix);
    }

    void stepBy(int steps) override {
        m_edited = true;
        Box::stepBy(steps);
    }

protected:
    QString textFromValue(Value v) const override {
        return Box::textFromValue(!m_edited && v == m_shown ? m_loaded : v);
    }
    Value valueFromText(const QString& text) const override {
        return isLoadedText(text) ? m_shown : Box::valueFromText(text);
    }
    QValidator::State validate(QString& input, int& pos) const override {
        return isLoadedText(input) ? QValidator::Acceptable : Box::validate(input, pos);
    }
    void fixup(QString& input) const override {
        if (numberOf(input).trimmed().isEmpty())
            input = this->prefix() + Box::textFromValue(m_loaded) + this->suffix();
        else
            Box::fixup(input);
    }

private:
    QString numberOf(const QString& text) const {
        QString number = text;
        if (!this->prefix().isEmpty() && number.startsWith(this->prefix()))
            number.remove(0, this->prefix().size());
        if (!this->suffix().isEmpty() && number.endsWith(this->suffix()))
            number.chop(this->suffix().size());
        return number;
    }
    // The loaded value's text while the user has not changed the field: a
    // value beyond the limits is then accepted as the loaded one.
    bool isLoadedText(const QString& text) const {
        return !m_edited && numberOf(text).trimmed() == Box::textFromValue(m_loaded);
    }

    Value m_loaded{};
    Value m_shown{}; // the loaded value within the limits
    bool m_edited = false;
};

using IntSpinEdit = SpinEdit<QSpinBox>;
using RealSpinEdit = SpinEdit<QDoubleSpinBox>;
