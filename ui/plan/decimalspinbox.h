#pragma once

// A number field that reads "." and "," alike as the decimal separator of the
// settings, as the main window's fields do; it then shows the settings' own.

#include <QDoubleSpinBox>
#include <QLocale>
#include <QString>
#include <QValidator>

class DecimalSpinBox : public QDoubleSpinBox
{
public:
    using QDoubleSpinBox::QDoubleSpinBox;

    QValidator::State validate(QString &input, int &position) const override
    {
        const QChar separator = locale().decimalPoint().front();
        for (QChar &c : input)
            if (c == u'.' || c == u',')
                c = separator;
        return QDoubleSpinBox::validate(input, position);
    }
};
