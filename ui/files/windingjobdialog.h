#pragma once

// The few settings a winding machine differs in, asked before its job is
// saved: the spindle's speed and whether it stops after each layer.

#include "windingjob.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QSpinBox;

class WindingJobDialog : public QDialog
{
    Q_OBJECT
public:
    explicit WindingJobDialog(const kalyx::WindingJobOptions &options, QWidget *parent = nullptr);

    kalyx::WindingJobOptions options() const;

    // The options the user settles on, starting from those given; none when he cancels.
    static std::optional<kalyx::WindingJobOptions> ask(QWidget *parent, const kalyx::WindingJobOptions &options);

private:
    void createControls(const kalyx::WindingJobOptions &options);

    QSpinBox *m_speed = nullptr;
    QCheckBox *m_layerPauses = nullptr;
};
