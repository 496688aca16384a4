/*
 * Shows a small modal form with a speed field and a layer-pause check box, filled from the options
 * passed in. ask() is the whole round trip: it builds the dialog, runs it, and reads the controls
 * back through options() after OK. Nothing is stored here, so remembering the answer is left to
 * the caller.
 */
#include "files/windingjobdialog.h"

#include "app/look.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

WindingJobDialog::WindingJobDialog(const kalyx::WindingJobOptions &options, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("windingJobDialog"));
    setWindowTitle(QStringLiteral("Задание для намоточного станка"));
    look::useLightPalette(this);
    createControls(options);
}

void WindingJobDialog::createControls(const kalyx::WindingJobOptions &options)
{
    m_speed = new QSpinBox;
    m_speed->setObjectName(QStringLiteral("jobSpeed"));
    // The range goes in before the value, since a spin box clamps to the range in force: with Qt's
    // default of 0 to 99, a speed of 300 set first would stay at 99.
    m_speed->setRange(int(kalyx::jobSpeedRange.minimum), int(kalyx::jobSpeedRange.maximum));
    m_speed->setSingleStep(int(kalyx::jobSpeedRange.step));
    m_speed->setValue(options.speed);

    m_layerPauses = new QCheckBox(QStringLiteral("&Пауза после каждого слоя, для изоляции между слоями"));
    m_layerPauses->setObjectName(QStringLiteral("jobLayerPauses"));
    m_layerPauses->setChecked(options.layerPauses);

    auto *form = new QFormLayout;
    // The row's label becomes the field's buddy, so the letter after the ampersand moves the focus
    // to it.
    form->addRow(QStringLiteral("&Скорость (витков в минуту) :"), m_speed);
    form->addRow(m_layerPauses);

    // A guide that runs the other way is set so in the machine's firmware.
    auto *note = new QLabel(QStringLiteral("Направление хода укладчика задаётся в прошивке станка."));
    note->setObjectName(QStringLiteral("jobNote"));
    note->setWordWrap(true);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->setObjectName(QStringLiteral("jobButtons"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // The controls were made without a parent; adding them to the dialog's own layout hands them
    // to the dialog, which deletes them.
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

kalyx::WindingJobOptions WindingJobDialog::options() const
{
    // Filled by position: the speed comes first, then the pauses, as WindingJobOptions declares
    // them.
    return {m_speed->value(), m_layerPauses->isChecked()};
}

std::optional<kalyx::WindingJobOptions> WindingJobDialog::ask(QWidget *parent, const kalyx::WindingJobOptions &options)
{
    WindingJobDialog dialog(options, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.options();
}
