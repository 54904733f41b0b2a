#include "ui/ControlSync.h"
#include "TestApplication.h"
#include "lobby/LobbyControls.h"
#include "support/TempFolder.h"
#include "table/TableControls.h"
#include "view/window/TableFrame.h"
#include "ui/ControlFactory.h"
#include "ui/PaintedBox.h"

#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QLabel>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace vantor {
namespace {

// Writes a one-colour picture file of the given side and gives it the given modification time.
void writePicture(const std::filesystem::path& path, QColor colour, int side, const QDateTime& modified)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(QString::fromStdString(path.string()), "PNG"));
    QFile file(QString::fromStdString(path.string()));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
}

QColor middleColour(QWidget* widget)
{
    const QImage shot = widget->grab().toImage();
    return shot.pixelColor(shot.width() / 2, shot.height() / 2);
}

class FacePictureReloadTest : public ::testing::TestWithParam<ControlKind>
{
protected:
    void SetUp() override
    {
        if (!test::ensureWidgetApplication()) GTEST_SKIP() << "another test made a QGuiApplication";
    }
    test::TempFolder m_folder;
};

// A face file is rewritten under the same name on every face pass; the widget must show the new
// picture, not the one it loaded before, both as a picture control and as a panel's picture.
TEST_P(FacePictureReloadTest, ARewrittenFileIsLoadedAgain)
{
    const auto path = m_folder.path() / "Seat3.jpg";
    const QDateTime earlier = QDateTime::currentDateTime().addSecs(-60);
    writePicture(path, Qt::red, 8, earlier);

    Control control;
    control.name = "FacePicture(2)";
    control.kind = GetParam();
    control.place = {0, 0, 600, 600};
    control.picture = "file:" + path.string();
    std::unique_ptr<QWidget> widget(createControlWidget(control, nullptr));
    syncControlWidget(control, widget.get(), 1.0);
    EXPECT_EQ(middleColour(widget.get()), QColor(Qt::red));

    // An unchanged file is not read again: the same picture stays.
    syncControlWidget(control, widget.get(), 1.0);
    EXPECT_EQ(middleColour(widget.get()), QColor(Qt::red));

    writePicture(path, Qt::blue, 8, earlier.addSecs(30));
    syncControlWidget(control, widget.get(), 1.0);
    EXPECT_EQ(middleColour(widget.get()), QColor(Qt::blue));
}

INSTANTIATE_TEST_SUITE_P(Kinds, FacePictureReloadTest,
                         ::testing::Values(ControlKind::Picture, ControlKind::Panel));

// A table list: the window that holds it, its panel, the first row and the column header.
struct TableListCase
{
    const char* list;
    std::function<void(WindowModel&)> build;
    std::string panel;
    std::string firstRow;
    std::string header;
};

class TableListWidthTest : public ::testing::TestWithParam<TableListCase>
{
protected:
    void SetUp() override
    {
        if (!test::ensureWidgetApplication()) GTEST_SKIP() << "another test made a QGuiApplication";
    }
};

// A row of the list holds 66 characters of its fixed-pitch font; all of them are drawn inside the
// row label, the row label lies inside its panel, and the column header spans the same characters.
TEST_P(TableListWidthTest, RowsOfSixtySixCharactersFitTheirFrame)
{
    const TableListCase& row = GetParam();
    WindowModel form("Form", "", {0, 0, 19410, 10860});
    row.build(form);
    const Control& control = form[row.firstRow];
    const Twips& panel = form[row.panel].place;
    EXPECT_LE(control.place.left + control.place.width, panel.width) << row.list;
    EXPECT_LE(control.place.top + control.place.height, panel.height) << row.list;

    std::unique_ptr<QWidget> widget(createControlWidget(control, nullptr));
    syncControlWidget(control, widget.get(), 1.0);
    const QFontMetrics metrics(widget->font());
    const int text = metrics.horizontalAdvance(QString(66, QLatin1Char('W')));
    EXPECT_LE(text, widget->width()) << row.list << ": the last columns are cut off";
    EXPECT_LE(metrics.height(), widget->height()) << row.list;

    // The header names the columns at the characters where the rows have them.
    const Control& header = form[row.header];
    const int headerPixels = header.place.width / 15;
    EXPECT_NEAR(headerPixels, text, text / 20) << row.list;
    EXPECT_LE(header.place.left + header.place.width, panel.width) << row.list;
}

INSTANTIATE_TEST_SUITE_P(
    Lists, TableListWidthTest,
    ::testing::Values(TableListCase{"table monitor", addTableFrameControls, controls::TableMonitor,
                                    controls::at(controls::MonitorRows, 1), controls::MonitorHeader},
                      TableListCase{"lobby list", addLobbyControls, lobbyctl::TableListPanel,
                                    lobbyctl::row(0), lobbyctl::ListHeader}));

} // namespace
} // namespace vantor
