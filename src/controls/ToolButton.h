// The flat tool-bar button every window of the system uses.
#pragma once

#include <QIcon>
#include <QString>

class QToolButton;
class QWidget;

namespace vidoka::controls {

// A flat (auto-raised) button of the given size with a pointing-hand
// cursor that never takes the focus; `name` becomes its object name and the
// icon fills it but for a 2-pixel margin.
QToolButton* MakeToolButton(QWidget* parent, const QString& name, const QIcon& icon, int width = 32,
                            int height = 32);

}  // namespace vidoka::controls
