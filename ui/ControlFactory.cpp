/*
 * Builds the Qt widget for one control kind and applies only the settings that never change.
 * Place, text, value, colours and pictures are left for syncControlWidget to apply afterwards.
 */
#include "ui/ControlFactory.h"

#include "ui/MediaHosts.h"
#include "ui/PaintedBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>

namespace vantor {

QWidget* createControlWidget(const Control& control, QWidget* parent)
{
    QWidget* widget = nullptr;
    switch (control.kind) {
    case ControlKind::Label:
    case ControlKind::Picture: {
        auto* label = new QLabel(parent);
        label->setWordWrap(true);
        // Text is laid out from the top-left corner and broken to fit the control's width.
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Plain text format shows any markup in the text literally.
        label->setTextFormat(Qt::PlainText);
        widget = label;
        break;
    }
    case ControlKind::Button:
        widget = new QPushButton(parent);
        break;
    case ControlKind::TextBox:
        if (control.multiLine) {
            auto* box = new QPlainTextEdit(parent);
            // Lines wrap at the widget's width, so long lines need no horizontal scrolling.
            box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
            widget = box;
        } else {
            widget = new QLineEdit(parent);
        }
        break;
    case ControlKind::CheckBox:
        widget = new QCheckBox(parent);
        break;
    case ControlKind::ListBox:
        widget = new QListWidget(parent);
        break;
    case ControlKind::ComboBox: {
        auto* box = new QComboBox(parent);
        // Editable so the player can type as well as choose; NoInsert keeps typed text out of the
        // item list.
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        widget = box;
        break;
    }
    case ControlKind::Slider:
        widget = new QSlider(Qt::Horizontal, parent);
        break;
    case ControlKind::ProgressBar: {
        auto* bar = new QProgressBar(parent);
        // The bar shows no percentage text.
        bar->setTextVisible(false);
        widget = bar;
        break;
    }
    case ControlKind::Shape:
    case ControlKind::Panel:
        widget = new PaintedBox(parent);
        break;
    case ControlKind::Browser:
    case ControlKind::Video:
        // Without installed hosts this is a plain empty QWidget.
        widget = mediaHosts().create(control, parent);
        break;
    case ControlKind::MenuItem:
        // Returns early so that setObjectName is never called on a null pointer.
        return nullptr;
    }
    widget->setObjectName(QString::fromStdString(control.name));
    return widget;
}

} // namespace vantor
