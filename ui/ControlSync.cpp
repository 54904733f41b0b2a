/*
 * Makes a control's widget match its Control state, comparing first and setting only what differs.
 * syncControlWidget handles what all kinds share: place, enabled state, font, colours, tooltip and
 * visibility. syncContent switches on kind for text, items, values and pictures. Pictures are
 * redrawn only when a key changes; the key is built from the picture name, pixel size and artwork
 * version and kept in the widget property "vantorPicture". Widgets are cast by kind, so each has
 * to come from createControlWidget for the same kind.
 */
#include "ui/ControlSync.h"

#include "ui/MediaHosts.h"
#include "ui/PaintedBox.h"
#include "ui/TwipsGeometry.h"
#include "ui/art/Artwork.h"

#include <QApplication>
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

namespace {

QString qText(const std::string& text)
{
    return QString::fromStdString(text);
}

std::optional<QColor> colour(const std::optional<std::uint32_t>& rgb)
{
    if (!rgb) return std::nullopt;
    // The colour is packed as 0xRRGGBB: 0x336699 gives red 0x33, green 0x66 and blue 0x99, and
    // bits above the lowest 24 are ignored.
    return QColor::fromRgb((*rgb >> 16) & 0xFF, (*rgb >> 8) & 0xFF, *rgb & 0xFF);
}

void syncFont(const Control& control, QWidget* widget)
{
    // Each sync starts from the application font, so a size or bold that is turned off returns to
    // the default.
    QFont font = QApplication::font();
    // A size of zero or less keeps the application font's size.
    if (control.fontPoints > 0) font.setPointSize(control.fontPoints);
    font.setBold(control.bold);
    if (control.fixedPitch) {
        font.setFamily(QStringLiteral("Monospace"));
        font.setStyleHint(QFont::TypeWriter);
        font.setFixedPitch(true);
    }
    // Compared first, because setFont makes the widget relayout and send font change events.
    if (widget->font() != font) widget->setFont(font);
}

void syncColours(const Control& control, QWidget* widget)
{
    const auto fore = colour(control.foreColor);
    const auto back = colour(control.backColor);
    QPalette palette = widget->palette();
    // The untouched copy lets setPalette be skipped when the colours change nothing.
    const QPalette original = palette;
    if (fore) {
        // These roles cover labels, edits and buttons, so one fore colour works for any kind.
        for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(role, *fore);
    }
    if (back) {
        for (const auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
            palette.setColor(role, *back);
    }
    if (palette != original) widget->setPalette(palette);
    // Background filling is on only with a back colour; without one the widget shows its parent
    // through.
    const bool fill = back.has_value();
    if (widget->autoFillBackground() != fill) widget->setAutoFillBackground(fill);
}

// The key under which a widget remembers the picture it shows: the picture, its version (a
// rewritten picture file differs) and the size it was drawn at.
QString pictureKey(const std::string& picture, const QSize& size)
{
    // A picture "p" at 120 x 80 gives "p@120x80#" followed by the version text.
    return qText(picture) + QStringLiteral("@%1x%2#").arg(size.width()).arg(size.height()) +
           artworkVersion(picture);
}

// Sets a picture on a label only when the picture, its file or the size changed: artwork is drawn
// on demand.
void syncPixmap(QLabel* label, const std::string& picture)
{
    const qreal ratio = label->devicePixelRatioF();
    // The size is taken in device pixels: a 100 x 50 label at ratio 2 wants a 200 x 100 pixmap.
    const QSize wanted = label->size() * ratio;
    const QString key = pictureKey(picture, wanted);
    if (label->property("vantorPicture").toString() == key) return;
    label->setProperty("vantorPicture", key);
    // An empty picture sets a null pixmap, which clears the label; its key is stored too, so this
    // is also done only once.
    QPixmap pixmap = picture.empty() ? QPixmap() : artworkPicture(picture, wanted);
    // With the ratio set, the label lays the pixmap out at its logical size.
    pixmap.setDevicePixelRatio(ratio);
    label->setPixmap(pixmap);
}

void syncItems(const Control& control, QListWidget* list)
{
    // The list is rebuilt only when the count or any item text differs, so an unchanged list keeps
    // its scroll position.
    bool same = list->count() == static_cast<int>(control.items.size());
    for (int i = 0; same && i < list->count(); ++i)
        same = list->item(i)->text() == qText(control.items[i]);
    if (!same) {
        list->clear();
        for (const auto& item : control.items)
            list->addItem(qText(item));
    }
    // An out-of-range value clears the selection: -1, or 5 with three items, gives row -1.
    const int row = control.value >= 0 && control.value < list->count() ? control.value : -1;
    if (list->currentRow() != row) list->setCurrentRow(row);
}

void syncItems(const Control& control, QComboBox* box)
{
    bool same = box->count() == static_cast<int>(control.items.size());
    for (int i = 0; same && i < box->count(); ++i)
        same = box->itemText(i) == qText(control.items[i]);
    if (!same) {
        box->clear();
        for (const auto& item : control.items)
            box->addItem(qText(item));
    }
    // The combo box follows the control's text, not its value; after a rebuild the edit text is
    // set again from the text.
    if (box->currentText() != qText(control.text)) box->setEditText(qText(control.text));
}

void syncContent(const Control& control, QWidget* widget)
{
    switch (control.kind) {
    case ControlKind::Label:
    case ControlKind::Picture: {
        auto* label = static_cast<QLabel*>(widget);
        // A label with a picture shows the picture instead of its text. A Picture control always
        // takes this path, so an empty picture clears it.
        if (!control.picture.empty() || control.kind == ControlKind::Picture) {
            syncPixmap(label, control.picture);
        } else if (label->text() != qText(control.text)) {
            label->setText(qText(control.text));
        }
        break;
    }
    case ControlKind::Button: {
        auto* button = static_cast<QPushButton*>(widget);
        if (button->text() != qText(control.text)) button->setText(qText(control.text));
        if (!control.picture.empty()) {
            // The icon is 6 pixels smaller each way than the button, leaving room for its frame;
            // this size is in logical pixels.
            const QSize size = button->size() - QSize(6, 6);
            const QString key = pictureKey(control.picture, size);
            if (button->property("vantorPicture").toString() != key) {
                button->setProperty("vantorPicture", key);
                button->setIcon(QIcon(artworkPicture(control.picture, size)));
                button->setIconSize(size);
            }
        }
        break;
    }
    case ControlKind::TextBox:
        if (auto* line = qobject_cast<QLineEdit*>(widget)) {
            // A maximum length of zero or less gives 32767 characters.
            line->setMaxLength(control.maxLength > 0 ? control.maxLength : 32767);
            line->setEchoMode(control.password ? QLineEdit::Password : QLineEdit::Normal);
            if (line->text() != qText(control.text)) line->setText(qText(control.text));
        } else if (auto* box = qobject_cast<QPlainTextEdit*>(widget)) {
            if (box->toPlainText() != qText(control.text)) box->setPlainText(qText(control.text));
            // Read-only stands in for disabled here; syncControlWidget keeps such a box enabled so
            // its text can still be scrolled.
            box->setReadOnly(!control.enabled);
        }
        break;
    case ControlKind::CheckBox: {
        auto* box = static_cast<QCheckBox*>(widget);
        if (box->text() != qText(control.text)) box->setText(qText(control.text));
        if (box->isChecked() != (control.value != 0)) box->setChecked(control.value != 0);
        break;
    }
    case ControlKind::ListBox:
        syncItems(control, static_cast<QListWidget*>(widget));
        break;
    case ControlKind::ComboBox:
        syncItems(control, static_cast<QComboBox*>(widget));
        break;
    case ControlKind::Slider: {
        auto* slider = static_cast<QSlider*>(widget);
        // setRange comes before setValue, so the value is clamped against the new range, not the
        // old one.
        slider->setRange(control.minimum, control.maximum);
        if (slider->value() != control.value) slider->setValue(control.value);
        break;
    }
    case ControlKind::ProgressBar: {
        auto* bar = static_cast<QProgressBar*>(widget);
        bar->setRange(control.minimum, control.maximum);
        if (bar->value() != control.value) bar->setValue(control.value);
        break;
    }
    case ControlKind::Shape:
    case ControlKind::Panel:
        // Colours and picture go in one call; PaintedBox compares them and repaints only on a
        // change.
        static_cast<PaintedBox*>(widget)->setLook(colour(control.backColor), colour(control.foreColor),
                                                  control.picture);
        break;
    case ControlKind::Browser:
    case ControlKind::Video:
        // The installed hosts handle these; the placeholders do nothing.
        mediaHosts().sync(control, widget);
        break;
    case ControlKind::MenuItem:
        break;
    }
}

} // namespace

void syncControlWidget(const Control& control, QWidget* widget, double scale)
{
    if (!widget) return;
    const QRect place = twipsgeometry::toPixels(control.place, scale);
    if (widget->geometry() != place) widget->setGeometry(place);
    // A multi-line text box is never disabled, because syncContent makes it read-only instead.
    const bool readOnlyInstead = control.kind == ControlKind::TextBox && control.multiLine;
    const bool enabled = readOnlyInstead || control.enabled;
    // WA_Disabled is set while the widget is disabled, so it equals enabled exactly when the state
    // is wrong.
    if (widget->testAttribute(Qt::WA_Disabled) == enabled) widget->setEnabled(enabled);
    syncFont(control, widget);
    // Shapes and panels take these colours as fill and border through setLook, so their palette is
    // left alone.
    if (control.kind != ControlKind::Shape && control.kind != ControlKind::Panel)
        syncColours(control, widget);
    syncContent(control, widget);
    if (widget->toolTip() != qText(control.toolTip)) widget->setToolTip(qText(control.toolTip));
    // isHidden equals visible exactly when the visibility is wrong, as with WA_Disabled above.
    if (widget->isHidden() == control.visible) widget->setVisible(control.visible);
}

} // namespace vantor
