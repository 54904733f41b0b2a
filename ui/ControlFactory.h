#pragma once

#include "platform/Control.h"

class QWidget;

namespace vantor {

// Makes the Qt widget of one control by its kind: Label and Picture → QLabel, Button →
// QPushButton, TextBox → QLineEdit (QPlainTextEdit when multi-line), CheckBox → QCheckBox,
// ListBox → QListWidget, ComboBox → QComboBox, Slider → QSlider, ProgressBar → QProgressBar,
// Shape and Panel → PaintedBox, Browser and Video → the installed media hosts (MediaHosts.h). The widget's object
// name is the control's name. Menu items have no widget (nullptr): the window builds its menu bar.
QWidget* createControlWidget(const Control& control, QWidget* parent);

} // namespace vantor
